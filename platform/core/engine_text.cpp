// Printed text: drawn at the print position in the current frame only.
#include "platform/core/engine_errors.h"
#include "platform/engine.h"

// Printing queues draw commands that copy the current position and point size, so later changes
// leave earlier lines alone. A size of zero or less keeps the old one.
void SetTextPointSize(int points) {
  if (points <= 0) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  Engine().textPointSize = points;
}

void SetPrintPosition(int x, int y) {
  EngineState& engine = Engine();
  engine.printX = x;
  engine.printY = y;
}

void PrintLine(const char* text) {
  EngineState& engine = Engine();
  DrawCommand line;
  line.kind = DrawKind::kText;
  line.x = engine.printX;
  line.y = engine.printY;
  line.pointSize = engine.textPointSize;
  line.text = text != nullptr ? text : "";
  engine.frame.draws.push_back(std::move(line));
  // At size 12, y goes from 100 to 112; x stays.
  engine.printY += engine.textPointSize;
}
