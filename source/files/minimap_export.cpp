/*
 * Turns one floor of a map into a BMP file. exportMinimapBitmap first scans the tiles for their
 * bounding box, then writes the header and lastly the rows, from the bottom band up. The box and
 * the padded row width are worked out once and passed along, because the header, colourBand and
 * writeRows must agree on them.
 */
#include "files/minimap_export.h"

#include "files/minimap_palette.h"
#include "model/atomic_file_writer.h"
#include "model/floor_block.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// File header, info header and 256 palette entries of 4 bytes: 1078 in all, which is also the
// offset of the first pixel.
constexpr uint32_t headerSize = 14 + 40 + 256 * 4;
// The tile index keeps 4 x 4 cells a leaf: a band of 4 rows is read leaf by
// leaf.
constexpr int bandRows = 4;
constexpr uint64_t progressInterval = 8192;

// Both ends are inclusive: 100 to 102 is 3 wide. The start values are inverted, so the first tile
// sets all four sides, and a maxX still at -1 means there was none. width and height make sense
// only for a box that is not empty.
struct Box {
    int minX = 65536, minY = 65536, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    uint32_t width() const { return uint32_t(maxX - minX + 1); }
    uint32_t height() const { return uint32_t(maxY - minY + 1); }
};

// The box of the tiles with something on them, on every floor. Fills the
// first tenth of the load bar.
Box boundingBox(const Map& map, bool showProgress)
{
    Box box;
    uint64_t counted = 0;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        if (showProgress && ++counted % progressInterval == 0) {
            // With 100000 tiles, the report at 8192 gives 0 and the one at 16384 gives 1.
            reporter().setLoadDone(int(counted * 10 / map.getTileCount()));
        }
        // The same test as in colourBand, so no tile it would colour lies outside the box.
        if (it->tile->size() == 0) {
            continue;
        }
        box.minX = std::min<int>(box.minX, it->x);
        box.maxX = std::max<int>(box.maxX, it->x);
        box.minY = std::min<int>(box.minY, it->y);
        box.maxY = std::max<int>(box.maxY, it->y);
    }
    return box;
}

void putLittleEndian(std::string& bytes, uint32_t value, int byteCount)
{
    for (int index = 0; index < byteCount; ++index) {
        // The lowest byte goes first on every machine: 1078 (0x436) in four bytes becomes 36 04 00
        // 00.
        bytes += char(value >> (8 * index) & 0xFF);
    }
}
void put16(std::string& bytes, uint32_t value) { putLittleEndian(bytes, value, 2); }
void put32(std::string& bytes, uint32_t value) { putLittleEndian(bytes, value, 4); }

std::string header(uint32_t width, uint32_t height, uint32_t paddedRow)
{
    constexpr uint32_t pixelsPerMetre = 4000;
    std::string bytes = "BM";
    put32(bytes, headerSize + paddedRow * height);
    put32(bytes, 0);
    put32(bytes, headerSize);
    put32(bytes, 40);
    put32(bytes, width);
    // A positive height says that the bottom row comes first, the order writeRows keeps.
    put32(bytes, height);
    put16(bytes, 1);
    put16(bytes, 8);
    // No compression; the image size that follows may then be 0.
    put32(bytes, 0);
    put32(bytes, 0);
    put32(bytes, pixelsPerMetre);
    put32(bytes, pixelsPerMetre);
    put32(bytes, 256);
    put32(bytes, 0);
    for (const Rgb& colour : minimapPalette()) {
        // A BMP palette entry runs blue, green, red and a reserved zero.
        bytes += {char(colour.blue), char(colour.green), char(colour.red), '\0'};
    }
    return bytes;
}

// Colours the rows from bandTop to bandTop + 3 (those inside the box) of the
// floor into band, one padded row after the other.
void colourBand(const Map& map, const Box& box, int floor, int bandTop, uint32_t paddedRow,
                std::vector<uint8_t>& band)
{
    // Clears what the previous band left; cells without a tile and the padding stay at index 0,
    // which is black.
    std::fill(band.begin(), band.end(), 0);
    // Leaves start at multiples of 4: a minX of 102 starts at 100, and the cell test below drops
    // columns 100 and 101.
    for (int leafX = box.minX & ~3; leafX <= box.maxX; leafX += 4) {
        const QTreeNode* leaf = map.getLeaf(leafX, bandTop);
        const FloorBlock* block = leaf ? leaf->floorBlock(floor) : nullptr;
        if (!block) {
            continue;
        }
        for (int index = 0; index < floorBlockCells; ++index) {
            const TileCell& cell = block->cell(index);
            const Tile* tile = cell.tile.get();
            // Leaves at the edge reach past the box; a cell left of it would give a negative
            // column and an index outside its row.
            if (!tile || tile->size() == 0 || cell.x < box.minX || cell.x > box.maxX || cell.y < box.minY ||
                cell.y > box.maxY) {
                continue;
            }
            band[size_t(cell.y - bandTop) * paddedRow + size_t(cell.x - box.minX)] = tile->getMinimapColour();
        }
    }
}

// The rows bottom-up, as the BMP stores them, a band at a time; the rest of
// the load bar.
bool writeRows(ReplacementFile& file, const Map& map, const Box& box, int floor, uint32_t paddedRow,
               bool showProgress, std::string& errorText)
{
    std::vector<uint8_t> band(size_t(paddedRow) * bandRows);
    std::string rows;
    uint32_t rowsWritten = 0;
    // With rows 5 to 10 the bands start at 8 and 4, giving rows 10 to 8 and then 7 to 5.
    for (int bandTop = box.maxY & ~3; bandTop >= (box.minY & ~3); bandTop -= bandRows) {
        colourBand(map, box, floor, bandTop, paddedRow, band);
        rows.clear();
        for (int y = std::min(bandTop + bandRows - 1, box.maxY); y >= std::max(bandTop, box.minY); --y) {
            const auto row = band.begin() + std::ptrdiff_t(y - bandTop) * paddedRow;
            rows.append(row, row + paddedRow);
            if (showProgress && ++rowsWritten % 100 == 0) {
                reporter().setLoadDone(int(10 + uint64_t(rowsWritten) * 90 / box.height()));
            }
        }
        if (!file.write(rows, errorText)) {
            return false;
        }
    }
    return true;
}

} // namespace

MinimapExportResult exportMinimapBitmap(const Map& map, const std::string& fileName, int floor, bool showProgress)
{
    // A floor outside 0 to 15 gets the same answer as a map without tiles.
    if (map.getTileCount() == 0 || floor < 0 || floor > 15) {
        return MinimapExportResult::NoTiles;
    }
    const Box box = boundingBox(map, showProgress);
    if (box.empty()) {
        return MinimapExportResult::NoTiles;
    }
    // BMP rows fill whole groups of 4 bytes: a width of 5 takes 8.
    const uint32_t paddedRow = (box.width() + 3) & ~3u;
    // Written beside the target and renamed over it at the end, so a failed
    // export leaves no partial picture (and an older one as it was).
    ReplacementFile file;
    std::string errorText;
    if (!file.create(fileName, errorText)) {
        return MinimapExportResult::CannotCreateFile;
    }
    // The chain stops at the first failure, so commit runs only once the header and every row are
    // written.
    const bool written = file.write(header(box.width(), box.height(), paddedRow), errorText) &&
                         writeRows(file, map, box, floor, paddedRow, showProgress, errorText) &&
                         file.commit(errorText);
    return written ? MinimapExportResult::Written : MinimapExportResult::WriteFailed;
}

std::string describeMinimapExport(MinimapExportResult result, const std::string& fileName)
{
    switch (result) {
    case MinimapExportResult::Written:
        return "The minimap was exported to " + fileName + ".";
    case MinimapExportResult::NoTiles:
        return "The map has no tiles: no minimap was exported.";
    case MinimapExportResult::CannotCreateFile:
        return "Could not create the file " + fileName + ".";
    case MinimapExportResult::WriteFailed:
        return "Could not write the minimap to " + fileName + ".";
    }
    return {};
}
