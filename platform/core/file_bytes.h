// Reading a whole media file into memory, with a size cap against hostile or runaway files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Reads every byte of file into bytes. False when the file is missing, unreadable or larger than
// maxBytes; bytes is then unspecified.
bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes);
