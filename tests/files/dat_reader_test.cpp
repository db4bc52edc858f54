/*
 * Checks how Tibia.dat bytes become sprites in a SpriteStore, with the signature at the start of
 * the file choosing the layout. Whole files come from the sample writer, which also supplies the
 * expected contents, while DatBytes builds small files by hand for special records. The fixture
 * passes the bytes to DatReader together with a store, an error text and a list of warnings, and
 * the tests then look objects up by id. The later tests feed cut or contradictory files and expect
 * a failure with an exact reason.
 */
#include "files/dat_reader.h"
#include "files/game_sprite.h"
#include "files/normal_image.h"
#include "files/sprite_store.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "sample/sample_client.h"
#include "sample/sample_dat.h"
#include "support/real_data.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

constexpr uint32_t newest = 0x4C2C7993;
constexpr uint32_t middle = 0x4B000013;
// The lowest signature whose objects carry a pattern z byte: the tests read transitional - 1
// without it.
constexpr uint32_t transitional = 0x439D5A33;
constexpr uint32_t oldest = 0x41000001;

// Hand-made Tibia.dat bytes, for records the sample catalogue does not hold.
class DatBytes {
public:
    // Writes the 12-byte header: the signature and four 16-bit counts, the last two zero. The item
    // count is really the highest item id, and records start at 100, so DatBytes(newest, 101, 0)
    // announces two records.
    DatBytes(uint32_t signature, uint16_t itemCount, uint16_t creatureCount)
    {
        u32(signature);
        u16(itemCount);
        u16(creatureCount);
        u16(0);
        u16(0);
    }
    // Returns the object itself so that calls can be chained in the order of the file.
    DatBytes& bytes(std::initializer_list<uint8_t> values)
    {
        data.insert(data.end(), values);
        return *this;
    }
    DatBytes& u16(uint16_t value) { return bytes({uint8_t(value), uint8_t(value >> 8)}); }
    // The low half goes first, which together with u16 gives little-endian order: 0x4C2C7993
    // becomes 93 79 2C 4C.
    DatBytes& u32(uint32_t value) { return u16(uint16_t(value)).u16(uint16_t(value >> 16)); }
    // A 1 x 1 object of one picture, after the option bytes (0xFF included).
    DatBytes& plainLayout(bool patternZ, uint16_t pictureId)
    {
        // Width, height, layers, pattern x and pattern y. No exact size follows the height,
        // because that byte exists for objects larger than 1 x 1.
        bytes({1, 1, 1, 1, 1});
        if (patternZ) {
            // The caller must pass the flag that fits the signature. With the wrong one, the bytes
            // that follow shift by one and the picture id is misread.
            bytes({1});
        }
        // One frame, which makes the product of the dimensions 1, so exactly one picture id
        // belongs to the record.
        return bytes({1}).u16(pictureId);
    }

    std::vector<uint8_t> data;
};

// Keeps the order of the sprite's image list, so a comparison also catches pictures that were read
// in the wrong order.
std::vector<uint16_t> pictureIdsOf(const GameSprite& sprite)
{
    std::vector<uint16_t> ids;
    for (const GameSprite::NormalImage* image : sprite.images) {
        ids.push_back(image->pictureId());
    }
    return ids;
}

class DatReaderTest : public ::testing::Test {
protected:
    void SetUp() override { settings().reset(); }
    void TearDown() override { settings().reset(); }

    // Several reads in one test share the store and the warnings. Objects of a later file must
    // replace those with the same id, while warnings pile up.
    bool read(const std::vector<uint8_t>& bytes)
    {
        return DatReader(store_, error_, warnings_).readBytes(bytes.data(), bytes.size());
    }
    const GameSprite& sprite(int id)
    {
        const GameSprite* found = store_.getGameSprite(id);
        if (!found) {
            // Throwing ends the test with a message that names the id, where using a null pointer
            // would bring down the whole run.
            throw std::runtime_error("no sprite " + std::to_string(id));
        }
        return *found;
    }
    // Every object of a sample file holds what the writer put into it.
    void expectSampleContents(const SampleDat& dat)
    {
        // A failed assertion here leaves this helper but not the test that called it, so the
        // statements after the call still run.
        ASSERT_EQ(store_.getItemCount(), dat.itemCount());
        ASSERT_EQ(store_.getCreatureCount(), dat.creatureCount());
        // Items and creatures share one run of ids, creatures following directly after the last
        // item. With 11703 items, outfit 3 has the id 11706.
        for (int id = 100; id <= dat.itemCount() + dat.creatureCount(); ++id) {
            const SampleDatRecord record =
                id <= dat.itemCount() ? dat.item(uint16_t(id)) : dat.outfit(uint16_t(id - dat.itemCount()));
            const GameSprite& found = sprite(id);
            SCOPED_TRACE(record.object.name);
            EXPECT_EQ(found.clientId, id);
            EXPECT_EQ(found.width, record.object.width);
            EXPECT_EQ(found.height, record.object.height);
            EXPECT_EQ(found.layers, record.object.layers);
            EXPECT_EQ(found.patternX, record.object.patternX);
            EXPECT_EQ(found.patternY, record.object.patternY);
            // Pattern z is left out of this comparison; the layout test checks it on the big tree
            // and the pillar.
            EXPECT_EQ(found.frames, record.object.frames);
            EXPECT_EQ(found.pictureCount, record.pictureCount);
            EXPECT_EQ(pictureIdsOf(found), record.pictureIds);
        }
    }

    SpriteStore store_;
    // The reader appends to this text, so anything already in it stays in front of a new reason.
    std::string error_;
    std::vector<std::string> warnings_;
};

// The flags tell which values a layout can deliver. Where one is missing, the sprite must show a
// neutral value: pattern z 1, minimap colour 0, draw height 0 or offset (0, 0).
struct LayoutCase {
    const char* release;
    uint32_t signature;
    bool hasPatternZ;
    bool hasMinimapColour;
    bool hasOffsetAndHeight;
};

class DatReaderLayoutTest : public DatReaderTest, public ::testing::WithParamInterface<LayoutCase> {};

} // namespace

// Runs once per layout with the same catalogue, so differences between the runs come from what the
// layout can express.
TEST_P(DatReaderLayoutTest, ReadsTheSampleClientOfEachLayout)
{
    const LayoutCase& layout = GetParam();
    // Keeps the constants of this file in step with the sample releases, so a case cannot quietly
    // test another layout than its name says.
    ASSERT_EQ(findSampleRelease(layout.release)->datSignature, layout.signature);
    const SampleDat dat(layout.signature);
    ASSERT_TRUE(read(dat.bytes())) << error_;
    EXPECT_EQ(error_, "");
    EXPECT_TRUE(warnings_.empty());
    expectSampleContents(dat);

    // The three outfits come after the last item, so this is the highest id in use. The next id,
    // and 99 below the first record, must both give null.
    const int lastCreature = lastSampleItemId() + 3;
    EXPECT_EQ(store_.getItemCount(), lastSampleItemId());
    EXPECT_EQ(store_.getCreatureCount(), 3);
    EXPECT_NE(store_.getGameSprite(lastCreature), nullptr);
    EXPECT_EQ(store_.getGameSprite(lastCreature + 1), nullptr);
    EXPECT_EQ(store_.getGameSprite(99), nullptr);

    const GameSprite& grass = sprite(100);
    EXPECT_EQ(grass.patternX, 2);
    EXPECT_EQ(grass.patternY, 2);
    EXPECT_EQ(pictureIdsOf(grass), (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(grass.getMinimapColour(), layout.hasMinimapColour ? 24 : 0);

    const GameSprite& tree = sprite(sampleItemId("big tree"));
    EXPECT_EQ(tree.width, 2);
    EXPECT_EQ(tree.height, 2);
    EXPECT_EQ(tree.layers, 1);
    EXPECT_EQ(tree.patternZ, 1);
    EXPECT_EQ(tree.frames, 1);
    EXPECT_EQ(tree.pictureCount, 4u);
    // 2 wide by 2 high with one layer, pattern and frame makes four pictures, listed in file
    // order.
    EXPECT_EQ(pictureIdsOf(tree), (std::vector<uint16_t>{51, 52, 53, 54}));
    EXPECT_EQ(tree.getMinimapColour(), layout.hasMinimapColour ? 12 : 0);

    EXPECT_EQ(sprite(sampleItemId("torch")).frames, 3);
    EXPECT_EQ(sprite(sampleItemId("pillar")).patternZ, layout.hasPatternZ ? 2 : 1);
    EXPECT_EQ(sprite(sampleItemId("long table")).width, 2);
    EXPECT_EQ(sprite(sampleItemId("tall lamp")).height, 2);
    EXPECT_EQ(sprite(sampleItemId("table")).getDrawHeight(), layout.hasOffsetAndHeight ? 8 : 0);
    using Offset = std::pair<uint16_t, uint16_t>;
    EXPECT_EQ(sprite(sampleItemId("parcel")).getDrawOffset(), layout.hasOffsetAndHeight ? Offset(8, 4) : Offset(0, 0));
    // Picture id 0 is kept as an entry and not dropped, so the list still has one image.
    EXPECT_EQ(pictureIdsOf(sprite(sampleItemId("invisible marker"))), (std::vector<uint16_t>{0}));

    const GameSprite* citizen = store_.getCreatureSprite(1);
    ASSERT_NE(citizen, nullptr);
    EXPECT_EQ(citizen->layers, 2);
    EXPECT_EQ(citizen->patternX, 4);
    EXPECT_EQ(citizen->frames, 3);
    // 2 layers x 4 patterns x 3 frames = 24, the remaining dimensions being 1.
    EXPECT_EQ(citizen->pictureCount, 24u);
    const GameSprite* giant = store_.getCreatureSprite(2);
    ASSERT_NE(giant, nullptr);
    EXPECT_EQ(giant->pictureCount, 32u);

    // One image per distinct picture id, picture 0 of the marker included.
    EXPECT_EQ(store_.images().size(), size_t{dat.highestPictureId()} + 1);
}

// The signature serves as the test name because names may hold letters and digits but no dots,
// spaces or brackets, which rules out "8.60 (old)".
INSTANTIATE_TEST_SUITE_P(DatLayouts, DatReaderLayoutTest,
                         ::testing::Values(LayoutCase{"8.60", newest, true, true, true},
                                           LayoutCase{"8.60 (old)", middle, true, true, true},
                                           LayoutCase{"8.00", 0x44000007, true, true, true},
                                           LayoutCase{"7.60", transitional, true, true, false},
                                           LayoutCase{"7.40", oldest, false, false, false}),
                         [](const auto& info) { return "Signature" + std::to_string(info.param.signature); });

// Goes through a file on disk instead of a byte buffer. Release 20 is 8.60, so the contents are
// compared with the newest layout, and a success must leave the error text as it was.
TEST_F(DatReaderTest, LoadsTheSampleClientFileThroughTheStore)
{
    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), 20));
    error_ = "kept: ";
    ASSERT_TRUE(store_.loadDat(error_, warnings_, folder.file("Tibia.dat")));
    EXPECT_EQ(error_, "kept: ");
    expectSampleContents(SampleDat(newest));
}

TEST_F(DatReaderTest, ItemsPastTheCatalogueShareItsPictures)
{
    // The second argument raises the highest item id beyond the catalogue. The extra items reuse
    // its pictures, so the number of images must not grow with them.
    const SampleDat dat(newest, 11703);
    ASSERT_TRUE(read(dat.bytes())) << error_;
    EXPECT_EQ(store_.getItemCount(), 11703);
    expectSampleContents(dat);
    const GameSprite& filler = sprite(5000);
    ASSERT_EQ(filler.images.size(), 1u);
    // Compares pointers: the filler must refer to the image object the store already holds for
    // that id, not to an equal copy.
    EXPECT_EQ(filler.images[0], store_.findImage(filler.images[0]->pictureId()));
    EXPECT_EQ(store_.images().size(), size_t{dat.highestPictureId()} + 1);
    EXPECT_EQ(store_.getCreatureSprite(3)->clientId, 11706);
}

// Needs real item data and is skipped where there is none. It checks that a sample client can be
// stretched until it has an object for the client id of each existing item type.
TEST_F(DatReaderTest, ASampleClientCoversTheClientIdsOfRealItems)
{
    const std::optional<RealData> data = findRealData();
    if (!data) {
        GTEST_SKIP() << noRealDataReason();
    }
    ItemTypeTable types;
    std::string otbError;
    std::vector<std::string> otbWarnings;
    ASSERT_TRUE(loadRealItemTypes(*data, types, otbError, otbWarnings)) << otbError;
    const uint16_t highestClientId = highestClientIdOf(types);
    // If the real ids ended within the catalogue, nothing would be stretched and the rest would
    // prove little.
    ASSERT_GT(highestClientId, lastSampleItemId());

    TempDir folder;
    ASSERT_TRUE(writeSampleClient(folder.path().string(), 20, highestClientId));
    ASSERT_TRUE(store_.loadDat(error_, warnings_, folder.file("Tibia.dat"))) << error_;
    EXPECT_EQ(store_.getItemCount(), highestClientId);
    for (uint16_t id = 0; id < types.size(); ++id) {
        const uint16_t clientId = types.getItemType(id).clientId;
        // Ids below 100 have no record in the file, so item types that refer to them are left out.
        if (types.typeExists(id) && clientId >= 100) {
            EXPECT_NE(store_.getGameSprite(clientId), nullptr) << clientId;
        }
    }
}

// The reason has to name the full path and go after the text that was already there.
TEST_F(DatReaderTest, AMissingFileIsReportedWithItsPath)
{
    TempDir folder;
    error_ = "Earlier. ";
    EXPECT_FALSE(store_.loadDat(error_, warnings_, folder.file("Tibia.dat")));
    EXPECT_EQ(error_, "Earlier. Failed to open " + folder.file("Tibia.dat") +
                          " for reading\nThe error reported was:Could not open file");
}

// 0 items and 99 creatures reach id 99 at most, below the first record at 100. The header alone is
// then a complete file, and the creature count is still reported.
TEST_F(DatReaderTest, FewerThanOneHundredObjectsMeanNoRecords)
{
    EXPECT_TRUE(read(DatBytes(newest, 0, 99).data));
    EXPECT_EQ(store_.getCreatureCount(), 99);
    EXPECT_EQ(store_.getGameSprite(99), nullptr);
    EXPECT_EQ(store_.getGameSprite(100), nullptr);
}

TEST_F(DatReaderTest, PatternZIsReadFromItsFirstLayoutOn)
{
    // width, height, layers, pattern x, pattern y, [pattern z,] frames
    DatBytes withZ(transitional, 100, 0);
    // The 3 stands in the place of pattern z and the 1 after it is the frame count, giving three
    // pictures.
    withZ.bytes({0xFF, 1, 1, 1, 1, 1, 3, 1}).u16(7).u16(8).u16(9);
    ASSERT_TRUE(read(withZ.data)) << error_;
    EXPECT_EQ(sprite(100).patternZ, 3);
    EXPECT_EQ(pictureIdsOf(sprite(100)), (std::vector<uint16_t>{7, 8, 9}));

    // One below the limit, the z byte does not exist, so the same 3 is now the frame count. Both
    // files hold three pictures, so the dimensions have to be checked to tell them apart.
    DatBytes withoutZ(transitional - 1, 100, 0);
    withoutZ.bytes({0xFF, 1, 1, 1, 1, 1, 3}).u16(7).u16(8).u16(9);
    ASSERT_TRUE(read(withoutZ.data)) << error_;
    EXPECT_EQ(sprite(100).patternZ, 1);
    EXPECT_EQ(sprite(100).frames, 3);
}

TEST_F(DatReaderTest, SkipsTheExactSizeOfLargerObjects)
{
    DatBytes bytes(newest, 101, 0);
    // The 64 is the exact size, present because the width is above 1. If it were not skipped, it
    // would be taken for the number of layers.
    bytes.bytes({0xFF, 2, 1, 64, 1, 1, 1, 1, 1}).u16(5).u16(6);
    // Here the height alone is above 1, which must bring in the size byte just the same.
    bytes.bytes({0xFF, 1, 2, 64, 1, 1, 1, 1, 1}).u16(7).u16(8);
    ASSERT_TRUE(read(bytes.data)) << error_;
    EXPECT_EQ(pictureIdsOf(sprite(100)), (std::vector<uint16_t>{5, 6}));
    EXPECT_EQ(pictureIdsOf(sprite(101)), (std::vector<uint16_t>{7, 8}));
}

TEST_F(DatReaderTest, OptionBytesFollowTheirLayout)
{
    // 0x15 carries four bytes in the newest layout; 0x1C is the minimap colour.
    DatBytes newestFile(newest, 100, 0);
    // The four data bytes are FF 1C FF FF. A reader that skipped fewer would take an FF for the
    // end of the options and miss the colour behind it.
    newestFile.bytes({0x15}).u16(0x1CFF).u16(0xFFFF).bytes({0x1C}).u16(0x0123).bytes({0xFF});
    ASSERT_TRUE(read(newestFile.plainLayout(true, 1).data)) << error_;
    EXPECT_EQ(sprite(100).minimapColour, 0x0123);
    // The getter gives the low byte of the stored value: 0x0123 becomes 0x23.
    EXPECT_EQ(sprite(100).getMinimapColour(), 0x23);

    // Both minimap bytes of the transitional layout count; the later wins.
    DatBytes transitionalFile(transitional, 101, 0);
    // The colour is stored under 0x16 and again under 0x1C. The next object swaps them, which
    // shows that position decides and not the option number.
    transitionalFile.bytes({0x16}).u16(40).bytes({0x1C}).u16(50).bytes({0xFF}).plainLayout(true, 1);
    transitionalFile.bytes({0x1C}).u16(50).bytes({0x16}).u16(40).bytes({0xFF}).plainLayout(true, 1);
    ASSERT_TRUE(read(transitionalFile.data)) << error_;
    EXPECT_EQ(sprite(100).minimapColour, 50);
    EXPECT_EQ(sprite(101).minimapColour, 40);

    // The middle layout numbers offset, elevation and minimap one higher.
    DatBytes middleFile(middle, 100, 0);
    // 0x20 is a known option without data in this layout, whereas the newest one rejects it.
    middleFile.bytes({0x20, 0x19}).u16(3).u16(5).bytes({0x1A}).u16(16).bytes({0x1D}).u16(77).bytes({0xFF});
    ASSERT_TRUE(read(middleFile.plainLayout(true, 1).data)) << error_;
    EXPECT_EQ(sprite(100).getDrawOffset(), (std::pair<uint16_t, uint16_t>(3, 5)));
    EXPECT_EQ(sprite(100).getDrawHeight(), 16);
    EXPECT_EQ(sprite(100).minimapColour, 77);
    // The list has been shared by all three reads, so this covers each of them.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(DatReaderTest, OldLayoutsWarnAboutUnknownOptionBytesAndReadOn)
{
    DatBytes bytes(oldest, 101, 0);
    // The previous option starts out as 255, which is why the first warning says "after '255'".
    // 0x01 is known and gives no warning, but it becomes the previous byte for 0x15, which is 21.
    bytes.bytes({0x40, 0x01, 0x15, 0xFF}).plainLayout(false, 9);
    // 0x10 is known here and carries two 16-bit values, so this object adds no third warning.
    bytes.bytes({0x10}).u16(1).u16(2).bytes({0xFF}).plainLayout(false, 10);
    ASSERT_TRUE(read(bytes.data)) << error_;
    EXPECT_EQ(warnings_, (std::vector<std::string>{"Tibia.dat: Unknown optbyte '64' after '255'",
                                                   "Tibia.dat: Unknown optbyte '21' after '1'"}));
    EXPECT_EQ(pictureIdsOf(sprite(100)), (std::vector<uint16_t>{9}));
    EXPECT_EQ(pictureIdsOf(sprite(101)), (std::vector<uint16_t>{10}));
}

TEST_F(DatReaderTest, ARunOfUnknownOptionBytesGivesOneWarningWithItsCount)
{
    constexpr size_t run = 300000;
    DatBytes bytes(oldest, 100, 0);
    // The first 0x40 follows the starting value 255 and gets its own warning. The 300000 after it
    // all follow another 0x40, so they share a single warning with a count.
    bytes.bytes({0x40});
    bytes.data.insert(bytes.data.end(), run, 0x40);
    bytes.bytes({0xFF}).plainLayout(false, 9);
    ASSERT_TRUE(read(bytes.data)) << error_;
    EXPECT_EQ(warnings_, (std::vector<std::string>{"Tibia.dat: Unknown optbyte '64' after '255'",
                                                   "Tibia.dat: Unknown optbyte '64' after '64' (" +
                                                       std::to_string(run) + " times)"}));
    EXPECT_EQ(pictureIdsOf(sprite(100)), (std::vector<uint16_t>{9}));
}

TEST_F(DatReaderTest, NewLayoutsStopAtAnUnknownOptionByte)
{
    // Each layout is given the first number beyond its own: 0x20 for the newest and 0x21 for the
    // middle one, where the numbers are shifted by one.
    for (const auto& [signature, unknown] : {std::pair{newest, uint8_t(0x20)}, std::pair{middle, uint8_t(0x21)}}) {
        SpriteStore store;
        std::string error = "as it was";
        std::vector<std::string> warnings;
        DatBytes bytes(signature, 101, 0);
        // Object 100 is complete. Object 101 has the known option 0x02 before the unknown byte, so
        // the warning must say "after '2'".
        bytes.bytes({0xFF}).plainLayout(true, 3).bytes({0x02, unknown, 0xFF}).plainLayout(true, 4);
        EXPECT_FALSE(DatReader(store, error, warnings).readBytes(bytes.data.data(), bytes.data.size()));
        EXPECT_EQ(error, "as it wasTibia.dat: the unknown option byte " + std::to_string(unknown) +
                             " of object 101 ends the reading");
        EXPECT_EQ(warnings, (std::vector<std::string>{"Tibia.dat: Unknown optbyte '" + std::to_string(unknown) +
                                                      "' after '2'"}));
        // The object read before the failure stays in the store; a failed read does not empty it.
        EXPECT_NE(store.getGameSprite(100), nullptr);
    }
}

TEST_F(DatReaderTest, TwoObjectsWithOnePictureShareItsImage)
{
    DatBytes bytes(newest, 101, 0);
    bytes.bytes({0xFF}).plainLayout(true, 42).bytes({0xFF}).plainLayout(true, 42);
    ASSERT_TRUE(read(bytes.data)) << error_;
    // The same address, so the second object took over the image that the first one had created.
    EXPECT_EQ(sprite(100).images[0], sprite(101).images[0]);
    EXPECT_EQ(store_.images().size(), 1u);
}

namespace {

// One broken file with the exact reason and the number of warnings expected before the reader
// gives up.
struct DamagedFile {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string error;
    size_t warnings;
};

// The size must not exceed that of the input, since resize would then add zeros instead of
// cutting.
std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> withItemCount(std::vector<uint8_t> bytes, uint16_t itemCount)
{
    // The item count sits behind the four signature bytes, low byte first. The input needs at
    // least six bytes.
    bytes[4] = uint8_t(itemCount);
    bytes[5] = uint8_t(itemCount >> 8);
    return bytes;
}

std::vector<DamagedFile> damagedFiles()
{
    const std::vector<uint8_t> sample = SampleDat(newest).bytes();
    const std::vector<uint8_t> old = SampleDat(oldest).bytes();
    DatBytes hugeObject(newest, 100, 0);
    // Seven dimensions of 255 multiply to 255^7 = 70110209207109375, far beyond 32 bits. The count
    // must be worked out without overflow and compared with the four bytes left before any picture
    // is read.
    hugeObject.bytes({0xFF, 255, 255, 32, 255, 255, 255, 255, 255}).u16(1).u16(2);
    DatBytes endlessOptions(oldest, 100, 0);
    // The options never reach an FF. 0x40, 0x41, 0x42 and 0x43 are unknown and 0x01 is known,
    // which makes the four warnings expected below.
    endlessOptions.bytes({0x40, 0x41, 0x42, 0x01, 0x43});
    // 65535 + 3 = 65538 does not fit a 16-bit object id. The file holds one record, so the reason
    // shows that the counts are checked before the records run out.
    DatBytes manyObjects(newest, 65535, 3);
    manyObjects.bytes({0xFF}).plainLayout(true, 1);
    // The last outfit's id, and the id after it.
    const std::string lastObject = std::to_string(lastSampleItemId() + 3);
    // Raising the item count to 4000 adds no records, so the bytes run out at the first id after
    // the last outfit.
    const std::string pastLastObject = std::to_string(lastSampleItemId() + 4);
    // The header takes 12 bytes: cut to 11 it is too short, while with exactly 12 the first
    // object's options are what is missing.
    return {
        {"empty", {}, "Tibia.dat: the file is too short for its header", 0},
        {"header cut", truncated(sample, 11), "Tibia.dat: the file is too short for its header", 0},
        {"no records", truncated(sample, 12), "Tibia.dat: the file ends inside the options of object 100", 0},
        {"option data cut", truncated(sample, 14), "Tibia.dat: the file ends inside the options of object 100", 0},
        {"layout cut", truncated(sample, 21), "Tibia.dat: the file ends inside the pictures of object 100", 0},
        {"last picture cut", truncated(sample, sample.size() - 1),
         "Tibia.dat: object " + lastObject + " lists 8 pictures, more than the rest of the file holds", 0},
        {"old file cut", truncated(old, old.size() - 3),
         "Tibia.dat: object " + lastObject + " lists 8 pictures, more than the rest of the file holds", 0},
        {"more items than records", withItemCount(sample, 4000),
         "Tibia.dat: the file ends inside the options of object " + pastLastObject, 0},
        {"picture count past the end", hugeObject.data,
         "Tibia.dat: object 100 lists 70110209207109375 pictures, more than the rest of the file holds", 0},
        {"option bytes without end", endlessOptions.data,
         "Tibia.dat: the file ends inside the options of object 100", 4},
        {"ids past 65535", manyObjects.data, "Tibia.dat: 65535 items and 3 creatures need object ids above 65535", 0},
    };
}

} // namespace

TEST_F(DatReaderTest, DamagedFilesFailWithAReason)
{
    for (const DamagedFile& file : damagedFiles()) {
        SCOPED_TRACE(file.name);
        // Store, error and warnings are new for each case, because the reader adds to what it is
        // given and the comparisons are exact.
        SpriteStore store;
        std::string error;
        std::vector<std::string> warnings;
        // For the empty case the data pointer may be null, and the reader has to reject the size
        // before touching it.
        EXPECT_FALSE(DatReader(store, error, warnings).readBytes(file.bytes.data(), file.bytes.size()));
        EXPECT_EQ(error, file.error);
        EXPECT_EQ(warnings.size(), file.warnings);
    }
}

TEST_F(DatReaderTest, ADamagedFileOnDiskFailsTheSameWay)
{
    TempDir folder;
    const std::vector<uint8_t> bytes = truncated(SampleDat(newest).bytes(), 40);
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before loadDat opens the file. Binary mode keeps line-end bytes unchanged.
    std::ofstream(folder.file("Tibia.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_FALSE(store_.loadDat(error_, warnings_, folder.file("Tibia.dat")));
    // Looks for the common part of the reason, which leaves open whether the cut at 40 bytes falls
    // within options or pictures.
    EXPECT_NE(error_.find("Tibia.dat: the file ends inside"), std::string::npos) << error_;
}
