// Media files that failed to load, remembered by resolved path, size and modification time, so a
// retry of an unchanged bad file is refused at once without reading it.
#pragma once

#include <filesystem>

// True when file failed to load before and its size and modification time are still those it had.
bool IsKnownLoadFailure(const std::filesystem::path& file);

// Remembers that file (a resolved path) failed to load as it is now.
void RememberLoadFailure(const std::filesystem::path& file);

// Forgets every failure (program-start state).
void ForgetLoadFailures();
