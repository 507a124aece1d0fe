// Text encodings of names read from media files: UTF-8 validity and code page 932 (Shift-JIS) to UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The bytes of code page 932 text converted to UTF-8; nullopt when they are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// The bytes as they are when valid UTF-8, otherwise converted from code page 932; nullopt when neither.
std::optional<std::string> Utf8FromFileText(std::string_view bytes);
