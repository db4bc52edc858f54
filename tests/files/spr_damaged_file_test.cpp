// Damaged Tibia.spr files: every one gives an error or a warning, or an
// empty picture, and nothing is read outside the file or a picture's data.
#include "support/sprite_fixture.h"
#include "support/temp_dir.h"

#include "model/settings.h"

#include <algorithm>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t signature = 0x50000014;

// Writes the lowest byte first: 0x7FFFFFF0 becomes F0 FF FF 7F. The four bytes from the offset on
// must already exist, as nothing is appended.
void putU32At(Bytes& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = std::uint8_t(value >> (8 * i));
    }
}

// The intact file from which the damaged ones are made. Pictures are numbered from 1, and their
// 4-byte addresses start at offset 6, so picture 1's address is at 6 and picture 2's at 10.
Bytes validFile()
{
    return sampleSprBytes(signature,
                          {encodeSamplePicture(solidPicture(0x112233)), encodeSamplePicture(solidPicture(0x445566))});
}

// The size must not exceed the valid file's length, since resize would then pad with zeros instead
// of cutting.
Bytes truncated(std::size_t size)
{
    Bytes bytes = validFile();
    bytes.resize(size);
    return bytes;
}

// Picture 2's address, replaced.
Bytes withSecondAddress(std::uint32_t address)
{
    Bytes bytes = validFile();
    putU32At(bytes, 10, address);
    return bytes;
}

// Picture 2's data size, replaced.
Bytes withSecondSize(std::uint16_t size)
{
    Bytes bytes = validFile();
    // Two of the four address bytes are enough because the sample file is far smaller than 65536
    // bytes. The data size follows three other bytes at the address, hence the offsets 3 and 4
    // below.
    const std::size_t address = bytes[10] | bytes[11] << 8;
    bytes[address + 3] = std::uint8_t(size);
    bytes[address + 4] = std::uint8_t(size >> 8);
    return bytes;
}

struct DamagedFile {
    const char* name;
    Bytes bytes;
    // What loading with every picture read at once does.
    bool memcachedLoads;
    // Compared in full after the load; empty for a file that loads.
    const char* memcachedError;
    // Whether picture 2 can be read on demand.
    bool secondReadableOnDemand;
};

std::vector<DamagedFile> damagedFiles()
{
    const Bytes valid = validFile();
    const std::size_t secondAddress = valid[10] | valid[11] << 8;
    // A cut at 10 keeps picture 1's address and loses picture 2's, and a cut at 20 leaves the
    // whole table but little of picture 1. Adding 3 to the address 0xFFFFFFFF wraps to 2 in 32
    // bits, so a bounds check made after such a sum would miss it. Address 2 takes its size from
    // header and table bytes, which still gives a block inside the file: it loads, with
    // meaningless pixels.
    return {
        {"empty file", {}, false, "Failed to read from file", false},
        {"signature only", truncated(4), false, "Failed to read from file", false},
        {"address table cut", truncated(10), false, "Failed to read from file", false},
        {"first picture cut", truncated(20), false, "Failed to read from file", false},
        {"second picture cut", truncated(secondAddress + 100), false, "Failed to read from file", false},
        {"address past the end", withSecondAddress(0x7FFFFFF0), false, "Failed to read from file", false},
        {"largest address", withSecondAddress(0xFFFFFFFF), false, "Failed to read from file", false},
        {"size past the end", withSecondSize(0xFFFF), false, "Failed to read from file", false},
        {"address of the table", withSecondAddress(2), true, "", true},
    };
}

} // namespace

class SprDamagedFileTest : public SpriteStoreTest {
protected:
    // Sets the caching mode before loading, because it decides whether the pictures are read now
    // or at their first use. Error and warnings are emptied so that the checks see this load's
    // messages and not those of an earlier one.
    bool load(const Bytes& bytes, bool memcached)
    {
        settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, memcached ? 1 : 0);
        error.clear();
        warnings.clear();
        EXPECT_TRUE(writeSampleFile(folder.file("Tibia.spr"), bytes));
        return store->loadSpr(error, warnings, folder.file("Tibia.spr"));
    }

    TempDir folder;
    std::string error;
    std::vector<std::string> warnings;
};

TEST_F(SprDamagedFileTest, EveryDamageIsReportedOrEmpty)
{
    for (const DamagedFile& file : damagedFiles()) {
        SCOPED_TRACE(file.name);
        store->clear();
        // The images must exist before a load that holds pictures in memory, since it reads just
        // the pictures that were asked for. Without these two lines the damage would go unnoticed.
        store->findOrCreateImage(1);
        store->findOrCreateImage(2);
        EXPECT_EQ(load(file.bytes, true), file.memcachedLoads);
        EXPECT_EQ(error, file.memcachedError);

        store->clear();
        const bool loaded = load(file.bytes, false);
        // On demand the load does not touch picture data, so even a file cut after its signature
        // loads; the empty one is the exception. The damage shows when picture 2 is read.
        EXPECT_EQ(loaded, !file.bytes.empty());
        if (!loaded) {
            EXPECT_EQ(error, "Failed to read from file");
            continue;
        }
        EXPECT_EQ(store->readSpriteData(2).has_value(), file.secondReadableOnDemand);
        GameSprite::NormalImage& onDemand = store->findOrCreateImage(2);
        EXPECT_EQ(onDemand.getRgbaData() != nullptr, file.secondReadableOnDemand);
    }
}

TEST_F(SprDamagedFileTest, MissingFileCannotBeOpened)
{
    EXPECT_FALSE(store->loadSpr(error, warnings, folder.file("none.spr")));
    EXPECT_EQ(error, "Failed to open file for reading");
}

TEST_F(SprDamagedFileTest, PicturesPastTheCountStayEmpty)
{
    // Pictures 3 and 40000 lie past the count of 2, which makes the 2 pictures of the warning.
    // Picture 1 is in the file and is not counted.
    store->findOrCreateImage(1);
    GameSprite::NormalImage& third = store->findOrCreateImage(3);
    GameSprite::NormalImage& far = store->findOrCreateImage(40000);
    ASSERT_TRUE(load(validFile(), true)) << error;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Tibia.spr holds 2 pictures; 2 pictures that Tibia.dat uses lie past them and stay empty");
    EXPECT_FALSE(third.getRgbaData());
    EXPECT_FALSE(far.getRgbaData());

    // On demand the address table is never read past its end either: picture
    // 3's address would lie inside picture 1's data.
    ASSERT_TRUE(load(validFile(), false)) << error;
    EXPECT_TRUE(store->readSpriteData(1).has_value());
    // Two addresses of 4 bytes from offset 6 end the table at 14, which is where an address for
    // picture 3 would be looked up.
    EXPECT_FALSE(store->readSpriteData(3).has_value());
    EXPECT_FALSE(store->readSpriteData(40000).has_value());
}

TEST_F(SprDamagedFileTest, DamageInPicturesNoObjectUsesIsNotLookedAt)
{
    // The same bytes fail to load in the test above, where image 2 exists. Here image 1 alone was
    // created, so the bad address is not followed.
    GameSprite::NormalImage& first = store->findOrCreateImage(1);
    ASSERT_TRUE(load(withSecondAddress(0x7FFFFFF0), true)) << error;
    EXPECT_TRUE(first.getRgbaData());
}

TEST_F(SprDamagedFileTest, AnAddressOfZeroIsAnEmptyPicture)
{
    // Clients give empty pictures the address 0, where the header lies.
    const Bytes bytes = withSecondAddress(0);
    for (bool memcached : {true, false}) {
        SCOPED_TRACE(memcached);
        store->clear();
        store->findOrCreateImage(1);
        GameSprite::NormalImage& second = store->findOrCreateImage(2);
        ASSERT_TRUE(load(bytes, memcached)) << error;
        // Held in memory an empty picture has no pixels; read on demand, only
        // transparent ones.
        const PixelBuffer rgba = second.getRgbaData();
        // Accepts both forms of an empty picture: no buffer at all, or one in which every byte,
        // alpha included, is 0.
        EXPECT_TRUE(!rgba || std::all_of(rgba.get(), rgba.get() + RGBA_BUFFER_SIZE, [](std::uint8_t byte) {
            return byte == 0;
        }));
        // The empty neighbour must not disturb picture 1.
        EXPECT_NE(store->findOrCreateImage(1).getRgbaData(), nullptr);
        if (!memcached) {
            // An empty picture yields a value that holds no bytes, unlike an unreadable one, which
            // yields no value.
            ASSERT_TRUE(store->readSpriteData(2).has_value());
            EXPECT_TRUE(store->readSpriteData(2)->empty());
        }
    }
}
