// System devices, logical drives, the DirectX files and the driver files below them.
#include <iterator>
#include <span>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using File = DriverFileRecord;
using Device = PnpDeviceRecord;
using Drive = LogicalDriveRecord;
using DirectX = DirectXFilesRecord;

// Read order: szPath first, then the declaration order.
constexpr Field<File> kDriverFileFields[] = {
    DIAG_TEXT(File, szPath),
    DIAG_TEXT(File, szName),
    DIAG_TEXT(File, szVersion),
    DIAG_TEXT(File, szLanguageEnglish),
    DIAG_TEXT(File, szLanguageLocalized),
    DIAG_U32(File, dwFileTimeLow),
    DIAG_U32(File, dwFileTimeHigh),
    DIAG_TEXT(File, szDatestampEnglish),
    DIAG_TEXT(File, szDatestampLocalized),
    DIAG_TEXT(File, szAttributes),
    DIAG_I32(File, lNumBytes),
    DIAG_FLAG(File, bExists),
    DIAG_FLAG(File, bBeta),
    DIAG_FLAG(File, bDebug),
    DIAG_FLAG(File, bObsolete),
    DIAG_FLAG(File, bProblem),
};
// Adding or dropping a row stops the build until this count is changed too. The order of the rows
// is not checked, and kDirectXFileFields depends on it.
static_assert(std::size(kDriverFileFields) == 16, "every one of the 16 driver-file properties");
// A DirectX file never reads its path.
constexpr std::span<const Field<File>> kDirectXFileFields = std::span(kDriverFileFields).subspan(1);

// driverFiles has no row because it is a list, not a property; ReadDeviceWithDrivers fills it from
// a child container.
constexpr Field<Device> kPnpDeviceFields[] = {
    DIAG_TEXT(Device, szDescription),
    DIAG_TEXT(Device, szDeviceID),
};
static_assert(std::size(kPnpDeviceFields) == 2, "every one of the 2 device properties");

constexpr Field<Drive> kLogicalDriveFields[] = {
    DIAG_TEXT(Drive, szDriveLetter),   DIAG_TEXT(Drive, szFreeSpace), DIAG_TEXT(Drive, szMaxSpace),
    DIAG_TEXT(Drive, szFileSystem),    DIAG_TEXT(Drive, szModel),     DIAG_TEXT(Drive, szPNPDeviceID),
    DIAG_U32(Drive, dwHardDriveIndex),
};
static_assert(std::size(kLogicalDriveFields) == 7, "every one of the 7 drive properties");

constexpr Field<DirectX> kDirectXNotesFields[] = {
    DIAG_TEXT(DirectX, szDXFileNotesLocalized),
    DIAG_TEXT(DirectX, szDXFileNotesEnglish),
};
static_assert(std::size(kDirectXNotesFields) == 2, "every one of the 2 DirectX notes");

// Shared by both openings in ReadDirectXFiles, so the notes and the file list come from the same
// container.
constexpr const WCHAR* kDirectXFilesPath = u"DxDiag_DirectXFiles";

// A device or drive: its properties, then its "Drivers" files.
template <class Record>
HRESULT ReadDeviceWithDrivers(IDxDiagContainer* container, Record& record, std::span<const Field<Record>> fields) {
  // A failed property returns before "Drivers" is opened, so the record stays in its list with no
  // driver files.
  if (const HRESULT hr = ReadFields(container, record, fields); FAILED(hr))
    return hr;
  // The result of the file walk becomes the result of the whole device, and ForEachChild stops at
  // a failure. With three devices of which the second has no "Drivers" child, the list ends with
  // two records and the third device is never opened.
  return DxDiagReader::ReadDeviceDriverFiles(container, record.driverFiles);
}

}  // namespace

HRESULT DxDiagReader::ReadDriverFileProperties(DriverFileRecord& file, IDxDiagContainer* container) {
  return ReadFields<File>(container, file, kDriverFileFields);
}

HRESULT DxDiagReader::ReadDeviceDriverFiles(IDxDiagContainer* container, RecordList<DriverFileRecord>& files) {
  return ReadList(container, u"Drivers", files, [](File& file, IDxDiagContainer* fileContainer) {
    return ReadDriverFileProperties(file, fileContainer);
  });
}

HRESULT DxDiagReader::ReadPnpDevices() {
  // The list is not emptied first, so a call after CollectAllDiagnostics appends every device it
  // reads a second time.
  if (!IsOpen())
    return E_INVALIDARG;
  return ReadList(rootContainer_.Get(), u"DxDiag_SystemDevices", pnpDevices_,
                  [](Device& device, IDxDiagContainer* container) {
                    // The record type is spelled out because a template cannot deduce a span
                    // parameter from a plain array; once the type is given, the table converts by
                    // itself.
                    return ReadDeviceWithDrivers<Device>(container, device, kPnpDeviceFields);
                  });
}

HRESULT DxDiagReader::ReadLogicalDrives() {
  if (!IsOpen())
    return E_INVALIDARG;
  return ReadList(rootContainer_.Get(), u"DxDiag_LogicalDisks", logicalDrives_,
                  [](Drive& drive, IDxDiagContainer* container) {
                    return ReadDeviceWithDrivers<Drive>(container, drive, kLogicalDriveFields);
                  });
}

HRESULT DxDiagReader::ReadDirectXFiles() {
  if (!IsOpen())
    return E_INVALIDARG;
  // The old record is destroyed here, so a pointer taken earlier from directXFiles() is no longer
  // valid. If an opening below fails, the accessor gives a zeroed record rather than null.
  directXFiles_ = std::make_unique<DirectXFilesRecord>();
  DirectXFilesRecord& record = *directXFiles_;
  {
    // The inner block releases this container before the second opening, so the two are not held
    // at once.
    ComPtr<IDxDiagContainer> section;
    if (const HRESULT hr = OpenSection(rootContainer_.Get(), kDirectXFilesPath, section); FAILED(hr))
      return hr;
    // A failure in the notes ends the area before the second opening, which leaves files empty.
    if (const HRESULT hr = ReadFields<DirectX>(section.Get(), record, kDirectXNotesFields); FAILED(hr))
      return hr;
  }
  // The files are the children of the same container, opened a second time.
  return ReadList(rootContainer_.Get(), kDirectXFilesPath, record.files, [](File& file, IDxDiagContainer* container) {
    // The span skips the first of the 16 rows, so 15 properties are read, starting with szName.
    // This holds only while szPath is the first row of kDriverFileFields.
    return ReadFields(container, file, kDirectXFileFields);
  });
}

}  // namespace diagnostics
