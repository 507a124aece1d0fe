// Records of driver files, system devices, DirectX files and logical drives.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// One driver or system file. Read with szPath first, then in declaration order.
struct DriverFileRecord {
  char szName[260]{};
  char szPath[260]{};
  char szVersion[50]{};
  char szLanguageEnglish[100]{};
  char szLanguageLocalized[100]{};
  std::uint32_t dwFileTimeLow{};
  std::uint32_t dwFileTimeHigh{};
  char szDatestampEnglish[30]{};
  char szDatestampLocalized[30]{};
  char szAttributes[50]{};
  std::int32_t lNumBytes{};
  BOOL bExists{};
  BOOL bBeta{};
  BOOL bDebug{};
  BOOL bObsolete{};
  BOOL bProblem{};
};

// One child of the system-devices container.
struct PnpDeviceRecord {
  char szDescription[500]{};
  char szDeviceID[300]{};
  RecordList<DriverFileRecord> driverFiles;  // the children of its "Drivers" child
};

// The DirectX files container: its notes and one record per file (their szPath stays empty).
struct DirectXFilesRecord {
  RecordList<DriverFileRecord> files;
  char szDXFileNotesLocalized[3000]{};
  char szDXFileNotesEnglish[3000]{};
};

// One child of the logical-disks container.
struct LogicalDriveRecord {
  char szDriveLetter[64]{};
  char szFreeSpace[128]{};
  char szMaxSpace[128]{};
  char szFileSystem[128]{};
  char szModel[512]{};
  char szPNPDeviceID[512]{};
  std::uint32_t dwHardDriveIndex{};
  RecordList<DriverFileRecord> driverFiles;  // the children of its "Drivers" child
};

}  // namespace diagnostics
