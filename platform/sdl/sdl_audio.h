// The SDL2_mixer sound device's life.
#pragma once

// Frees every chunk and track and closes the mixer and the audio subsystem.
void ShutdownSdlAudio();
