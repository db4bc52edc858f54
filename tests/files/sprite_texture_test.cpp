// The life of the textures: made only when a texture name is asked for,
// deleted by the clean-up pass, by clear and with the store; never by
// decoding or icon building.
#include "support/sprite_fixture.h"

#include "model/settings.h"

using Call = RecordingTextureBackend::Call;

class SpriteTextureTest : public SpriteStoreTest {};

TEST_F(SpriteTextureTest, TextureIsMadeOnceUnderTheNameTheBackendGives)
{
    GameSprite& sprite = addSprite(100, {7});
    fillPicture(7, 0x336699);
    // The reference is to the picture the store shares, so what the sprite does to it shows up
    // here.
    GameSprite::NormalImage& image = *sprite.images[0];

    EXPECT_TRUE(image.getRgbaData());
    EXPECT_TRUE(sprite.createIcon(SPRITE_SIZE_32x32));
    // Decoding the pixels and building an icon work on memory alone; no texture call may have been
    // made yet.
    EXPECT_TRUE(textureCalls.empty());

    EXPECT_EQ(sprite.getHardwareId(-1, 0, 0, 0, 0, 0), 1u);
    EXPECT_EQ(sprite.getHardwareId(-1, 0, 0, 0, 0, 0), 1u);
    // The second request reuses the stored name, so the backend saw a single creation.
    EXPECT_EQ(textureCalls, (std::vector<Call>{{true, 1}}));
    EXPECT_EQ(image.textureName(), 1u);
    EXPECT_TRUE(image.isLoaded());
    // Asking for the name also stamps the access time, from which the clean-up counts how long a
    // texture has been idle.
    EXPECT_EQ(image.lastAccess(), time());
    EXPECT_EQ(store->getLoadedTextureCount(), 1);
    ASSERT_EQ(lastTextureRgba.size(), RGBA_BUFFER_SIZE);
    // The bytes lie in the order red, green, blue, alpha: 0x33 is the red of 0x336699 and byte 3
    // is the first pixel's alpha.
    EXPECT_EQ(lastTextureRgba[0], 0x33);
    EXPECT_EQ(lastTextureRgba[3], 0xFF);
}

TEST_F(SpriteTextureTest, PictureWithoutPixelsHasNoTexture)
{
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 1);
    // Picture 9 is made here without data, so there is nothing to decode. The request must leave
    // no trace: name 0, not loaded, not counted.
    GameSprite::NormalImage& image = store->findOrCreateImage(9);
    EXPECT_EQ(image.getHardwareId(), 0u);
    EXPECT_FALSE(image.isLoaded());
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
    EXPECT_TRUE(textureCalls.empty());
}

TEST_F(SpriteTextureTest, WithoutBackendNoTextureIsMade)
{
    fillPicture(4, 0x445566);
    // The picture has its data before the backend is taken away, so the missing backend alone
    // explains the 0 below.
    store->setTextureBackend(nullptr);
    GameSprite::NormalImage& image = *store->findImage(4);
    EXPECT_EQ(image.getHardwareId(), 0u);
    EXPECT_FALSE(image.isLoaded());
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
}

TEST_F(SpriteTextureTest, PictureZeroGetsARealTextureName)
{
    // Picture 0 is a valid Tibia.spr number; its texture must not be named 0.
    GameSprite& sprite = addSprite(100, {0});
    fillPicture(0, 0x123456);
    // 0 means no texture, so the name has to come from the backend and not from the picture
    // number, which is 0 here.
    EXPECT_EQ(sprite.getHardwareId(-1, 0, 0, 0, 0, 0), 1u);
    EXPECT_TRUE(sprite.images[0]->isLoaded());
}

TEST_F(SpriteTextureTest, OutfitTexturesTakeNamesFromTheBackend)
{
    GameSprite& outfit = addSprite(300, {1, 2}, 1, 1, 2);
    fillPicture(1, 0x808080);
    fillPicture(2, 0xFF0000);
    // Two colourings of the same sprite are two separate images, and each gets a texture of its
    // own below.
    GameSprite::TemplateImage& red = outfit.getTemplateImage(0, outfitOf(0, 94, 0, 0));
    GameSprite::TemplateImage& blue = outfit.getTemplateImage(0, outfitOf(0, 88, 0, 0));
    EXPECT_EQ(red.textureName(), 0u);
    const std::uint32_t first = red.getHardwareId();
    const std::uint32_t second = blue.getHardwareId();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(red.getHardwareId(), first);
    EXPECT_EQ(textureCalls, (std::vector<Call>{{true, first}, {true, second}}));

    // A texture made again after a clean-up gets a new name.
    red.cleanTexture(time() + 21);
    EXPECT_EQ(textureCalls.back(), (Call{false, first}));
    // The backend counts on and does not hand out name 1 again, so a holder of the old name would
    // not get this texture.
    EXPECT_EQ(red.getHardwareId(), 3u);
    EXPECT_EQ(textureCalls.back(), (Call{true, 3}));
}

class TextureCleanupTest : public SpriteStoreTest {
protected:
    // count textures, made at the fixture's start time.
    void loadTextures(int count)
    {
        for (int id = 1; id <= count; ++id) {
            GameSprite::NormalImage& image = store->findOrCreateImage(std::uint16_t(id));
            image.setData(runs);
            // Asking for the name is what makes the texture and stamps its access time; setData
            // alone would leave nothing to clean.
            image.getHardwareId();
        }
        // The creations are forgotten, so that a test sees just the calls that follow.
        textureCalls.clear();
    }
    std::size_t destroyed() const
    {
        return std::size_t(
            std::count_if(textureCalls.begin(), textureCalls.end(), [](const Call& call) { return !call.create; }));
    }
    // Encoded once per fixture, because up to 2501 pictures are given the same runs.
    const std::vector<std::uint8_t> runs = encodeSamplePicture(solidPicture(0x101010));
};

TEST_F(TextureCleanupTest, NothingIsCleanedAtTheThreshold)
{
    // Exactly 2500 loaded textures are not yet too many, although 30 idle seconds would be enough;
    // the next test adds one more.
    loadTextures(2500);
    advanceClock(30);
    store->cleanTextures();
    EXPECT_EQ(destroyed(), 0u);
}

TEST_F(TextureCleanupTest, IdleTexturesGoAboveTheThresholdAfterThePulse)
{
    loadTextures(2501);
    advanceClock(16);
    const std::int64_t passTime = time();
    store->cleanTextures(); // 16 seconds after the last pass, idle 16 seconds
    EXPECT_EQ(destroyed(), 0u);
    // A pass that deletes nothing still moves the time of the last pass, so the next one has to
    // wait for the whole pulse again.
    EXPECT_EQ(store->getLastCleanTime(), passTime);

    advanceClock(15);
    store->cleanTextures(); // only 15 seconds since the last pass
    EXPECT_EQ(destroyed(), 0u);

    // Picture 1 is drawn again; the others stay idle.
    store->findOrCreateImage(1).getHardwareId();
    advanceClock(1);
    store->cleanTextures();
    EXPECT_EQ(destroyed(), 2500u);
    EXPECT_EQ(store->getLoadedTextureCount(), 1);
    EXPECT_TRUE(store->findImage(1)->isLoaded());
    EXPECT_FALSE(store->findImage(2)->isLoaded());
    // On demand the pictures also dropped their runs once idle for 5
    // seconds, texture or not; they are read again on the next need.
    EXPECT_TRUE(store->findImage(2)->data().empty());
}

TEST_F(TextureCleanupTest, MemcachedPicturesKeepTheirRuns)
{
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 1);
    // With a threshold of 0 three textures are enough to start a clean-up, so the test need not
    // load thousands.
    settings().setInteger(SettingId::TEXTURE_CLEAN_THRESHOLD, 0);
    loadTextures(3);
    advanceClock(100);
    store->cleanTextures();
    EXPECT_EQ(destroyed(), 3u);
    // The texture is gone but the runs stay in memory, unlike in the on-demand case above, where
    // they are dropped too.
    EXPECT_FALSE(store->findImage(3)->data().empty());
}

TEST_F(TextureCleanupTest, TextureManagementOffCleansNothing)
{
    settings().setInteger(SettingId::TEXTURE_MANAGEMENT, 0);
    // The threshold of 0 and the 100 seconds would clean all three textures, as in the test
    // before, so the switch alone holds them.
    settings().setInteger(SettingId::TEXTURE_CLEAN_THRESHOLD, 0);
    loadTextures(3);
    advanceClock(100);
    store->cleanTextures();
    EXPECT_EQ(destroyed(), 0u);
}

TEST_F(TextureCleanupTest, OutfitTexturesAreCleanedToo)
{
    settings().setInteger(SettingId::TEXTURE_CLEAN_THRESHOLD, 0);
    GameSprite& outfit = addSprite(300, {1, 2}, 1, 1, 2);
    fillPicture(1, 0x808080);
    fillPicture(2, 0xFF0000);
    const std::uint32_t name = outfit.getTemplateImage(0, Outfit()).getHardwareId();
    textureCalls.clear();
    advanceClock(100);
    store->cleanTextures();
    // The two layer pictures were decoded for the outfit but have no textures themselves, so the
    // outfit's is the one deletion.
    EXPECT_EQ(textureCalls, (std::vector<Call>{{false, name}}));
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
}

TEST_F(TextureCleanupTest, ClearAndTheStoreGiveTexturesBack)
{
    loadTextures(2);
    // The outfit's layers are pictures 1 and 2, loaded just above, so the store now holds 2 + 1 =
    // 3 textures.
    GameSprite& outfit = addSprite(300, {1, 2}, 1, 1, 2);
    const std::uint32_t name = outfit.getTemplateImage(0, Outfit()).getHardwareId();
    textureCalls.clear();
    store->clear();
    EXPECT_EQ(destroyed(), 3u);
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
    EXPECT_EQ(store->getLastCleanTime(), time());
    EXPECT_TRUE(std::count(textureCalls.begin(), textureCalls.end(), Call{false, name}));

    loadTextures(1);
    // The name is kept aside because the picture is destroyed together with the store.
    const std::uint32_t last = store->findImage(1)->textureName();
    textureCalls.clear();
    // The store's end must hand its textures back through the backend, so the backend and the call
    // list have to outlive it.
    store.reset();
    EXPECT_EQ(textureCalls, (std::vector<Call>{{false, last}}));
}

TEST_F(TextureCleanupTest, UnloadingTexturesKeepsThePictures)
{
    loadTextures(3);
    GameSprite& outfit = addSprite(300, {1, 2}, 1, 1, 2);
    outfit.getTemplateImage(0, Outfit()).getHardwareId();
    textureCalls.clear();
    store->unloadTextures();
    // Three pictures and one outfit texture. No clock is moved here: unloading asks neither for
    // idle time nor for the threshold.
    EXPECT_EQ(destroyed(), 4u);
    EXPECT_EQ(store->getLoadedTextureCount(), 0);
    EXPECT_FALSE(store->findImage(2)->isLoaded());
    // The next drawing makes the texture again from the same picture.
    EXPECT_NE(store->findImage(2)->getHardwareId(), 0u);
    EXPECT_EQ(store->images().size(), 3u);
}
