#pragma once

// What a press on the map does: select things or draw with the brush.
enum EditMode { SELECTION_MODE = 0, DRAWING_MODE = 1 };
