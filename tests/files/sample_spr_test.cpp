// The sample client's Tibia.spr holds the artwork of every picture its
// Tibia.dat lists, and the two load together.
#include "support/sprite_fixture.h"
#include "support/temp_dir.h"

#include "files/game_sprite.h"
#include "model/settings.h"
#include "sample/sample_client.h"
#include "sample/sample_dat.h"
#include "sample/sample_items.h"
#include "sample/sample_materials.h"
#include "sample/sample_pictures.h"

#include <map>
#include <regex>
#include <set>

namespace {

std::size_t countColour(const SamplePicture& picture, std::uint32_t colour)
{
    return std::size_t(std::count(picture.begin(), picture.end(), colour));
}

// The item ids that a materials or extension file names (items, borders,
// doors, look ids, replacements).
std::set<std::uint16_t> itemIdsNamedIn(const std::string& xml)
{
    // The pattern is not tied to the start of a name, so it also matches the tail of fromid and
    // toid. Of such a range only the two ends are collected, not the ids between them.
    std::set<std::uint16_t> ids;
    const std::regex attribute(R"re((?:id|item|with|server_lookid)="([0-9]+)")re");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), attribute); it != std::sregex_iterator(); ++it) {
        const int id = std::stoi((*it)[1].str());
        // Border ids are small; item ids are server ids.
        if (id > sampleServerIdOffset) {
            ids.insert(std::uint16_t(id));
        }
    }
    return ids;
}

// An image's pixels as the store decodes them.
std::vector<std::uint8_t> decodedPixels(GameSprite::NormalImage& image)
{
    // The buffer lives only until the return, so its 32 * 32 * 4 = 4096 bytes are copied into a
    // vector, which can also be compared and used as a map key.
    const PixelBuffer rgba = image.getRgbaData();
    return std::vector<std::uint8_t>(rgba.get(), rgba.get() + 32 * 32 * 4);
}

} // namespace

// The parameter is the id of the sample release to write and load.
class SampleSprTest : public SpriteStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(SampleSprTest, EveryPictureOfTheCatalogueLoads)
{
    // Set before the pictures load. Release 20 runs with the setting on, releases 1 and 3 with it
    // off, so both ways are covered.
    settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, GetParam() == 20 ? 1 : 0);
    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), GetParam()));
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(store->loadDat(error, warnings, folder.file("Tibia.dat"))) << error;
    ASSERT_TRUE(store->loadSpr(error, warnings, folder.file("Tibia.spr"))) << error;
    EXPECT_TRUE(warnings.empty());

    const SampleRelease& release = *findSampleRelease(GetParam());
    // Built again from the signature alone, to say which picture ids and artwork the loaded store
    // should hold.
    const SampleDat dat(release.datSignature);
    const bool patternZ = sampleDatHasPatternZ(release.datSignature);
    std::size_t pictures = 0;
    // A failed ASSERT leaves only this lambda, so the loops below go on with the next object. The
    // sizes are compared first because k indexes both lists.
    auto check = [&](const SampleDatRecord& record, GameSprite* sprite) {
        ASSERT_NE(sprite, nullptr) << record.object.name;
        ASSERT_EQ(sprite->images.size(), record.pictureIds.size());
        for (std::uint32_t k = 0; k < record.pictureIds.size(); ++k) {
            // Slots without artwork are neither compared nor counted.
            if (record.object.emptyPictures) {
                continue;
            }
            const SamplePicture expected = samplePicture(record.object, samplePictureSlot(record.object, k, patternZ));
            SCOPED_TRACE(::testing::Message() << record.object.name << " picture " << k);
            // Stops at the first wrong picture of an object, instead of reporting the same fault
            // for each one after it.
            ASSERT_NO_FATAL_FAILURE(expectRgba(sprite->images[k]->getRgbaData(), expected));
            ++pictures;
        }
    };
    for (std::uint16_t id = 100; id <= lastSampleItemId(); ++id) {
        check(dat.item(id), store->getGameSprite(id));
    }
    for (std::uint16_t lookType = 1; lookType <= dat.creatureCount(); ++lookType) {
        check(dat.outfit(lookType), store->getCreatureSprite(lookType));
    }
    // Agrees when the ids run from 1 without a gap and each fills one compared slot. A gap or an
    // object that stopped early lowers the count; a shared picture raises it.
    EXPECT_EQ(pictures, dat.highestPictureId());
}

INSTANTIATE_TEST_SUITE_P(Releases, SampleSprTest, ::testing::Values(1, 3, 20),
                         [](const auto& info) { return "Release" + std::to_string(info.param); });

// What the editor shows of each item of the sample client, read back through
// its own decoding of the written Tibia.dat and Tibia.spr: no two items share
// a picture, and no item the materials or the extension name shows the
// placeholder disc.
TEST_F(SpriteStoreTest, EverySampleItemHasAPictureOfItsOwn)
{
    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), 20));
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(store->loadDat(error, warnings, folder.file("Tibia.dat"))) << error;
    ASSERT_TRUE(store->loadSpr(error, warnings, folder.file("Tibia.spr"))) << error;

    // The placeholder in the store's byte order: 0x3C8C32 would become 60, 140, 50, 255, as each
    // cast keeps the low eight bits, and a transparent pixel becomes four zeros.
    std::vector<std::uint8_t> placeholder;
    for (std::uint32_t c : samplePlaceholderPicture()) {
        const bool coloured = c != samplePictureTransparent;
        placeholder.insert(placeholder.end(), {std::uint8_t(coloured ? c >> 16 : 0),
                                               std::uint8_t(coloured ? c >> 8 : 0), std::uint8_t(coloured ? c : 0),
                                               std::uint8_t(coloured ? 255 : 0)});
    }
    // The key is the whole list of an item's pictures, so two items may have some pictures in
    // common as long as one differs. The name is kept for the failure message.
    std::map<std::vector<std::vector<std::uint8_t>>, std::string> ownerOfPictures;
    std::set<std::uint16_t> placeholders;
    for (std::uint16_t id = 100; id <= lastSampleItemId(); ++id) {
        // Item ids start at 100, so id 100 is element 0 of the table.
        const SampleDatObject& object = sampleDatItems()[id - 100];
        if (object.emptyPictures) {
            continue;
        }
        GameSprite* sprite = store->getGameSprite(id);
        ASSERT_NE(sprite, nullptr) << object.name;
        std::vector<std::vector<std::uint8_t>> pictures;
        for (GameSprite::NormalImage* image : sprite->images) {
            pictures.push_back(decodedPixels(*image));
            // One placeholder among its pictures is enough to mark an item. It is noted by server
            // id, because that is what the XML files name.
            if (pictures.back() == placeholder) {
                placeholders.insert(std::uint16_t(id + sampleServerIdOffset));
            }
        }
        // emplace leaves an existing entry alone, so on a clash owner still names the earlier
        // item.
        const auto [owner, added] = ownerOfPictures.emplace(pictures, object.name);
        EXPECT_TRUE(added) << object.name << " looks like " << owner->second;
    }
    std::set<std::uint16_t> named = itemIdsNamedIn(sampleMaterialsXml());
    named.merge(itemIdsNamedIn(sampleExtensionXml()));
    // Without this, a pattern that matched nothing would leave the loop below empty and the test
    // passing.
    EXPECT_GT(named.size(), 100u);
    for (std::uint16_t serverId : named) {
        // The two bounds keep the table index in the message below within range.
        ASSERT_GE(serverId, 100 + sampleServerIdOffset);
        ASSERT_LE(serverId, lastSampleItemId() + sampleServerIdOffset);
        EXPECT_EQ(placeholders.count(serverId), 0u)
            << sampleDatItems()[serverId - sampleServerIdOffset - 100].name << " shows the placeholder";
    }
}

TEST(SamplePictures, ArtworkIsRecognisable)
{
    const SampleDatObject& grass = sampleDatItems()[sampleItemId("grass") - 100];
    const SamplePicture ground = samplePicture(grass, {});
    EXPECT_EQ(countColour(ground, samplePictureTransparent), 0u);
    // More than 700 of the 1024 pixels have the main green; the rest leaves room for shading.
    EXPECT_GT(countColour(ground, 0x3C8C32), 700u);
    // Patterns of a ground differ.
    SamplePictureSlot other;
    other.px = 1;
    EXPECT_NE(samplePicture(grass, other), ground);

    const SampleDatObject& north = sampleDatItems()[sampleItemId("grass border north") - 100];
    const SamplePicture border = samplePicture(north, {});
    // Pixel 0 is the top left corner and 31 * 32 = 992 the start of the bottom row, so the north
    // border covers the top edge and leaves the bottom clear.
    EXPECT_NE(border[0], samplePictureTransparent);
    EXPECT_EQ(border[31 * 32], samplePictureTransparent);

    // Walls fill most of their tile, so that a wall brush's icon shows the
    // wall rather than the button's black behind it.
    for (const char* wall : {"stone wall horizontal", "stone wall vertical", "stone wall corner", "stone wall pole",
                             "stone wall horizontal door", "stone wall vertical window"}) {
        const SamplePicture picture = samplePicture(sampleDatItems()[sampleItemId(wall) - 100], {});
        // Fewer than 512 of the 1024 pixels may be transparent.
        EXPECT_LT(countColour(picture, samplePictureTransparent), 32u * 32u / 2) << wall;
    }

    const SampleDatObject& citizen = sampleDatOutfits()[0];
    SamplePictureSlot templateLayer;
    // Layer 1 is the template, whose yellow, red, green and blue areas mark head, body, legs and
    // feet. Each needs more than ten pixels, or that part could hardly be seen to change colour.
    templateLayer.layer = 1;
    const SamplePicture mask = samplePicture(citizen, templateLayer);
    for (std::uint32_t colour : {0xFFFF00u, 0xFF0000u, 0x00FF00u, 0x0000FFu}) {
        EXPECT_GT(countColour(mask, colour), 10u) << std::hex << colour;
    }
}
