// The game's PC set-1 scan codes (extended keys + 128) mapped to SDL's physical key codes.
#include "platform/sdl/sdl_scan_codes.h"

#include <array>

namespace {
// The codes without the prefix in the table end at 88, so adding 128 cannot make an extended key
// collide with one of them: Return is 28, while keypad Enter, which shares that base code, is 28 +
// 128 = 156.
constexpr int kExtended = 128;  // set-1 codes after the 0xE0 prefix

// One pairing of a game scan code with an SDL key. Rows are searched by value, so their order
// carries no meaning and gaps such as 84 to 86 need no filler, but each setOne must stay unique
// because a later duplicate would never be reached.
struct ScanCodeRow {
  int setOne;
  // Names a key position, not the character the layout prints on it, so the mapping holds on any
  // keyboard layout.
  SDL_Scancode sdl;
};

// Keypad keys are physical keys: the same whatever Num Lock says.
constexpr ScanCodeRow kScanCodes[] = {
    {1, SDL_SCANCODE_ESCAPE},
    {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},
    {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},
    {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},
    {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},
    {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},
    {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},
    {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},
    {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},
    {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},
    {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},
    {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},
    {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},
    {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET},
    {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},
    {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},
    {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},
    {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},
    {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},
    {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},
    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},
    {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},
    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},
    {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},
    {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},
    {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},
    {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},
    {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},
    {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},
    {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},
    {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},
    {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},
    {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},
    {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},
    {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR},
    {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},
    {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},
    {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},
    {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},
    {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},
    {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},
    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},
    {kExtended + 28, SDL_SCANCODE_KP_ENTER},
    {kExtended + 29, SDL_SCANCODE_RCTRL},
    {kExtended + 53, SDL_SCANCODE_KP_DIVIDE},
    {kExtended + 56, SDL_SCANCODE_RALT},
    {kExtended + 71, SDL_SCANCODE_HOME},
    {kExtended + 72, SDL_SCANCODE_UP},
    {kExtended + 73, SDL_SCANCODE_PAGEUP},
    {kExtended + 75, SDL_SCANCODE_LEFT},
    {kExtended + 77, SDL_SCANCODE_RIGHT},
    {kExtended + 79, SDL_SCANCODE_END},
    {kExtended + 80, SDL_SCANCODE_DOWN},
    {kExtended + 81, SDL_SCANCODE_PAGEDOWN},
    {kExtended + 82, SDL_SCANCODE_INSERT},
    {kExtended + 83, SDL_SCANCODE_DELETE},
};
}  // namespace

// Walks the table from the top and stops at the first match. For example, 72 gives keypad 8, while
// 200, which is 72 + 128, gives the Up arrow. No range check is needed: a negative or oversized
// code simply matches no row.
SDL_Scancode SdlScancodeForSetOne(int scanCode) {
  for (const ScanCodeRow& row : kScanCodes) {
    if (row.setOne == scanCode)
      return row.sdl;
  }
  // Reached by codes such as 0 or 84. DeviceKeyDown tests for this value and reports the key as up
  // without looking at the key state.
  return SDL_SCANCODE_UNKNOWN;
}
