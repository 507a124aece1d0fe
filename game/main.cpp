// The players' program: starts the engine in a 640 x 480 window and hands control to the game.
#include "game/run_game.h"
#include "platform/engine.h"

namespace {
constexpr int kStartWindowed = 1;
constexpr int kStartWidth = 640;
constexpr int kStartHeight = 480;
constexpr int kStartDepth = 32;
int EngineErrorWord = 0;    // the engine writes its error codes here; nothing reads them
}  // namespace

int main()
{
    void* core = GetEngineCoreBlock();
    LinkEngineModules();
    SetEngineErrorRecord(&EngineErrorWord);
    StartEngine(kStartWindowed, kStartWidth, kStartHeight, kStartDepth, core, "");
    RunGame();
    return 0;
}
