#pragma once
// One picture of the editor itself (a tool or button picture): a 16 x 16 and
// a 32 x 32 image, either possibly none.
#include "files/pixel_image.h"
#include "files/sprite.h"

#include <memory>

class EditorSprite : public Sprite {
public:
    EditorSprite(std::unique_ptr<PixelImage> small, std::unique_ptr<PixelImage> large)
        : small_(std::move(small)), large_(std::move(large)) {}

    void drawTo(DrawingContext& context, int size, int x, int y, int width = -1, int height = -1) override;
    void unloadIcons() override;

    const PixelImage* smallPicture() const { return small_.get(); }
    const PixelImage* largePicture() const { return large_.get(); }

private:
    std::unique_ptr<PixelImage> small_;
    std::unique_ptr<PixelImage> large_;
};
