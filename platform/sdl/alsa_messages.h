// Keeps the ALSA library's own diagnostics off the player's terminal.
#pragma once

// Gives the ALSA library (when installed) a handler that drops its error lines; SDL reports the
// failures that matter through SDL_GetError. Call before SDL opens its ALSA audio driver.
void SilenceAlsaMessages();
