// The minimap export read back by a BMP reader of the test's own: header,
// colour table, bottom-up rows padded to four bytes.
#include "real_map_fixture.h"

#include "files/minimap_export.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "support/file_contents.h"
#include "support/real_data.h"
#include "support/scoped_item_types.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>

namespace {

// The picture as readBitmap takes it apart. The tests check it without knowing about the file's
// row order or padding.
struct Bitmap {
    uint32_t fileSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Each entry keeps the four bytes in file order: blue, green, red and a zero.
    std::array<std::array<uint8_t, 4>, 256> palette{};
    // Top row first, as the picture is seen.
    std::vector<std::vector<uint8_t>> rows;
    // Becomes false when any filler byte behind a row's pixels is not zero.
    bool paddingIsZero = true;
};

// Reads a number of up to four bytes stored lowest byte first, by starting from the last. The
// bytes 36 04 00 00 give 4 * 256 + 54 = 1078. at() throws when the file is too short.
uint32_t readLittle(const std::string& bytes, size_t at, int width)
{
    uint32_t value = 0;
    for (int index = width - 1; index >= 0; --index) {
        value = value << 8 | uint8_t(bytes.at(at + index));
    }
    return value;
}

// Reads an uncompressed 8-bit BMP, checking the fields that never vary.
Bitmap readBitmap(const std::string& bytes)
{
    Bitmap bitmap;
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    bitmap.fileSize = readLittle(bytes, 2, 4);
    EXPECT_EQ(bitmap.fileSize, bytes.size());
    EXPECT_EQ(readLittle(bytes, 6, 4), 0u);
    const uint32_t pixelOffset = readLittle(bytes, 10, 4);
    // The pixels follow the 14-byte file header, the 40-byte info header and 256 colours of 4
    // bytes: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(pixelOffset, 1078u);
    EXPECT_EQ(readLittle(bytes, 14, 4), 40u);
    bitmap.width = int32_t(readLittle(bytes, 18, 4));
    bitmap.height = int32_t(readLittle(bytes, 22, 4));
    EXPECT_EQ(readLittle(bytes, 26, 2), 1u);
    EXPECT_EQ(readLittle(bytes, 28, 2), 8u);
    // 0 means no compression, and for such a picture the format allows the image size in the next
    // field to be 0 as well.
    EXPECT_EQ(readLittle(bytes, 30, 4), 0u);
    EXPECT_EQ(readLittle(bytes, 34, 4), 0u);
    EXPECT_EQ(readLittle(bytes, 38, 4), 4000u);
    EXPECT_EQ(readLittle(bytes, 42, 4), 4000u);
    EXPECT_EQ(readLittle(bytes, 46, 4), 256u);
    EXPECT_EQ(readLittle(bytes, 50, 4), 0u);
    for (int index = 0; index < 256; ++index) {
        for (int part = 0; part < 4; ++part) {
            // The table starts behind both headers at 14 + 40 = 54, and its last byte is at 1077.
            bitmap.palette[index][part] = uint8_t(bytes.at(54 + index * 4 + part));
        }
    }
    // Rounds the width up to a multiple of four: 1 becomes 4, 5 becomes 8, and 8 stays 8.
    const size_t stride = (size_t(bitmap.width) + 3) / 4 * 4;
    EXPECT_EQ(bytes.size(), pixelOffset + stride * size_t(bitmap.height));
    bitmap.rows.resize(size_t(bitmap.height));
    for (int32_t stored = 0; stored < bitmap.height; ++stored) {
        const size_t at = pixelOffset + size_t(stored) * stride;
        // A positive height means the bottom row is stored first. With three rows, stored row 0
        // goes to rows[2].
        std::vector<uint8_t>& row = bitmap.rows[size_t(bitmap.height - 1 - stored)];
        for (size_t x = 0; x < stride; ++x) {
            const uint8_t value = uint8_t(bytes.at(at + x));
            if (x < size_t(bitmap.width)) {
                row.push_back(value);
            } else if (value != 0) {
                bitmap.paddingIsZero = false;
            }
        }
    }
    return bitmap;
}

// The colour table as the format describes it: blue, green, red, 0.
std::map<int, std::array<uint8_t, 4>> expectedColours()
{
    // Only the indexes listed here have a colour. The palette test expects four zeros for all the
    // others.
    return {{12, {0, 102, 0, 0}},     {24, {0, 204, 0, 0}},     {30, {0, 255, 0, 0}},
            {40, {204, 0, 51, 0}},    {86, {102, 102, 102, 0}}, {114, {0, 51, 163, 0}},
            {121, {51, 102, 153, 0}}, {129, {153, 153, 153, 0}}, {179, {255, 255, 204, 0}},
            {186, {0, 51, 255, 0}},   {192, {0, 102, 255, 0}},  {207, {153, 204, 255, 0}},
            {210, {0, 255, 255, 0}},  {215, {255, 255, 255, 0}}};
}

enum TestItem : uint16_t { grass = 100, flower = 101, plain = 102 };

// Builds small maps from three item types, exports one floor at a time and reads the picture back.
class MinimapExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        colour(grass, 24);
        colour(flower, 186);
        // Registered without a minimap colour, to show that such an item is passed over.
        types.add(plain);
    }

    void colour(uint16_t id, uint8_t minimapColour) { types.add(id).minimapColour = minimapColour; }

    // Puts a ground and items on a tile. The items are stacked in the order given, so the last one
    // lies on top.
    Tile* place(int x, int y, int z, uint16_t groundId, std::initializer_list<uint16_t> itemIds = {})
    {
        Tile* tile = map.getOrCreateTile(x, y, z);
        tile->ground = Item::create(groundId);
        for (uint16_t id : itemIds) {
            tile->items.push_back(Item::create(id));
        }
        return tile;
    }

    // Writes the floor and reads it back. Every call uses the same file, so a second export
    // replaces the first.
    Bitmap exported(int floor)
    {
        const std::string path = folder.file("minimap.bmp");
        EXPECT_EQ(exportMinimapBitmap(map, path, floor, true), MinimapExportResult::Written);
        return readBitmap(readFile(path));
    }

    // Members are destroyed in reverse order, so the map and its items go before the item types
    // they were created from.
    ScopedItemTypes types;
    ScopedScriptedFrontEnd frontEnd;
    TempDir folder;
    Map map;
};

} // namespace

TEST_F(MinimapExportTest, OneTileGivesAOnePixelPictureWithThePalette)
{
    place(100, 200, 7, grass);
    const Bitmap floor7 = exported(7);
    // 1078 bytes before the pixels and one row of a single pixel padded to four: 1078 + 4 = 1082.
    EXPECT_EQ(floor7.fileSize, 1082u);
    ASSERT_EQ(floor7.width, 1);
    ASSERT_EQ(floor7.height, 1);
    EXPECT_EQ(floor7.rows[0][0], 24);
    EXPECT_TRUE(floor7.paddingIsZero);
    const auto colours = expectedColours();
    for (int index = 0; index < 256; ++index) {
        const auto known = colours.find(index);
        const std::array<uint8_t, 4> expected = known == colours.end() ? std::array<uint8_t, 4>{} : known->second;
        EXPECT_EQ(floor7.palette[index], expected) << index;
    }
    const Bitmap floor6 = exported(6);
    // The only tile is on floor 7, yet floor 6 gives a picture of the same size: the bounds come
    // from the whole map, and a place without a tile is 0.
    EXPECT_EQ(floor6.fileSize, 1082u);
    EXPECT_EQ(floor6.rows[0][0], 0);
}

TEST_F(MinimapExportTest, RowsArePaddedAndStoredBottomUp)
{
    // The two tiles on floor 7 are opposite corners of a box from x 10 to 14 and y 3 to 5, hence 5
    // by 3 pixels. The one on floor 8 lies inside it.
    place(10, 3, 7, grass);
    place(14, 5, 7, flower);
    place(12, 4, 8, flower);
    const Bitmap bitmap = exported(7);
    ASSERT_EQ(bitmap.width, 5);
    ASSERT_EQ(bitmap.height, 3);
    // Each row of 5 pixels takes 8 bytes, so the file has 1078 + 24 = 1102.
    EXPECT_EQ(bitmap.fileSize, 1078u + 8 * 3);
    EXPECT_TRUE(bitmap.paddingIsZero);
    EXPECT_EQ(bitmap.rows[0], (std::vector<uint8_t>{24, 0, 0, 0, 0}));
    EXPECT_EQ(bitmap.rows[1], (std::vector<uint8_t>(5, 0)));
    EXPECT_EQ(bitmap.rows[2], (std::vector<uint8_t>{0, 0, 0, 0, 186}));
    // The tile at x 12, y 4 is two columns and one row from the corner at 10, 3.
    EXPECT_EQ(exported(8).rows[1], (std::vector<uint8_t>{0, 0, 186, 0, 0}));
}

TEST_F(MinimapExportTest, TheTopmostColouredItemWinsOverTheGround)
{
    // The plain item on top has no colour, so the flower below it decides and gives 186 instead of
    // the grass's 24.
    place(1, 1, 7, grass, {flower, plain});
    place(2, 1, 7, grass, {plain});
    place(3, 1, 7, plain);
    EXPECT_EQ(exported(7).rows[0], (std::vector<uint8_t>{186, 24, 0}));
}

TEST_F(MinimapExportTest, EveryPixelAcrossLeavesAndBandsIsItsTile)
{
    // A box that starts and ends off the index's four-tile grid.
    for (int y = 7; y <= 29; ++y) {
        for (int x = 3; x <= 22; ++x) {
            // Leaves about one place in five empty. At 3, 8 the sum is 21 + 24 = 45, a hole; at 3,
            // 7 it is 42, a tile.
            if ((x * 7 + y * 3) % 5 != 0) {
                place(x, y, 7, (x + y) % 2 ? grass : flower);
            }
        }
    }
    const Bitmap bitmap = exported(7);
    ASSERT_EQ(bitmap.width, 20);
    ASSERT_EQ(bitmap.height, 23);
    for (int y = 7; y <= 29; ++y) {
        for (int x = 3; x <= 22; ++x) {
            const Tile* tile = map.getTile({x, y, 7});
            // The picture starts at the smallest x and y, 3 and 7, so these are taken off to find
            // the pixel.
            EXPECT_EQ(bitmap.rows[size_t(y - 7)][size_t(x - 3)], tile ? tile->getMinimapColour() : 0) << x << "," << y;
        }
    }
}

TEST_F(MinimapExportTest, AMapWithoutTilesWritesNoFileAndSaysSo)
{
    const std::string path = folder.file("minimap.bmp");
    EXPECT_EQ(exportMinimapBitmap(map, path, 7, true), MinimapExportResult::NoTiles);
    // A tile with nothing on it does not count: the map still has nothing to draw.
    map.getOrCreateTile(5, 5, 7);
    EXPECT_EQ(exportMinimapBitmap(map, path, 7, true), MinimapExportResult::NoTiles);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(describeMinimapExport(MinimapExportResult::NoTiles, path),
              "The map has no tiles: no minimap was exported.");
}

TEST_F(MinimapExportTest, AFileThatCannotBeCreatedIsAFailure)
{
    // Needed so that the export gets as far as creating the file and does not answer NoTiles.
    place(1, 1, 7, grass);
    // A plain file used as a folder in the path, so nothing can be created below it.
    writeFile(folder.file("plain"), "x");
    EXPECT_EQ(exportMinimapBitmap(map, folder.file("plain") + "/minimap.bmp", 7, false),
              MinimapExportResult::CannotCreateFile);
}

TEST_F(RealMap, MinimapOfTheRealMapHasTheSizeOfItsTiles)
{
    for (const std::filesystem::path& path : data.maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<Map> map = loadReal(path.string());
        ASSERT_EQ(map->getError(), "");
        // Start values just outside the range of map coordinates, so the first tile with content
        // replaces all four.
        int minX = 65536, minY = 65536, maxX = -1, maxY = -1;
        for (TileIterator it = map->begin(), end = map->end(); !(it == end); it.advance()) {
            // Tiles on all floors count towards the bounds, but empty ones do not, in line with
            // the test of the map without tiles.
            if (it->tile->size() != 0) {
                minX = std::min<int>(minX, it->x), maxX = std::max<int>(maxX, it->x);
                minY = std::min<int>(minY, it->y), maxY = std::max<int>(maxY, it->y);
            }
        }
        const std::string file = folder.file("real.bmp");
        ASSERT_EQ(exportMinimapBitmap(*map, file, 7, false), MinimapExportResult::Written);
        const Bitmap bitmap = readBitmap(readFile(file));
        ASSERT_EQ(bitmap.width, maxX - minX + 1);
        ASSERT_EQ(bitmap.height, maxY - minY + 1);
        EXPECT_TRUE(bitmap.paddingIsZero);
        // Counts the wrong pixels and checks once, since a check for each pixel of a large map
        // could flood the output.
        size_t mismatched = 0;
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                const Tile* tile = map->getTile({x, y, 7});
                const uint8_t expected = tile && tile->size() != 0 ? tile->getMinimapColour() : 0;
                mismatched += bitmap.rows[size_t(y - minY)][size_t(x - minX)] != expected;
            }
        }
        EXPECT_EQ(mismatched, 0u);
    }
}
