// A provider tree with every container and property the reader knows, each of its own type
// and with a value of its own.
#pragma once

#include "tests/diagnostics/memory_provider.h"

namespace diagnostics::testing {

// Fills root with: system info; 2 system devices (2 and 1 driver files); 2 logical drives
// (1 file each); the DirectX files (3 files); 2 display adapters (2 deinterlace modes each);
// 2 playback and 1 capture devices; music with 3 ports; input with 2 devices, a game-port
// node, a USB tree root hub > hub > keyboard > "Drivers" (2 files), and 2 PS/2 nodes (the
// first with 1 driver file); network with 1 lobby app, 2 service providers, 1 adapter,
// 2 voice codecs; 2 media filters. Children are named "0", "1", ...
void BuildFullFixture(MemoryNode& root);

}  // namespace diagnostics::testing
