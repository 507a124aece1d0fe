// The message store and the game's debug output.
#include "platform/core/device.h"
#include "platform/engine.h"

// Keeps the latest message and the frame's debug lines in the engine state and hands each to the
// device, turning null text into an empty string first.
void StoreMessageAndCaption(const char* message, const char* caption) {
  EngineState& engine = Engine();
  engine.message = message != nullptr ? message : "";
  engine.messageCaption = caption != nullptr ? caption : "";
  DeviceMessageStored(engine.message.c_str(), engine.messageCaption.c_str());
}

void DebugOutput(const char* text) {
  std::string line = text != nullptr ? text : "";
  DeviceDebugOutput(line.c_str());
  Engine().frame.debugLines.push_back(std::move(line));
}
