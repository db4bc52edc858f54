/*
 * Describes a catalogue of items and outfits and writes it as a Tibia.dat in the layout that the
 * signature calls for. An item's id is 100 plus its index in the list, and the outfits take the
 * ids after the last item. The constructor of SampleDat numbers the pictures, record() joins that
 * numbering with the catalogue for one id, and bytes() writes the records in id order. Since ids
 * and picture numbers follow from positions, an item put in the middle of the list moves all that
 * come after it.
 */
#include "sample/sample_dat.h"

#include "sample/little_endian.h"
#include "sample/sample_file.h"

#include <algorithm>

namespace {

// The two bounds between layouts are compared with signatures as plain numbers.
constexpr uint32_t firstLayoutWithPatternZ = 0x439D5A33;
constexpr uint32_t firstLayoutWithOptionsFrom0x00To0x1F = 0x4C2C7993;
constexpr uint16_t firstItemId = 100;
constexpr uint16_t groundSpeed = 150;
constexpr uint16_t lightIntensity = 7;
constexpr uint16_t lightColour = 206;
constexpr uint16_t textLength = 512;
// Marks an option that a layout has no byte for; being negative, it cannot equal an option byte.
constexpr int none = -1;

// The option bytes the writer uses, as one record layout numbers them.
struct OptionCodes {
    // Separate from the next field because one layout gives grounds a byte of their own; the other
    // layouts have the same value in both.
    int groundMinimapColour;
    int minimapColour;
    int drawOffset;
    int drawHeight;
    int light;
    int textLength;
};

OptionCodes optionCodes(uint32_t signature)
{
    if (signature >= firstLayoutWithOptionsFrom0x00To0x1F) {
        return {0x1C, 0x1C, 0x18, 0x19, 0x15, 0x08};
    }
    // Must stay a strict comparison, so that the bound itself falls through to the next test.
    // 0x44000007 is handled here, 0x439D5A33 below, and a smaller one such as 0x41000001 by the
    // last return.
    if (signature > firstLayoutWithPatternZ) {
        return {0x1D, 0x1D, 0x19, 0x1A, 0x16, 0x09};
    }
    if (signature == firstLayoutWithPatternZ) {
        // This layout knows two minimap-colour bytes; grounds use the other one.
        return {0x16, 0x1C, none, none, 0x15, 0x08};
    }
    return {none, none, none, none, 0x10, 0x07};
}

// An option byte without data that every layout knows, one per kind, so the
// records differ a little as real ones do.
uint8_t kindFlag(SampleObjectKind kind)
{
    switch (kind) {
    case SampleObjectKind::Ground:
        return 0x00; // the ground byte, followed by the walking speed
    case SampleObjectKind::Border:
        return 0x01;
    case SampleObjectKind::Wall:
        return 0x03;
    case SampleObjectKind::Item:
        return 0x06;
    case SampleObjectKind::Outfit:
        return 0x02;
    }
    // A value without a case gets the same byte as a border.
    return 0x01;
}

// Later pieces: a sand border, the stone wall's other alignments (ends, Ts,
// the diagonals that close a wall's corners), and a wooden wall with every
// alignment, its doors and windows.
void addWallsAndSandBorder(std::vector<SampleDatObject>& items)
{
    using Kind = SampleObjectKind;
    for (const char* edge : sampleBorderEdgeNames) {
        items.push_back({.kind = Kind::Border, .name = std::string("sand border ") + edge});
    }
    for (const char* alignment : sampleWallAlignmentNames) {
        const std::string name = std::string("stone wall ") + alignment;
        // A name that makeItems has already added, such as "stone wall horizontal", is passed
        // over. It keeps its older id, and the name stays unique, which sampleItemId needs because
        // it stops at the first match.
        const bool older = std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
        if (!older) {
            items.push_back({.kind = Kind::Wall, .name = name, .minimapColour = 86});
        }
    }
    for (const char* alignment : sampleWallAlignmentNames) {
        items.push_back({.kind = Kind::Wall, .name = std::string("wooden wall ") + alignment, .minimapColour = 121});
    }
    for (const char* door : {"horizontal door", "vertical door", "horizontal open door", "vertical open door",
                             "horizontal window", "vertical window"}) {
        items.push_back({.kind = Kind::Wall, .name = std::string("wooden wall ") + door, .minimapColour = 121});
    }
}

// The pieces the sample materials build their brushes of: a shore and an
// optional mound border, more doors, wall decorations, a counter, a carpet,
// a rock formation and plants. They follow the older items, so those keep
// their ids.
void addBrushPieces(std::vector<SampleDatObject>& items)
{
    using Kind = SampleObjectKind;
    for (const char* border : {"water border", "dirt mound border"}) {
        for (const char* edge : sampleBorderEdgeNames) {
            items.push_back({.kind = Kind::Border, .name = std::string(border) + " " + edge});
        }
    }
    items.push_back({.kind = Kind::Border, .name = "grass border north-south"});
    for (const char* wall : {"stone wall horizontal open door", "stone wall vertical open door",
                             "stone wall horizontal locked door", "stone wall vertical locked door",
                             "wall torch horizontal", "wall torch vertical"}) {
        items.push_back({.kind = Kind::Wall, .name = wall, .minimapColour = 86});
    }
    for (const char* piece : {"north", "south", "east", "west", "horizontal", "vertical"}) {
        items.push_back({.kind = Kind::Item, .name = std::string("counter ") + piece, .minimapColour = 186});
    }
    for (const char* edge : sampleBorderEdgeNames) {
        items.push_back({.kind = Kind::Item, .name = std::string("red carpet ") + edge});
    }
    items.push_back({.kind = Kind::Item, .name = "red carpet center"});
    for (const char* corner : {"rock north-west", "rock north-east", "rock south-west", "rock south-east"}) {
        items.push_back({.kind = Kind::Item, .name = corner, .minimapColour = 129});
    }
    items.push_back({.kind = Kind::Item, .name = "flowers"});
    items.push_back({.kind = Kind::Item, .name = "bush"});
    // Comes after all the pieces above, so their ids do not depend on how many walls and sand
    // edges are added.
    addWallsAndSandBorder(items);
}

std::vector<SampleDatObject> makeItems()
{
    using Kind = SampleObjectKind;
    // Grass gets id 100, dirt 101, sand 102 and water 103, so the first grass border piece is 104.
    std::vector<SampleDatObject> items = {
        {.kind = Kind::Ground, .name = "grass", .patternX = 2, .patternY = 2, .minimapColour = 24},
        {.kind = Kind::Ground, .name = "dirt", .minimapColour = 121},
        {.kind = Kind::Ground, .name = "sand", .minimapColour = 207},
        {.kind = Kind::Ground, .name = "water", .minimapColour = 40},
    };
    for (const char* edge : sampleBorderEdgeNames) {
        items.push_back({.kind = Kind::Border, .name = std::string("grass border ") + edge});
    }
    for (const char* wall : {"stone wall horizontal", "stone wall vertical", "stone wall corner", "stone wall pole",
                             "stone wall horizontal door", "stone wall vertical door", "stone wall horizontal window",
                             "stone wall vertical window"}) {
        items.push_back({.kind = Kind::Wall, .name = wall, .minimapColour = 86});
    }
    items.insert(items.end(), {
        {.kind = Kind::Item, .name = "stone"},
        {.kind = Kind::Item, .name = "gold coin", .patternX = 4, .patternY = 2},
        {.kind = Kind::Item, .name = "vial", .patternX = 4, .patternY = 2},
        {.kind = Kind::Item, .name = "torch", .frames = 3, .light = true},
        {.kind = Kind::Item, .name = "table", .minimapColour = 186, .drawHeight = 8},
        {.kind = Kind::Item, .name = "parcel", .drawOffsetX = 8, .drawOffsetY = 4},
        {.kind = Kind::Item, .name = "book", .writeable = true},
        {.kind = Kind::Item, .name = "big tree", .width = 2, .height = 2, .minimapColour = 12},
        {.kind = Kind::Item, .name = "long table", .width = 2},
        {.kind = Kind::Item, .name = "tall lamp", .height = 2},
        {.kind = Kind::Item, .name = "pillar", .patternZ = 2},
        {.kind = Kind::Item, .name = "invisible marker", .emptyPictures = true},
    });
    // Adds to the end of the list; called any earlier, it would move the ids of the items above.
    addBrushPieces(items);
    return items;
}

std::vector<SampleDatObject> makeOutfits()
{
    using Kind = SampleObjectKind;
    return {
        {.kind = Kind::Outfit, .name = "citizen", .layers = 2, .patternX = 4, .frames = 3},
        {.kind = Kind::Outfit, .name = "giant", .width = 2, .height = 2, .layers = 2, .patternX = 4},
        {.kind = Kind::Outfit, .name = "rat", .patternX = 4, .frames = 2},
    };
}

// Multiplies all the dimensions. A layout without pattern z has no place to state it, so it counts
// as 1 there: the pillar, with a pattern z of 2, has twice as many pictures in the later layouts
// as in the oldest.
uint32_t pictureCount(const SampleDatObject& object, bool hasPatternZ)
{
    const uint32_t patternZ = hasPatternZ ? object.patternZ : 1;
    return uint32_t{object.width} * object.height * object.layers * object.patternX * object.patternY * patternZ *
           object.frames;
}

class ByteWriter {
public:
    // Takes an int so that option codes fit, and keeps the low byte. The value none has to be
    // ruled out before the call: -1 would become 0xFF, the byte that ends the options.
    void u8(int value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void u16(uint16_t value) { appendLittleEndian(bytes_, value, 2); }
    void u32(uint32_t value) { appendLittleEndian(bytes_, value, 4); }
    // Moves the bytes out, so this is the last call on a writer.
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Writes a record's options, each a code followed by its data, and closes them with 0xFF. An
// option that the layout lacks is left out together with its data, since data without its code
// would be read as further options.
void writeOptions(ByteWriter& out, const SampleDatObject& object, const OptionCodes& codes)
{
    out.u8(kindFlag(object.kind));
    if (object.kind == SampleObjectKind::Ground) {
        out.u16(groundSpeed);
    }
    // Text and light need no test against none, because optionCodes gives both a byte in every
    // layout.
    if (object.writeable) {
        out.u8(codes.textLength);
        out.u16(textLength);
    }
    if (object.light) {
        out.u8(codes.light);
        out.u16(lightIntensity);
        out.u16(lightColour);
    }
    // One offset other than zero is enough to write both, as the option holds two values: the
    // parcel gets 8 and 4.
    if (object.drawOffsetX != 0 || object.drawOffsetY != 0) {
        if (codes.drawOffset != none) {
            out.u8(codes.drawOffset);
            out.u16(object.drawOffsetX);
            out.u16(object.drawOffsetY);
        }
    }
    if (object.drawHeight != 0 && codes.drawHeight != none) {
        out.u8(codes.drawHeight);
        out.u16(object.drawHeight);
    }
    // A colour of 0 means that the object has none, so the option is left out.
    const int minimapCode = object.kind == SampleObjectKind::Ground ? codes.groundMinimapColour : codes.minimapColour;
    if (object.minimapColour != 0 && minimapCode != none) {
        out.u8(minimapCode);
        out.u16(object.minimapColour);
    }
    out.u8(0xFF);
}

// Writes the part after the options. The fields have neither names nor lengths, so a byte too many
// or too few would shift everything that follows; this is why pattern z is written only in layouts
// that have it.
void writeLayout(ByteWriter& out, const SampleDatRecord& record, bool hasPatternZ)
{
    const SampleDatObject& object = record.object;
    out.u8(object.width);
    out.u8(object.height);
    // The extra byte exists only for objects larger than one tile: for the long table, which is
    // two tiles wide, it is 32 * 2 = 64.
    if (object.width > 1 || object.height > 1) {
        out.u8(32 * std::max(object.width, object.height)); // exact size, which readers skip
    }
    out.u8(object.layers);
    out.u8(object.patternX);
    out.u8(object.patternY);
    if (hasPatternZ) {
        out.u8(object.patternZ);
    }
    out.u8(object.frames);
    // The number of ids is not stored. A reader works it out from the dimensions above, so the
    // list must hold exactly pictureCount ids.
    for (uint16_t pictureId : record.pictureIds) {
        out.u16(pictureId);
    }
}

const SampleDatObject& fillerItem()
{
    static const SampleDatObject filler{.kind = SampleObjectKind::Item, .name = "filler"};
    return filler;
}

} // namespace

const std::vector<SampleDatObject>& sampleDatItems()
{
    // Built on the first call and the same afterwards, so references to it and the ids taken from
    // it hold for the whole run.
    static const std::vector<SampleDatObject> items = makeItems();
    return items;
}

const std::vector<SampleDatObject>& sampleDatOutfits()
{
    static const std::vector<SampleDatObject> outfits = makeOutfits();
    return outfits;
}

// Returns 0 when no item has this kind, which cannot be mistaken for an item as ids start at 100.
uint16_t firstSampleItemId(SampleObjectKind kind)
{
    const auto& items = sampleDatItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind == kind) {
            return static_cast<uint16_t>(firstItemId + i);
        }
    }
    return 0;
}

// Gives the id after the first unbroken run of the kind, so the pair with firstSampleItemId is a
// half-open range: 100 to 104 for grounds. Pieces of the same kind further down the list are not
// in it. A kind without items gives 0 for both, an empty range.
uint16_t endSampleItemId(SampleObjectKind kind)
{
    uint16_t id = firstSampleItemId(kind);
    // The test against the last id comes before the lookup, which would otherwise read past the
    // end when the run reaches the end of the list.
    while (id != 0 && id <= lastSampleItemId() && sampleDatItems()[id - firstItemId].kind == kind) {
        ++id;
    }
    return id;
}

// The name must match exactly; an unknown one gives 0.
uint16_t sampleItemId(const std::string& name)
{
    const auto& items = sampleDatItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (name == items[i].name) {
            return static_cast<uint16_t>(firstItemId + i);
        }
    }
    return 0;
}

uint16_t lastSampleItemId()
{
    return static_cast<uint16_t>(firstItemId + sampleDatItems().size() - 1);
}

// Outfits take the ids right after the items and ids have 16 bits, so three outfits leave 65532 as
// the highest item id.
int maxSampleHighestItemId()
{
    return 65535 - static_cast<int>(sampleDatOutfits().size());
}

bool sampleDatHasPatternZ(uint32_t signature)
{
    return signature >= firstLayoutWithPatternZ;
}

// itemCount_ holds the highest item id, not how many items there are. A highestItemId below the
// catalogue's last id, such as 0, has no effect.
SampleDat::SampleDat(uint32_t signature, uint16_t highestItemId)
    : signature_(signature), itemCount_(std::max(highestItemId, lastSampleItemId()))
{
    const bool hasPatternZ = sampleDatHasPatternZ(signature);
    // Starts at 1 because record() gives the id 0 to objects with empty pictures.
    uint32_t nextPictureId = 1;
    // Notes where an object's run of pictures starts and moves on by its length. Grass has 2 x 2
    // patterns, so with its other dimensions at 1 it takes pictures 1 to 4 and dirt starts at 5.
    // An object with empty pictures uses up no ids but still gets an entry, which keeps the
    // positions here equal to those in the catalogue.
    auto number = [&](const SampleDatObject& object) {
        firstPictureIds_.push_back(static_cast<uint16_t>(nextPictureId));
        if (!object.emptyPictures) {
            nextPictureId += pictureCount(object, hasPatternZ);
        }
    };
    for (const SampleDatObject& item : sampleDatItems()) {
        number(item);
    }
    // Outfits must come after the items here, as record() looks for their entries behind those of
    // all catalogue items.
    for (const SampleDatObject& outfit : sampleDatOutfits()) {
        number(outfit);
    }
    highestPictureId_ = static_cast<uint16_t>(nextPictureId - 1);
}

// Splits the ids into three ranges: catalogue items, then fillers up to itemCount_, then outfits.
// The outfit test has to come first, because an outfit's id is also above the last catalogue id
// and would otherwise be taken for a filler.
SampleDatRecord SampleDat::record(uint16_t id) const
{
    const size_t catalogueItems = sampleDatItems().size();
    SampleDatRecord result;
    result.id = id;
    size_t index = 0;
    if (id > itemCount_) {
        // Skips the fillers, which have no entry in firstPictureIds_: with itemCount_ at 1000, id
        // 1001 is the first outfit and its index is the one right after the last catalogue item.
        index = catalogueItems + (id - itemCount_ - 1);
        result.object = sampleDatOutfits().at(index - catalogueItems);
    } else if (id > lastSampleItemId()) {
        // Filler items take turns with the pictures of the catalogue.
        result.object = fillerItem();
        result.pictureCount = 1;
        // The remainder runs from 0 to one below the highest picture id, so adding 1 never gives
        // the empty picture 0. With 500 pictures, id 1000 gets picture 1 and id 1001 picture 2.
        result.pictureIds.push_back(static_cast<uint16_t>(1 + id % highestPictureId_));
        return result;
    } else {
        // An id below 100 turns into a huge index here, and at() throws std::out_of_range.
        index = id - firstItemId;
        result.object = sampleDatItems().at(index);
    }
    result.pictureCount = pictureCount(result.object, sampleDatHasPatternZ(signature_));
    for (uint32_t k = 0; k < result.pictureCount; ++k) {
        // Empty pictures still fill the list to its full length, since the dimensions in the
        // record promise that many ids.
        result.pictureIds.push_back(result.object.emptyPictures ? 0 : static_cast<uint16_t>(firstPictureIds_[index] + k));
    }
    return result;
}

SampleDatRecord SampleDat::item(uint16_t clientId) const
{
    return record(clientId);
}

SampleDatRecord SampleDat::outfit(uint16_t lookType) const
{
    // Look types count from 1; a 0 would give the record of the last item.
    return record(static_cast<uint16_t>(itemCount_ + lookType));
}

// Leaves out the fillers, so the result has the same length whatever highest item id was asked
// for.
std::vector<SampleDatRecord> SampleDat::catalogueRecords() const
{
    std::vector<SampleDatRecord> records;
    for (uint16_t id = firstItemId; id <= lastSampleItemId(); ++id) {
        records.push_back(item(id));
    }
    for (uint16_t lookType = 1; lookType <= creatureCount(); ++lookType) {
        records.push_back(outfit(lookType));
    }
    return records;
}

std::vector<uint8_t> SampleDat::bytes() const
{
    const OptionCodes codes = optionCodes(signature_);
    const bool hasPatternZ = sampleDatHasPatternZ(signature_);
    ByteWriter out;
    out.u32(signature_);
    // The header states the highest item id, while the outfit count after it is a true count.
    // Records carry no id of their own, so their order alone tells which is which.
    out.u16(itemCount_);
    out.u16(creatureCount());
    out.u16(0); // effects
    out.u16(0); // missiles
    // The ids are counted in 32 bits because the last may be 65535; a 16-bit counter would wrap to
    // 0 there and the loop would not end.
    const uint32_t lastId = uint32_t{itemCount_} + creatureCount();
    for (uint32_t id = firstItemId; id <= lastId; ++id) {
        const SampleDatRecord entry = record(static_cast<uint16_t>(id));
        writeOptions(out, entry.object, codes);
        writeLayout(out, entry, hasPatternZ);
    }
    return out.take();
}

bool SampleDat::write(const std::string& fileName) const
{
    return writeSampleFile(fileName, bytes());
}
