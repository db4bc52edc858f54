// Pictures decoded side by side on the cores ahead of a frame give the very
// textures, in the same order and under the same names, that decoding each
// on the drawing thread when its texture is made gives, also from a damaged
// Tibia.spr read on demand.
#include "support/sprite_fixture.h"
#include "support/temp_dir.h"

#include "files/picture_preparation.h"
#include "model/settings.h"
#include "model/work_on_cores.h"
#include "sample/sample_client.h"

#include <filesystem>

namespace {

// Keeps the pixels of every texture made, in order.
class PixelRecordingBackend : public TextureBackend {
public:
    explicit PixelRecordingBackend(std::vector<std::vector<std::uint8_t>>& made) : made_(made) {}
    std::uint32_t create(const std::uint8_t* rgba) override
    {
        made_.emplace_back(rgba, rgba + RGBA_BUFFER_SIZE);
        return std::uint32_t(made_.size());
    }
    void destroy(std::uint32_t) override {}

private:
    std::vector<std::vector<std::uint8_t>>& made_;
};

} // namespace

class PicturePreparationTest : public SpriteStoreTest {};

TEST_F(PicturePreparationTest, PicturesPreparedOnManyWorkersGiveTheTexturesOfOne)
{
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 0);
    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), 3));
    const std::string spr = folder.file("Tibia.spr");
    // The textures of every picture of a store loaded afresh, made in id
    // order; prepared first, in reverse and each twice, on that many workers.
    auto texturesMade = [&](std::size_t workers) {
        store->clear();
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_TRUE(store->loadDat(error, warnings, folder.file("Tibia.dat"))) << error;
        EXPECT_TRUE(store->loadSpr(error, warnings, spr)) << error;
        std::vector<GameSprite::NormalImage*> pictures;
        for (const auto& [pictureId, image] : store->images()) {
            pictures.push_back(image.get());
        }
        EXPECT_GT(pictures.size(), 50u);
        std::vector<std::vector<std::uint8_t>> made;
        store->setTextureBackend(std::make_unique<PixelRecordingBackend>(made));
        if (workers > 0) {
            std::vector<GameSprite::NormalImage*> asked(pictures.rbegin(), pictures.rend());
            asked.insert(asked.end(), pictures.begin(), pictures.end());
            setCoreWorkers(workers);
            preparePicturesOnCores(asked);
            setCoreWorkers(0);
        }
        std::vector<std::uint32_t> names;
        for (GameSprite::NormalImage* picture : pictures) {
            // Prepared exactly when it has pixels, handed over with them.
            const bool prepared = picture->hasPreparedPixels();
            names.push_back(picture->getHardwareId());
            EXPECT_EQ(prepared, workers > 0 && names.back() != 0);
            EXPECT_FALSE(picture->hasPreparedPixels());
        }
        store->unloadTextures();
        store->setTextureBackend(nullptr);
        return std::pair(names, made);
    };
    const std::uintmax_t whole = std::filesystem::file_size(spr);
    // Cut inside the pictures: the ones past the cut have no pixels.
    for (const std::uintmax_t size : {whole, whole / 2}) {
        SCOPED_TRACE(size);
        std::filesystem::resize_file(spr, size);
        const auto unprepared = texturesMade(0);
        EXPECT_FALSE(unprepared.second.empty());
        EXPECT_EQ(texturesMade(1), unprepared);
        EXPECT_EQ(texturesMade(12), unprepared);
    }
}

TEST_F(PicturePreparationTest, APictureWithATextureIsNotPreparedAgain)
{
    fillPicture(5, 0x224466);
    GameSprite::NormalImage& picture = *store->findImage(5);
    ASSERT_NE(picture.getHardwareId(), 0u);
    preparePicturesOnCores({&picture});
    EXPECT_FALSE(picture.hasPreparedPixels());
}
