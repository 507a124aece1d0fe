// Decodes MP3 music once at load with the decoder that later plays it, to refuse what it would complain about.
#pragma once

#include <string_view>

#include "platform/core/decoders/media_fault_code.h"

// Decodes every frame of an MP3 file's bytes with libmpg123 (the decoder the sound device plays
// music with), set up as a player sets it up, without playing them. Every line the decoder writes
// meanwhile is counted and dropped: none reaches the terminal. kNone when the decoder finds the
// stream's format, decodes at least one frame and writes no line; kBadStructure otherwise (damaged
// frame bodies, a stream of one frame, anything the decoder refuses or warns of).
MediaFault CheckMp3Decodes(std::string_view bytes);
