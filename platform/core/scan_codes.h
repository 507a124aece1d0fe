// PC set-1 scan codes of the keys the engine's named key getters read (extended keys + 128).
#pragma once

inline constexpr int kScanEscape = 1;
inline constexpr int kScanSpace = 57;
inline constexpr int kScanF1 = 59;
inline constexpr int kScanF5 = 63;
inline constexpr int kScanF7 = 65;
inline constexpr int kScanPad8 = 72;
inline constexpr int kScanPad4 = 75;
inline constexpr int kScanPad6 = 77;
inline constexpr int kScanPad2 = 80;
inline constexpr int kScanUp = 200;
inline constexpr int kScanLeft = 203;
inline constexpr int kScanRight = 205;
inline constexpr int kScanDown = 208;
inline constexpr int kScanCodeCount = 256;  // codes are 0 .. 255
