// Maps the game's media paths and the texture names inside model files onto files under the working folder.
#include "platform/core/decoders/media_path.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/core/decoders/text_encoding.h"

namespace fs = std::filesystem;

namespace {

constexpr char kGameSeparator = '\\';
constexpr char kSeparator = '/';
constexpr char kDriveMark = ':';
constexpr std::string_view kCurrentFolder = ".";
constexpr std::string_view kParentFolder = "..";

// Where the kernel shows each open descriptor's real location, as a link.
const fs::path kDescriptorLinks = "/proc/self/fd";

std::optional<fs::path> g_mediaRoot;

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The components of a relative name with '/' or '\' separators; nullopt when the name is empty,
// absolute, names a drive or holds a NUL byte.
std::optional<std::vector<std::string>> SplitRelativeName(std::string_view name) {
  const std::optional<std::string> utf8 = Utf8FromFileText(name);
  if (!utf8 || utf8->empty() || utf8->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::string text = *utf8;
  std::replace(text.begin(), text.end(), kGameSeparator, kSeparator);
  if (text.front() == kSeparator) {
    return std::nullopt;
  }
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(kSeparator, start);
    if (end == std::string::npos) {
      end = text.size();
    }
    if (end > start) {
      components.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  if (components.empty() || components.front().find(kDriveMark) != std::string::npos) {
    return std::nullopt;
  }
  return components;
}

// The entry of a folder named `component`: the exact name when it exists, else the first entry
// (in name order) equal to it ignoring ASCII case.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& component) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(folder / component, error))) {
    return component;
  }
  std::optional<std::string> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (EqualsIgnoringAsciiCase(name, component) && (!found || name < *found)) {
      found = name;
    }
  }
  return found;
}

bool IsInside(const fs::path& candidate, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), candidate.begin(), candidate.end()).first == folder.end();
}

// Walks `components` from the working folder; ".." may not climb above it. The result must be a
// regular file whose real location (links followed) lies inside the working folder. On success
// `real` is that location.
MediaFault ResolveComponents(const std::vector<std::string>& components, fs::path& file, fs::path& real) {
  std::error_code error;
  const fs::path root = fs::canonical(MediaRoot(), error);
  if (error) {
    return MediaFault::kNotFound;
  }
  std::vector<std::string> walked;
  for (const std::string& component : components) {
    if (component == kCurrentFolder) {
      continue;
    }
    if (component == kParentFolder) {
      if (walked.empty()) {
        return MediaFault::kRefusedPath;
      }
      walked.pop_back();
      continue;
    }
    fs::path folder = root;
    for (const std::string& step : walked) {
      folder /= step;
    }
    const std::optional<std::string> entry = FindEntry(folder, component);
    if (!entry) {
      return MediaFault::kNotFound;
    }
    walked.push_back(*entry);
  }
  fs::path found = root;
  for (const std::string& step : walked) {
    found /= step;
  }
  const fs::file_status status = fs::status(found, error);
  if (error) {
    // A dangling link names nothing; a link loop (or a name too long to follow) is refused.
    return error == std::errc::no_such_file_or_directory ? MediaFault::kNotFound : MediaFault::kRefusedPath;
  }
  const fs::path location = fs::canonical(found, error);
  if (error || !IsInside(location, root)) {
    return MediaFault::kRefusedPath;
  }
  if (!fs::is_regular_file(status)) {
    return MediaFault::kNotRegularFile;
  }
  file = std::move(found);
  real = location;
  return MediaFault::kNone;
}

// Opens the checked real location of a file without following any link at its end, and refuses
// it unless the opened file is a regular file whose real location (as the kernel reports it for
// the descriptor) is still the one checked: a name swapped for a link or a FIFO between check and
// open is never read.
MediaFault OpenChecked(const fs::path& file, const fs::path& real, OpenFile& opened) {
  const int descriptor = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
  if (descriptor < 0) {
    return errno == ENOENT  ? MediaFault::kNotFound
           : errno == ELOOP ? MediaFault::kRefusedPath
                            : MediaFault::kUnreadable;
  }
  OpenFile candidate(descriptor, file);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return MediaFault::kUnreadable;
  }
  if (!S_ISREG(status.st_mode)) {
    return MediaFault::kNotRegularFile;
  }
  std::error_code error;
  const fs::path openedLocation = fs::read_symlink(kDescriptorLinks / std::to_string(descriptor), error);
  if (error || openedLocation != real) {
    return MediaFault::kRefusedPath;
  }
  opened = std::move(candidate);
  return MediaFault::kNone;
}

}  // namespace

void SetMediaRoot(const fs::path& root) {
  g_mediaRoot = root;
}

fs::path MediaRoot() {
  std::error_code error;
  if (!g_mediaRoot) {
    return fs::current_path(error);
  }
  return fs::absolute(*g_mediaRoot, error);
}

namespace {

// The components of a texture name relative to its model's folder, from the working folder.
MediaFault TextureComponents(const fs::path& modelFile, std::string_view textureName,
                             std::vector<std::string>& components) {
  const std::optional<std::vector<std::string>> nameComponents = SplitRelativeName(textureName);
  if (!nameComponents) {
    return MediaFault::kRefusedPath;
  }
  std::error_code error;
  const fs::path root = fs::canonical(MediaRoot(), error);
  if (error) {
    return MediaFault::kNotFound;
  }
  const fs::path modelFolder = fs::canonical(fs::absolute(modelFile, error).parent_path(), error);
  if (error || !IsInside(modelFolder, root)) {
    return MediaFault::kRefusedPath;
  }
  for (const fs::path& step : modelFolder.lexically_relative(root)) {
    components.push_back(step.string());
  }
  components.insert(components.end(), nameComponents->begin(), nameComponents->end());
  return MediaFault::kNone;
}

}  // namespace

std::string MediaPathAsLookedUp(std::string_view gamePath) {
  std::string path(gamePath);
  std::replace(path.begin(), path.end(), kGameSeparator, kSeparator);
  return path;
}

MediaFault OpenMediaFile(std::string_view gamePath, OpenFile& opened) {
  const std::optional<std::vector<std::string>> components = SplitRelativeName(gamePath);
  if (!components) {
    return MediaFault::kRefusedPath;
  }
  fs::path file;
  fs::path real;
  const MediaFault fault = ResolveComponents(*components, file, real);
  return fault != MediaFault::kNone ? fault : OpenChecked(file, real, opened);
}

std::optional<fs::path> ResolveMediaPath(std::string_view gamePath) {
  const std::optional<std::vector<std::string>> components = SplitRelativeName(gamePath);
  fs::path file;
  fs::path real;
  if (!components || ResolveComponents(*components, file, real) != MediaFault::kNone) {
    return std::nullopt;
  }
  return file;
}

MediaFault ResolveModelTexture(const fs::path& modelFile, std::string_view textureName, fs::path& file) {
  std::vector<std::string> components;
  if (const MediaFault fault = TextureComponents(modelFile, textureName, components); fault != MediaFault::kNone) {
    return fault;
  }
  fs::path real;
  return ResolveComponents(components, file, real);
}

std::optional<fs::path> ResolveModelTexturePath(const fs::path& modelFile, std::string_view textureName) {
  fs::path file;
  if (ResolveModelTexture(modelFile, textureName, file) != MediaFault::kNone) {
    return std::nullopt;
  }
  return file;
}

std::string ModelTextureMediaPath(const fs::path& modelFile, std::string_view textureName) {
  const std::optional<std::string> utf8 = Utf8FromFileText(textureName);
  std::string name = utf8 ? *utf8 : std::string(textureName);
  if (!SplitRelativeName(textureName)) {
    return name;
  }
  std::error_code error;
  const fs::path root = fs::canonical(MediaRoot(), error);
  std::string shown;
  for (const fs::path& step : modelFile.parent_path().lexically_relative(root)) {
    if (!step.empty() && step.string() != kCurrentFolder) {
      shown += step.string();
      shown.push_back(kGameSeparator);
    }
  }
  return shown + name;
}

MediaFault OpenResolvedMediaFile(const fs::path& file, OpenFile& opened) {
  std::error_code error;
  const fs::path root = fs::canonical(MediaRoot(), error);
  if (error) {
    return MediaFault::kNotFound;
  }
  if (!file.is_absolute() || !IsInside(file.lexically_normal(), root)) {
    return MediaFault::kRefusedPath;
  }
  std::vector<std::string> components;
  for (const fs::path& step : file.lexically_normal().lexically_relative(root)) {
    if (!step.empty()) {
      components.push_back(step.string());
    }
  }
  fs::path found;
  fs::path real;
  const MediaFault fault = ResolveComponents(components, found, real);
  return fault != MediaFault::kNone ? fault : OpenChecked(found, real, opened);
}
