// Media files that failed to load, remembered by resolved path, size and modification time, so a
// retry of an unchanged bad file is refused at once without reading it.
#pragma once

class OpenFile;

// True when the opened file failed to load before and its size and modification time are still
// those it had then.
bool IsKnownLoadFailure(const OpenFile& file);

// Remembers that the opened file failed to load as it is now.
void RememberLoadFailure(const OpenFile& file);

// Forgets every failure (program-start state).
void ForgetLoadFailures();
