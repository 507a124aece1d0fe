// Narrowing of provider texts to Latin-1 bytes and the decimal parse of 64-bit numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "diagnostics/com.h"

namespace diagnostics {

// Copies text into destination (size bytes, size >= 1): each unit up to U+00FF becomes the byte
// of that value; the copy stops before the first unit above it, at the text's end or when
// size - 1 bytes are written. The destination is always zero-terminated where the copy stopped.
// A null text is the empty text. Gives the number of bytes copied before the terminator.
std::size_t NarrowToLatin1(const WCHAR* text, char* destination, std::size_t size);

// The leading decimal number of text: white space (U+0009 to U+000D, U+0020), an optional sign,
// ASCII digits; 0 when no digit starts it or the text is null. A value beyond the 64-bit range
// saturates at INT64_MAX or INT64_MIN.
std::int64_t ParseDecimal64(const WCHAR* text);

}  // namespace diagnostics
