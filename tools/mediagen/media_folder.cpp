// Writes generated files under the media folder by the game's own names.
#include "tools/mediagen/media_folder.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <vector>

// Maps the game's backslash-separated paths to files under one root folder, and converts text to
// CP932 for callers that embed it in file contents. Write records the game path to refuse
// duplicates, has DiskPath check and translate it, then creates the parent folders and writes the
// bytes. The set of recorded paths also supplies the file count.
std::string ToCp932(std::string_view utf8) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("no UTF-8 to CP932 converter");
  }
  std::string input(utf8);
  // No character takes more than two bytes in CP932, so twice the input always fits; the extra
  // byte keeps the buffer non-empty for empty text.
  std::vector<char> output(input.size() * 2 + 1);
  char* in = input.data();
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) {
    throw std::runtime_error("not representable in CP932: " + input);
  }
  return std::string(output.data(), output.size() - outLeft);
}

MediaFolder::MediaFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path MediaFolder::DiskPath(std::string_view gamePath) const {
  if (gamePath.empty() || gamePath.front() == '\\' || gamePath.front() == '/' ||
      gamePath.find(':') != std::string_view::npos) {
    throw std::runtime_error("not a relative media path: " + std::string(gamePath));
  }
  std::filesystem::path path = root_;
  std::size_t start = 0;
  // The <= lets a trailing separator yield one more, empty part, so "a\" is refused instead of
  // being read as "a".
  while (start <= gamePath.size()) {
    const std::size_t end = gamePath.find('\\', start);
    const std::string_view part =
        gamePath.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
      throw std::runtime_error("bad component in media path: " + std::string(gamePath));
    }
    // Going through u8string makes the path read the bytes as UTF-8, whatever the platform's
    // narrow encoding is.
    path /= std::filesystem::path(std::u8string(part.begin(), part.end()));
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return path;
}

void MediaFolder::Write(std::string_view gamePath, const std::string& bytes) {
  // Paths are compared as exact strings, before any translation.
  if (!written_.insert(std::string(gamePath)).second) {
    throw std::runtime_error("media path written twice: " + std::string(gamePath));
  }
  const std::filesystem::path path = DiskPath(gamePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    throw std::runtime_error("cannot write " + path.string());
  }
}
