// Text from outside the program (arguments, environment, files) as an error line shows it.
#pragma once

#include <string>

// text with bytes outside printable ASCII, '\\' and '"' escaped (\x07, \\, \"), its first 200
// bytes only, with "..." after when cut.
std::string ShownForError(const std::string& text);
