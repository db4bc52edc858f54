#pragma once
// Our own small Tibia.dat: a fixed catalogue of objects (grounds, border
// sets, walls, plain items and outfits) written in the record layout that a
// signature selects. Picture ids run from 1 up without gaps, so the sample
// Tibia.spr only has to hold pictures 1 to the highest id a file uses.
#include <cstdint>
#include <string>
#include <vector>

enum class SampleObjectKind { Ground, Border, Wall, Item, Outfit };

// One object of the catalogue. Its pictures are consecutive ids in file
// order; an object with emptyPictures lists picture id 0 for all of them and
// uses no ids.
struct SampleDatObject {
    SampleObjectKind kind;
    std::string name;
    uint8_t width = 1;
    uint8_t height = 1;
    uint8_t layers = 1;
    uint8_t patternX = 1;
    uint8_t patternY = 1;
    // Layouts without a pattern-z byte write these objects with pattern z 1.
    uint8_t patternZ = 1;
    uint8_t frames = 1;
    uint16_t minimapColour = 0;
    // Only layouts that carry them write the elevation and the offset.
    uint16_t drawHeight = 0;
    uint16_t drawOffsetX = 0;
    uint16_t drawOffsetY = 0;
    // A light (two values the reader skips) and a text length (one value).
    bool light = false;
    bool writeable = false;
    bool emptyPictures = false;
};

// The pieces of a border set as the catalogue names them ("grass border
// north" ...), in the order of the edges n, e, s, w, cnw, cne, csw, cse, dnw,
// dne, dsw, dse.
inline constexpr const char* sampleBorderEdgeNames[] = {
    "north",
    "east",
    "south",
    "west",
    "north-west corner",
    "north-east corner",
    "south-west corner",
    "south-east corner",
    "north-west diagonal",
    "north-east diagonal",
    "south-west diagonal",
    "south-east diagonal",
};

// The wall alignments as materials name them, indexed by the mask of a
// wall's neighbours: north 1, west 2, east 4, south 8.
inline constexpr const char* sampleWallAlignmentNames[] = {
    "pole",     "south end",          "east end", "corner",  "west end",           "northeast diagonal",
    "horizontal", "south T",          "north end", "vertical", "southwest diagonal", "east T",
    "southeast diagonal", "west T",   "north T",  "intersection",
};

// The items of the catalogue, client ids 100 and up in this order.
const std::vector<SampleDatObject>& sampleDatItems();
// The outfits, look types 1 and up in this order.
const std::vector<SampleDatObject>& sampleDatOutfits();

// The client id of the first catalogue item of a kind and the id one past
// its last one.
uint16_t firstSampleItemId(SampleObjectKind kind);
uint16_t endSampleItemId(SampleObjectKind kind);
// The client id of the catalogue item with this name; 0 when there is none.
uint16_t sampleItemId(const std::string& name);
// The highest item id of the catalogue.
uint16_t lastSampleItemId();

// The largest highestItemId a file can hold beside its outfits (ids are 16-bit).
int maxSampleHighestItemId();

// Whether a signature's record layout has the pattern-z byte.
bool sampleDatHasPatternZ(uint32_t signature);

// One object as a file of that signature holds it.
struct SampleDatRecord {
    SampleDatObject object;
    uint16_t id = 0;
    uint32_t pictureCount = 0;
    std::vector<uint16_t> pictureIds;
};

// What a Tibia.dat of a signature holds. highestItemId above the
// catalogue's last item adds plain 1 x 1 items up to it, which share the
// catalogue's pictures, so item lists whose client ids reach far beyond the
// catalogue find a sprite for every id.
class SampleDat {
public:
    explicit SampleDat(uint32_t signature, uint16_t highestItemId = 0);

    uint32_t signature() const { return signature_; }
    uint16_t itemCount() const { return itemCount_; }
    uint16_t creatureCount() const { return static_cast<uint16_t>(sampleDatOutfits().size()); }
    // Every picture id from 1 to this one is used at least once.
    uint16_t highestPictureId() const { return highestPictureId_; }
    // The record of an item id or of an outfit's look type.
    SampleDatRecord item(uint16_t clientId) const;
    SampleDatRecord outfit(uint16_t lookType) const;
    // The records of the catalogue's items, then of its outfits: every object
    // that owns pictures (items past the catalogue only reuse them).
    std::vector<SampleDatRecord> catalogueRecords() const;

    std::vector<uint8_t> bytes() const;
    // Writes the file; false when it cannot be written.
    bool write(const std::string& fileName) const;

private:
    SampleDatRecord record(uint16_t id) const;

    uint32_t signature_;
    uint16_t itemCount_;
    uint16_t highestPictureId_ = 0;
    // The first picture id of each catalogue object, items then outfits.
    std::vector<uint16_t> firstPictureIds_;
};
