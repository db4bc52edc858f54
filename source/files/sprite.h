#pragma once
// Everything a palette can show: a picture of the client (GameSprite) or one
// of the editor's own (EditorSprite).
class DrawingContext;

// Icon sizes of Sprite::drawTo.
enum SpriteSize : int {
    SPRITE_SIZE_16x16 = 0,
    SPRITE_SIZE_32x32 = 1,
};

class Sprite {
public:
    virtual ~Sprite() = default;
    // Draws the icon of this size (SPRITE_SIZE_16x16 or SPRITE_SIZE_32x32)
    // at (x, y); a width or height of -1 means the icon size.
    virtual void drawTo(DrawingContext& context, int size, int x, int y, int width = -1, int height = -1) = 0;
    // Frees the icons (a GameSprite builds them again on the next drawing).
    virtual void unloadIcons() = 0;
};
