// Media files whose bytes failed to decode, remembered by resolved path and by what the bytes are
// (their count and hash), so the same bytes read again are refused without being decoded again.
#pragma once

#include "platform/core/decoders/media_fault_code.h"

class OpenFile;

// Makes the opened file's read refuse the bytes that failed to decode at its path before, with the
// fault they gave (OpenFile::RefuseContent); other bytes read as usual.
void RefuseKnownLoadFailure(OpenFile& file);

// Remembers the bytes last read from the file as failing with the fault, when it is a fault of the
// bytes (IsContentFault) and the read took them whole; any other fault is not remembered.
void RememberLoadFailure(const OpenFile& file, MediaFault fault);

// Forgets every failure (program-start state).
void ForgetLoadFailures();
