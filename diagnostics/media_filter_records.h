// Records of the media filters.
#pragma once

#include <cstdint>

#include "diagnostics/record_list.h"

namespace diagnostics {

// One filter; read in declaration order.
struct MediaFilterRecord {
  char szName[1024]{};
  char szVersion[32]{};
  char ClsidFilter[300]{};
  char szFileName[260]{};
  char szFileVersion[32]{};
  char szCatName[1024]{};
  char ClsidCat[300]{};
  std::uint32_t dwInputs{};
  std::uint32_t dwOutputs{};
  std::uint32_t dwMerit{};
};

struct MediaFilterListRecord {
  RecordList<MediaFilterRecord> filters;
};

}  // namespace diagnostics
