// Whether a folder holds the game's media: the players' program and the headless runner say so
// once for a folder that holds none.
#pragma once

#include <filesystem>

// True when the folder holds the top-level name (a file or its folder) of any file the start-up
// reads, ignoring ASCII case as the engine's media lookup does; false for a folder that cannot be read.
bool HoldsAnyGameMedia(const std::filesystem::path& folder);
