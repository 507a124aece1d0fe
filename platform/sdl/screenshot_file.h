// Saves a picture as a PNG file for KESTROVAN_SCREENSHOT: a regular file only, each failure named.
#pragma once

#include <cstdint>
#include <vector>

// Encodes width by height RGBA8 pixels (rows from the top) as a PNG and writes it to path, which
// names a regular file (replaced) or nothing yet (a file is made). Never blocks: a FIFO, a device,
// a folder or any other target that is not a regular file is refused, unopened or unwritten. On
// a failure: one line `screenshot "<path>": <why>` on standard error (a write error in the words
// of the system), no cut picture left in the file, and false.
bool WriteScreenshotFile(const char* path, const std::vector<std::uint8_t>& rgba, int width, int height);
