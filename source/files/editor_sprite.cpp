/*
 * Draws the small image for the 16 x 16 size and the large one otherwise, or nothing once
 * unloaded.
 */
#include "files/editor_sprite.h"

#include "files/drawing_context.h"

void EditorSprite::drawTo(DrawingContext& context, int size, int x, int y, int, int)
{
    const PixelImage* picture = size == SPRITE_SIZE_16x16 ? small_.get() : large_.get();
    if (picture) {
        context.drawTransparent(*picture, x, y);
    }
}

void EditorSprite::unloadIcons()
{
    small_.reset();
    large_.reset();
}
