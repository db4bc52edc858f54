#pragma once
// One picture of Tibia.spr, shared by every GameSprite that shows it.
#include "files/game_sprite_image.h"

#include <vector>

class GameSprite::NormalImage : public GameSprite::Image {
public:
    NormalImage(SpriteStore& store, std::uint16_t pictureId) : Image(store), pictureId_(pictureId) {}
    ~NormalImage() override;

    void cleanTexture(std::int64_t now) override;
    PixelBuffer getRgbData() override;
    PixelBuffer getRgbaData() override;

    std::uint16_t pictureId() const { return pictureId_; }
    // The compressed pixel runs held, empty when none.
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::uint16_t dataSize() const { return static_cast<std::uint16_t>(data_.size()); }
    void setData(std::vector<std::uint8_t> data) { data_ = std::move(data); }

    // Reads and decodes the RGBA pixels of the texture ahead of its making
    // (see preparePicturesOnCores), when it has none yet; the next
    // getRgbaData hands them over. Touches this picture alone.
    void preparePixels();
    bool hasPreparedPixels() const { return preparedRgba_ != nullptr; }

private:
    // Reads the runs on demand when none are held; false when there are none.
    bool fetchData();
    PixelBuffer decodeRgba();

    std::uint16_t pictureId_;
    std::vector<std::uint8_t> data_;
    PixelBuffer preparedRgba_;
};
