// The token codes of the binary ".x" form: each token is its code (2 bytes, little-endian), then
// for names and strings a length (4 bytes) and the bytes (strings end in 2 more), for lists a
// count (4 bytes) and the items, for an integer 4 bytes, for a GUID 16.
#pragma once

#include <cstdint>

enum XBinaryToken : std::uint16_t {
  kTokenName = 1,
  kTokenString = 2,
  kTokenInteger = 3,
  kTokenGuid = 5,
  kTokenIntegerList = 6,
  kTokenFloatList = 7,
  kTokenOpenBrace = 10,
  kTokenCloseBrace = 11,
  kTokenFirstPunctuation = 12,
  kTokenComma = 19,
  kTokenSemicolon = 20,
  kTokenLastPunctuation = 20,  // ( ) [ ] < > . , ;
  kTokenTemplate = 31,
  kTokenFirstKeyword = 40,
  kTokenLastKeyword = 52,  // WORD DWORD FLOAT ... ARRAY
};
