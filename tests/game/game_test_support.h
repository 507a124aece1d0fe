// Shared set-up of the game tests: a fresh engine and game state, pool objects, scripted input.
#pragma once

#include <cstdint>
#include <string>

// Resets the headless engine and every game global to its program-start value; every sound
// number holds a short click.
void ResetEngineAndGame();

// Loads the animated test model (frames 0..900) into `first`..`last`, each hidden.
void CreateHiddenObjects(int first, int last);

// Every object number the game uses (1..887), hidden.
void CreateAllGameObjects();

// Scripted input at virtual times (ms of the millisecond clock).
void ScriptKey(std::uint32_t atMs, int scanCode, bool down);
void ScriptButton(std::uint32_t atMs, int button, bool down);
void ScriptAxis(std::uint32_t atMs, int axis, int value);
// Holds the key from now on / releases it now.
void HoldKeyNow(int scanCode);
void ReleaseKeyNow(int scanCode);

// Frame calls made since the last reset.
int FramesShown();

// The entity table, the living-enemy counters, the boss flags, the engine's error word and
// every object's shown flag, ghost flag, animation, position, angles and scale, as bytes:
// equal fingerprints mean that none of these changed.
std::string GameStateFingerprint();
