/*
 * Lays a kept list through the target's own texturedSquare and flatRectangle: subtracting the
 * scroll turns map positions into view positions, and texture 0 marks a flat rectangle, which
 * alone needs its stored width and height.
 */
#include "view/core/draw_target.h"

#include "view/core/floor_block_drawings.h"

void DrawTarget::keptSquares(const std::vector<KeptSquare>& squares, bool withItems, bool recorded, int scrollX,
                             int scrollY)
{
    (void)recorded;
    for (const KeptSquare& kept : squares) {
        const LayerSquare& square = kept.square;
        if (kept.hiddenWhenZoomed && !withItems) {
            continue;
        }
        if (square.texture != 0) {
            texturedSquare(square.texture, square.x - scrollX, square.y - scrollY, square.colour);
        } else {
            flatRectangle(square.x - scrollX, square.y - scrollY, square.width, square.height, square.colour);
        }
    }
}
