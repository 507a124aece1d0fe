// Writes generated files under the media folder by the game's own names.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

// The code page 932 (Shift-JIS) bytes of UTF-8 text; throws when a character has no such code.
std::string ToCp932(std::string_view utf8);

class MediaFolder {
 public:
  explicit MediaFolder(std::filesystem::path root);

  // The file a game path names: '\' separates folders, names stay UTF-8 as the game spells them.
  // Throws on an empty, absolute or climbing ("..") path.
  std::filesystem::path DiskPath(std::string_view gamePath) const;

  // Creates the folders and writes the bytes; throws on a failure or a path written twice.
  void Write(std::string_view gamePath, const std::string& bytes);

  std::size_t FilesWritten() const { return written_.size(); }

 private:
  std::filesystem::path root_;
  std::set<std::string> written_;
};
