// Records of the input setup: its devices and its bus device trees.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"
#include "diagnostics/device_records.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// One input device. Read with dwJoystickID after dwProductID.
struct InputDeviceRecord {
  char szInstanceName[260]{};
  BOOL bAttached{};
  std::uint32_t dwJoystickID{};
  std::uint32_t dwVendorID{};
  std::uint32_t dwProductID{};
  std::uint32_t dwDevType{};
  char szFFDriverName[260]{};
  char szFFDriverDateEnglish[260]{};
  char szFFDriverVersion[260]{};
  std::int32_t lFFDriverSize{};  // bytes
};

// One node of a bus tree; it owns its driver files and its child subtrees.
struct InputBusNodeRecord {
  std::uint32_t dwVendorID{};
  std::uint32_t dwProductID{};
  char szDescription[260]{};
  char szLocation[260]{};
  char szMatchingDeviceId[260]{};
  char szUpperFilters[260]{};
  char szService[260]{};
  char szLowerFilters[260]{};
  char szOEMData[260]{};
  char szFlags1[260]{};
  char szFlags2[260]{};
  RecordList<DriverFileRecord> driverFiles;  // below every "Drivers" child, in child order
  RecordList<InputBusNodeRecord> children;   // every other child
};

// The input section. Its lists are filled devices first, then game ports, USB root, PS/2.
struct InputSetupRecord {
  BOOL bPollFlags{};
  char szInputNotesLocalized[3000]{};
  char szInputNotesEnglish[3000]{};
  char szRegHelpText[3000]{};
  RecordList<InputBusNodeRecord> gamePorts;
  RecordList<InputBusNodeRecord> usbRoot;
  RecordList<InputBusNodeRecord> ps2Devices;
  RecordList<InputDeviceRecord> devices;
};

}  // namespace diagnostics
