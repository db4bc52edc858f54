// A real client's Tibia.dat and Tibia.spr, from the folder CLIENT_REAL_DATA
// names, against a small reader of this test that follows the file formats
// by itself: every object of Tibia.dat as the sprite store holds it, and
// every picture that Tibia.dat uses as the store decodes it.
#include "support/real_data.h"
#include "support/sprite_fixture.h"

#include "files/game_sprite.h"
#include "model/settings.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// --- Tibia.dat --------------------------------------------------------------

struct ScannedObject {
    // patternZ starts at 1 because the oldest layout has no byte for it and the number of pictures
    // is a product: a 0 would leave such objects without pictures. The offsets, height and colour
    // stay 0 when no option sets them.
    uint8_t width = 0, height = 0, layers = 0, patternX = 0, patternY = 0, patternZ = 1, frames = 0;
    uint16_t drawOffsetX = 0, drawOffsetY = 0, drawHeight = 0, minimapColour = 0;
    std::vector<uint16_t> pictureIds;
};

// itemCount is the last item id, not a number of items, and the creatures follow on from it. With
// 200 and 50 the objects are 100 to 250, which makes 151 of them, and objects[0] is id 100.
struct ScannedDat {
    uint16_t itemCount = 0, creatureCount = 0;
    std::vector<ScannedObject> objects; // ids 100 onwards
};

// What follows an option byte, and what it means to the editor.
enum class Option { unknown, none, skip2, skip4, offset, height, minimap };

// The option bytes of the four record layouts, by the file's signature.
std::array<Option, 256> optionsOf(uint32_t signature)
{
    std::array<Option, 256> table;
    // A byte that no layout names stays unknown and stops the scan, since its length cannot be
    // known.
    table.fill(Option::unknown);
    auto set = [&table](std::initializer_list<int> bytes, Option option) {
        for (int byte : bytes) {
            table[byte] = option;
        }
    };
    // Marks a whole stretch as options without data. The calls to set have to come after it,
    // because they replace single entries of that stretch.
    auto range = [&table](int from, int to) {
        for (int byte = from; byte <= to; ++byte) {
            table[byte] = Option::none;
        }
    };
    // The highest signatures are tested first; the next condition would be true for them as well.
    if (signature >= 0x4C2C7993) {
        range(0x00, 0x1F);
        set({0x00, 0x08, 0x09, 0x1D}, Option::skip2);
        set({0x15}, Option::skip4);
        set({0x18}, Option::offset);
        set({0x19}, Option::height);
        set({0x1C}, Option::minimap);
    } else if (signature > 0x439D5A33) {
        // Much like the layout above but with one more option, which moves many of the others up
        // by one: the offset goes from 0x18 to 0x19 and the minimap colour from 0x1C to 0x1D.
        range(0x00, 0x20);
        set({0x00, 0x09, 0x0A, 0x1E}, Option::skip2);
        set({0x16}, Option::skip4);
        set({0x19}, Option::offset);
        set({0x1A}, Option::height);
        set({0x1D}, Option::minimap);
    } else if (signature == 0x439D5A33) {
        // This layout has no entry for offset or height, so both stay 0. Two bytes give a minimap
        // colour; if an object has both, the later one counts.
        range(0x00, 0x1E);
        set({0x00, 0x08, 0x09, 0x19, 0x1D}, Option::skip2);
        set({0x15, 0x18}, Option::skip4);
        set({0x16, 0x1C}, Option::minimap);
    } else {
        range(0x00, 0x1D);
        // Takes one byte out of the stretch just marked, so a file that uses it is refused.
        // Offset, height and minimap colour have no entry in this layout and stay 0.
        table[0x15] = Option::unknown;
        set({0x00, 0x07, 0x08, 0x13, 0x16, 0x1D}, Option::skip2);
        set({0x10}, Option::skip4);
    }
    return table;
}

// Reads the file once from front to back. The methods share position_, so a field that is skipped
// wrongly shifts everything after it; an object therefore serves for one scan only.
class DatScan {
public:
    explicit DatScan(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Throws at the first thing the file does not hold as the format says.
    ScannedDat scan()
    {
        const uint32_t signature = u32();
        ScannedDat dat;
        dat.itemCount = u16();
        dat.creatureCount = u16();
        // Two more counts that the test does not compare. They still have to be read, or the first
        // object would begin four bytes too early.
        u16();
        u16();
        const std::array<Option, 256> options = optionsOf(signature);
        // True for three of the four layouts; objects of the oldest keep the default of 1.
        const bool withPatternZ = signature >= 0x439D5A33;
        // The two 16-bit counts are added as int, so a sum above 65535 does not wrap.
        for (int id = 100; id <= dat.itemCount + dat.creatureCount; ++id) {
            dat.objects.push_back(object(options, withPatternZ, id));
        }
        return dat;
    }

private:
    // An object is a list of options, then its dimensions, then one picture id for each
    // combination of them.
    ScannedObject object(const std::array<Option, 256>& options, bool withPatternZ, int id)
    {
        ScannedObject object;
        // 0xFF ends the list and is never looked up in the table.
        for (uint8_t byte = u8(); byte != 0xFF; byte = u8()) {
            switch (options[byte]) {
            case Option::unknown:
                throw std::runtime_error("object " + std::to_string(id) + ": unknown option " + std::to_string(byte));
            case Option::none:
                break;
            case Option::skip2:
                u16();
                break;
            case Option::skip4:
                u16();
                u16();
                break;
            case Option::offset:
                object.drawOffsetX = u16();
                object.drawOffsetY = u16();
                break;
            case Option::height:
                object.drawHeight = u16();
                break;
            case Option::minimap:
                object.minimapColour = u16();
                break;
            }
        }
        object.width = u8();
        object.height = u8();
        // Only objects larger than one tile have this extra byte. It is read over, not kept;
        // reading it for a 1 x 1 object would take the layers for it.
        if (object.width > 1 || object.height > 1) {
            u8();
        }
        object.layers = u8();
        object.patternX = u8();
        object.patternY = u8();
        if (withPatternZ) {
            object.patternZ = u8();
        }
        object.frames = u8();
        // Starting with size_t makes the whole product a size_t; seven factors of up to 255 would
        // not fit an int. If any factor is 0, no ids follow.
        const size_t count = size_t{object.width} * object.height * object.layers * object.patternX *
                             object.patternY * object.patternZ * object.frames;
        for (size_t k = 0; k < count; ++k) {
            object.pictureIds.push_back(u16());
        }
        return object;
    }

    // The other readers go through this one, so a file that ends early is noticed here, whatever
    // was being read.
    uint8_t u8()
    {
        if (position_ >= bytes_.size()) {
            throw std::runtime_error("Tibia.dat ends at byte " + std::to_string(position_));
        }
        return bytes_[position_++];
    }
    uint16_t u16()
    {
        // The low byte gets a statement of its own because the order in which the two sides of |
        // are evaluated is not fixed. The bytes 0x34 0x12 give 0x1234.
        const uint8_t low = u8();
        return uint16_t(low | u8() << 8);
    }
    uint32_t u32()
    {
        const uint16_t low = u16();
        // Widened before the shift: a 16-bit value would become an int, and a high half of 0x8000
        // or more does not fit there.
        return low | uint32_t{u16()} << 16;
    }

    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// --- Tibia.spr --------------------------------------------------------------

// The picture's 32 x 32 RGBA pixels (transparent where no run paints), or
// none for an empty picture; throws when its runs paint past the picture.
std::optional<std::vector<uint8_t>> decodePicture(const std::vector<uint8_t>& spr, uint16_t pictureId)
{
    auto u16At = [&spr](size_t at) {
        if (at + 2 > spr.size()) {
            throw std::runtime_error("Tibia.spr ends at byte " + std::to_string(at));
        }
        return uint16_t(spr[at] | spr[at + 1] << 8);
    };
    // The address table follows a header of 6 bytes, has 4 bytes per picture and starts with
    // picture 1: picture 1 is at 6, picture 3 at 14. Id 0 has no entry, so callers must not pass
    // it.
    const size_t entry = 6 + 4 * (size_t{pictureId} - 1);
    const uint32_t address = u16At(entry) | uint32_t{u16At(entry + 2)} << 16;
    // Two ways to be empty: no address at all, or, further down, an address whose data has size 0.
    if (address == 0) {
        return std::nullopt;
    }
    // Three bytes stand before the size, which puts the first run at address + 5.
    const size_t size = u16At(address + 3);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> rgba(32 * 32 * 4, 0);
    size_t pixel = 0;
    // The data may end right after a transparent count.
    for (size_t at = address + 5, end = address + 5 + size; at + 2 < end;) {
        // A run is a transparent count, a coloured count and 3 bytes for each coloured pixel.
        // Pixels are counted across row ends: 30 transparent and 4 coloured ones paint pixels 30
        // to 33, the last two of them in the second row.
        pixel += u16At(at);
        const size_t coloured = u16At(at + 2);
        at += 4;
        // Checked before anything is copied, both against the 1024 pixels of the picture and
        // against the end of its data.
        if (pixel + coloured > 32 * 32 || at + 3 * coloured > end) {
            throw std::runtime_error("picture " + std::to_string(pictureId) + " paints past its end");
        }
        for (size_t k = 0; k < coloured; ++k, ++pixel, at += 3) {
            std::memcpy(&rgba[pixel * 4], &spr[at], 3);
            // The file holds only red, green and blue, so a painted pixel is made opaque here.
            rgba[pixel * 4 + 3] = 0xFF;
        }
    }
    return rgba;
}

// Scans Tibia.dat with this file's own reader and loads it into the store, so that a test can
// compare the two. Without the environment variable its tests are skipped, not failed.
class ClientRealData : public SpriteStoreTest {
protected:
    void SetUp() override
    {
        folder_ = clientRealDataFolder();
        if (folder_.empty()) {
            GTEST_SKIP() << "CLIENT_REAL_DATA names no client folder";
        }
        ASSERT_TRUE(std::filesystem::exists(folder_ / "Tibia.dat")) << folder_;
        // Scanned before the store sees the file: if the reader does not understand it, the test
        // ends here and no comparison is made against half a scan.
        ASSERT_NO_THROW(dat_ = DatScan(readFileBytes(folder_ / "Tibia.dat")).scan());
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(store->loadDat(error, warnings, (folder_ / "Tibia.dat").string())) << error;
    }

    std::filesystem::path folder_;
    ScannedDat dat_;
};

} // namespace

// Walks the scanned objects in order and compares each field with the sprite the store keeps under
// the same id.
TEST_F(ClientRealData, EveryObjectOfTibiaDatIsAsItsBytesSay)
{
    EXPECT_EQ(store->getItemCount(), dat_.itemCount);
    EXPECT_EQ(store->getCreatureCount(), dat_.creatureCount);
    for (size_t index = 0; index < dat_.objects.size(); ++index) {
        const int id = int(index) + 100;
        const ScannedObject& expected = dat_.objects[index];
        const GameSprite* sprite = store->getGameSprite(id);
        // Has to end the test on failure, as the lines below use the pointer.
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_EQ(sprite->clientId, id);
        EXPECT_EQ(sprite->width, expected.width) << id;
        EXPECT_EQ(sprite->height, expected.height) << id;
        EXPECT_EQ(sprite->layers, expected.layers) << id;
        EXPECT_EQ(sprite->patternX, expected.patternX) << id;
        EXPECT_EQ(sprite->patternY, expected.patternY) << id;
        EXPECT_EQ(sprite->patternZ, expected.patternZ) << id;
        EXPECT_EQ(sprite->frames, expected.frames) << id;
        EXPECT_EQ(sprite->pictureCount, expected.pictureIds.size()) << id;
        EXPECT_EQ(sprite->getDrawOffset(), std::make_pair(expected.drawOffsetX, expected.drawOffsetY)) << id;
        EXPECT_EQ(sprite->getDrawHeight(), expected.drawHeight) << id;
        EXPECT_EQ(sprite->minimapColour, expected.minimapColour) << id;
        // The lengths must agree before the loop indexes images by the scanned count.
        ASSERT_EQ(sprite->images.size(), expected.pictureIds.size()) << id;
        for (size_t k = 0; k < expected.pictureIds.size(); ++k) {
            // Stops at the first difference: one id read too many or too few would shift the rest
            // and flood the output.
            ASSERT_EQ(sprite->images[k]->pictureId(), expected.pictureIds[k]) << id << " picture " << k;
        }
    }
}

// Compares pixel by pixel, but only for pictures that objects of Tibia.dat refer to, since those
// are the images loadDat left in the store.
TEST_F(ClientRealData, EveryPictureThatTibiaDatUsesDecodes)
{
    const std::filesystem::path sprFile = folder_ / "Tibia.spr";
    if (!std::filesystem::exists(sprFile)) {
        // Skips this test alone; the comparison of Tibia.dat does not need the sprite file.
        GTEST_SKIP() << "no Tibia.spr in " << folder_;
    }
    const std::vector<uint8_t> spr = readFileBytes(sprFile);
    ASSERT_GE(spr.size(), 6u);
    // The number of pictures is in bytes 4 and 5, low byte first, right after the signature.
    const uint16_t pictureCount = uint16_t(spr[4] | spr[5] << 8);
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "held in memory" : "read on demand");
        // Set before loadSpr, so that the file is loaded under the setting the turn is about.
        settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, inMemory);
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(store->loadSpr(error, warnings, sprFile.string())) << error;
        size_t decoded = 0;
        for (const auto& [pictureId, image] : store->images()) {
            // Neither 0 nor an id above the count has an entry in the address table, so there is
            // nothing to decode for them.
            if (pictureId == 0 || pictureId > pictureCount) {
                continue;
            }
            std::optional<std::vector<uint8_t>> expected;
            // A picture that this reader itself cannot decode ends the test instead of passing
            // unnoticed.
            ASSERT_NO_THROW(expected = decodePicture(spr, pictureId));
            const PixelBuffer rgba = image->getRgbaData();
            if (!expected) {
                // An empty picture has no pixels, or only transparent ones.
                EXPECT_TRUE(!rgba || std::all_of(rgba.get(), rgba.get() + RGBA_BUFFER_SIZE,
                                                 [](uint8_t byte) { return byte == 0; }))
                    << pictureId;
                continue;
            }
            ASSERT_NE(rgba, nullptr) << pictureId;
            // Covers the full 32 x 32 x 4 = 4096 bytes, so transparent pixels have to be zero in
            // the store's picture too.
            EXPECT_EQ(std::memcmp(rgba.get(), expected->data(), expected->size()), 0) << pictureId;
            ++decoded;
        }
        // Without this, a run in which each picture was skipped or empty would pass without having
        // compared anything.
        EXPECT_GT(decoded, 0u);
    }
}
