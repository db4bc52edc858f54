#pragma once
// The pictures a frame is about to make textures of, read and decoded side
// by side on the cores ahead of it: the textures themselves are still made
// one by one on the drawing thread, in the order it asks for them, from the
// very pixels it would have decoded itself.
#include "files/normal_image.h"

#include <vector>

// Prepares the pixels of each picture of the list (repeats allowed) that has
// no texture yet.
void preparePicturesOnCores(std::vector<GameSprite::NormalImage*> pictures);
