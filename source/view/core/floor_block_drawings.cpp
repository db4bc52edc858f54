/*
 * Keeps the squares of each floor block in a hash map and decides whether they can be laid again.
 * beginFrame sets the inputs, map and frame number that find and keep work with, so it has to come
 * before them. When find gives null, the caller fills the list that keep returns, and nameTextures
 * then replaces the placeholder textures in it.
 */
#include "view/core/floor_block_drawings.h"

#include "model/base_map.h"
#include "model/tile.h"
#include "view/core/unused_entries.h"

namespace {

// The blocks of a few views of the widest zoom drawn as sprites.
constexpr std::size_t keptBlocks = 60000;

} // namespace

void FloorBlockDrawings::beginFrame(std::uint64_t inputs, const BaseMap& map)
{
    ++frame_;
    // The drawings of other inputs are not given out again; their storage
    // serves the new ones.
    inputs_ = inputs;
    map_ = &map;
    dropUnusedEntries(entries_, keptBlocks, frame_, [](Entry&) {});
}

void FloorBlockDrawings::clear()
{
    entries_.clear();
}

// Packs the floor into bits 0 to 3, nodeY into bits 4 to 31 and nodeX from bit 36 up: (1, 2, 7)
// gives 2^36 + 32 + 7.
std::uint64_t FloorBlockDrawings::keyOf(int nodeX, int nodeY, int floor)
{
    return std::uint64_t(std::uint32_t(nodeX)) << 36 | std::uint64_t(std::uint32_t(nodeY) & 0xFFFFFFF) << 4 |
           std::uint64_t(floor & 15);
}

const std::vector<KeptSquare>* FloorBlockDrawings::find(int nodeX, int nodeY, int floor, bool withItems)
{
    const auto found = entries_.find(keyOf(nodeX, nodeY, floor));
    // The inputs are compared before changedSinceDrawn follows the block pointer, which belongs to
    // the map of those inputs.
    if (found == entries_.end() || found->second.inputs != inputs_ || (withItems && !found->second.withItems) ||
        changedSinceDrawn(found->second)) {
        return nullptr;
    }
    found->second.lastFrame = frame_;
    return &found->second.squares;
}

std::vector<KeptSquare>& FloorBlockDrawings::keep(int nodeX, int nodeY, int floor, bool withItems)
{
    Entry& entry = entries_[keyOf(nodeX, nodeY, floor)];
    entry.lastFrame = frame_;
    entry.inputs = inputs_;
    entry.withItems = withItems;
    const QTreeNode* leaf = map_->getLeaf(nodeX, nodeY);
    entry.block = leaf ? leaf->floorBlock(floor) : nullptr;
    entry.changeCount = map_->changeCount();
    entry.blocksMade = map_->floorBlocksMade();
    entry.squares.clear();
    return entry.squares;
}

bool FloorBlockDrawings::changedSinceDrawn(Entry& entry) const
{
    // Of the inputs' map: the block named is still the map's.
    const std::uint64_t changeCount = map_->changeCount();
    if (entry.changeCount == changeCount) {
        return false;
    }
    // With the entry at count 5, a block marked 4 is unchanged and one marked 7 is drawn again.
    // Where there was no block, any block made on the map since then counts as a change.
    const bool changed =
        entry.block ? entry.block->changeMark() > entry.changeCount : entry.blocksMade != map_->floorBlocksMade();
    if (!changed) {
        // Later frames of the same count need not look again.
        entry.changeCount = changeCount;
        entry.blocksMade = map_->floorBlocksMade();
    }
    return changed;
}

std::size_t nameTextures(std::vector<KeptSquare>& squares, const std::vector<TextureRequest>& requests,
                         std::size_t first)
{
    std::size_t next = first;
    auto kept = squares.begin();
    for (KeptSquare& square : squares) {
        if (square.square.texture == FloorBlockRecorder::unnamedTexture) {
            // A request is used up even when its square is dropped, so later squares still get
            // their own. Texture 0 has to go, since it would be laid as a flat rectangle.
            square.square.texture = requests[next++].texture();
            if (square.square.texture == 0) {
                continue;
            }
        }
        *kept++ = square;
    }
    squares.erase(kept, squares.end());
    return next;
}
