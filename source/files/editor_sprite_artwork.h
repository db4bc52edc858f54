#pragma once
// The editor's own pictures, drawn by code: brush footprints, tool, zone,
// door and window pictures and the map window's mode buttons.
#include "files/pixel_image.h"

#include <memory>

// The picture of an editor sprite id at 16 or 32 pixels; none when that id
// has no picture of that size.
std::unique_ptr<PixelImage> drawEditorSprite(int id, int pixels);
