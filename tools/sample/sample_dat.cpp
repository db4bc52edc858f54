#include "sample/sample_dat.h"

#include <fstream>

namespace {

constexpr uint32_t firstLayoutWithPatternZ = 0x439D5A33;
constexpr uint32_t firstLayoutWithOptionsFrom0x00To0x1F = 0x4C2C7993;
constexpr uint16_t firstItemId = 100;
constexpr uint16_t groundSpeed = 150;
constexpr uint16_t lightIntensity = 7;
constexpr uint16_t lightColour = 206;
constexpr uint16_t textLength = 512;
constexpr int none = -1;

// The option bytes the writer uses, as one record layout numbers them.
struct OptionCodes {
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
    return 0x01;
}

SampleDatObject object(SampleObjectKind kind, const char* name)
{
    SampleDatObject result;
    result.kind = kind;
    result.name = name;
    return result;
}

std::vector<SampleDatObject> makeItems()
{
    using Kind = SampleObjectKind;
    std::vector<SampleDatObject> items;
    SampleDatObject grass = object(Kind::Ground, "grass");
    grass.patternX = 2;
    grass.patternY = 2;
    grass.minimapColour = 24;
    items.push_back(grass);
    for (const auto& [name, colour] : {std::pair{"dirt", 121}, {"sand", 207}, {"water", 40}}) {
        SampleDatObject ground = object(Kind::Ground, name);
        ground.minimapColour = static_cast<uint16_t>(colour);
        items.push_back(ground);
    }
    for (const char* edge : {"grass border north", "grass border east", "grass border south", "grass border west",
                             "grass border north-west corner", "grass border north-east corner",
                             "grass border south-west corner", "grass border south-east corner",
                             "grass border north-west diagonal", "grass border north-east diagonal",
                             "grass border south-west diagonal", "grass border south-east diagonal"}) {
        items.push_back(object(Kind::Border, edge));
    }
    for (const char* wall : {"stone wall horizontal", "stone wall vertical", "stone wall corner", "stone wall pole",
                             "stone wall horizontal door", "stone wall vertical door", "stone wall horizontal window",
                             "stone wall vertical window"}) {
        SampleDatObject piece = object(Kind::Wall, wall);
        piece.minimapColour = 86;
        items.push_back(piece);
    }
    items.push_back(object(Kind::Item, "stone"));
    SampleDatObject coins = object(Kind::Item, "gold coin");
    coins.patternX = 4;
    coins.patternY = 2;
    items.push_back(coins);
    SampleDatObject vial = object(Kind::Item, "vial");
    vial.patternX = 4;
    vial.patternY = 2;
    items.push_back(vial);
    SampleDatObject torch = object(Kind::Item, "torch");
    torch.frames = 3;
    torch.light = true;
    items.push_back(torch);
    SampleDatObject table = object(Kind::Item, "table");
    table.drawHeight = 8;
    table.minimapColour = 186;
    items.push_back(table);
    SampleDatObject parcel = object(Kind::Item, "parcel");
    parcel.drawOffsetX = 8;
    parcel.drawOffsetY = 4;
    items.push_back(parcel);
    SampleDatObject book = object(Kind::Item, "book");
    book.writeable = true;
    items.push_back(book);
    SampleDatObject tree = object(Kind::Item, "big tree");
    tree.width = 2;
    tree.height = 2;
    tree.minimapColour = 12;
    items.push_back(tree);
    SampleDatObject longTable = object(Kind::Item, "long table");
    longTable.width = 2;
    items.push_back(longTable);
    SampleDatObject lamp = object(Kind::Item, "tall lamp");
    lamp.height = 2;
    items.push_back(lamp);
    SampleDatObject pillar = object(Kind::Item, "pillar");
    pillar.patternZ = 2;
    items.push_back(pillar);
    SampleDatObject marker = object(Kind::Item, "invisible marker");
    marker.emptyPictures = true;
    items.push_back(marker);
    return items;
}

std::vector<SampleDatObject> makeOutfits()
{
    using Kind = SampleObjectKind;
    SampleDatObject citizen = object(Kind::Outfit, "citizen");
    citizen.layers = 2;
    citizen.patternX = 4;
    citizen.frames = 3;
    SampleDatObject giant = object(Kind::Outfit, "giant");
    giant.width = 2;
    giant.height = 2;
    giant.layers = 2;
    giant.patternX = 4;
    SampleDatObject rat = object(Kind::Outfit, "rat");
    rat.patternX = 4;
    rat.frames = 2;
    return {citizen, giant, rat};
}

uint32_t pictureCount(const SampleDatObject& object, bool hasPatternZ)
{
    const uint32_t patternZ = hasPatternZ ? object.patternZ : 1;
    return uint32_t{object.width} * object.height * object.layers * object.patternX * object.patternY * patternZ *
           object.frames;
}

class ByteWriter {
public:
    void u8(int value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void u16(uint16_t value)
    {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void u32(uint32_t value)
    {
        u16(static_cast<uint16_t>(value & 0xFFFF));
        u16(static_cast<uint16_t>(value >> 16));
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void writeOptions(ByteWriter& out, const SampleDatObject& object, const OptionCodes& codes)
{
    out.u8(kindFlag(object.kind));
    if (object.kind == SampleObjectKind::Ground) {
        out.u16(groundSpeed);
    }
    if (object.writeable) {
        out.u8(codes.textLength);
        out.u16(textLength);
    }
    if (object.light) {
        out.u8(codes.light);
        out.u16(lightIntensity);
        out.u16(lightColour);
    }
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
    const int minimapCode = object.kind == SampleObjectKind::Ground ? codes.groundMinimapColour : codes.minimapColour;
    if (object.minimapColour != 0 && minimapCode != none) {
        out.u8(minimapCode);
        out.u16(object.minimapColour);
    }
    out.u8(0xFF);
}

void writeLayout(ByteWriter& out, const SampleDatRecord& record, bool hasPatternZ)
{
    const SampleDatObject& object = record.object;
    out.u8(object.width);
    out.u8(object.height);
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
    for (uint16_t pictureId : record.pictureIds) {
        out.u16(pictureId);
    }
}

const SampleDatObject& fillerItem()
{
    static const SampleDatObject filler = object(SampleObjectKind::Item, "filler");
    return filler;
}

} // namespace

const std::vector<SampleDatObject>& sampleDatItems()
{
    static const std::vector<SampleDatObject> items = makeItems();
    return items;
}

const std::vector<SampleDatObject>& sampleDatOutfits()
{
    static const std::vector<SampleDatObject> outfits = makeOutfits();
    return outfits;
}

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

uint16_t endSampleItemId(SampleObjectKind kind)
{
    uint16_t id = firstSampleItemId(kind);
    while (id != 0 && id <= lastSampleItemId() && sampleDatItems()[id - firstItemId].kind == kind) {
        ++id;
    }
    return id;
}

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

int maxSampleHighestItemId()
{
    return 65535 - static_cast<int>(sampleDatOutfits().size());
}

bool sampleDatHasPatternZ(uint32_t signature)
{
    return signature >= firstLayoutWithPatternZ;
}

SampleDat::SampleDat(uint32_t signature, uint16_t highestItemId)
    : signature_(signature), itemCount_(std::max(highestItemId, lastSampleItemId()))
{
    const bool hasPatternZ = sampleDatHasPatternZ(signature);
    uint32_t nextPictureId = 1;
    auto number = [&](const SampleDatObject& object) {
        firstPictureIds_.push_back(static_cast<uint16_t>(nextPictureId));
        if (!object.emptyPictures) {
            nextPictureId += pictureCount(object, hasPatternZ);
        }
    };
    for (const SampleDatObject& item : sampleDatItems()) {
        number(item);
    }
    for (const SampleDatObject& outfit : sampleDatOutfits()) {
        number(outfit);
    }
    highestPictureId_ = static_cast<uint16_t>(nextPictureId - 1);
}

SampleDatRecord SampleDat::record(uint16_t id) const
{
    const size_t catalogueItems = sampleDatItems().size();
    SampleDatRecord result;
    result.id = id;
    size_t index = 0;
    if (id > itemCount_) {
        index = catalogueItems + (id - itemCount_ - 1);
        result.object = sampleDatOutfits().at(index - catalogueItems);
    } else if (id > lastSampleItemId()) {
        // Filler items take turns with the pictures of the catalogue.
        result.object = fillerItem();
        result.pictureCount = 1;
        result.pictureIds.push_back(static_cast<uint16_t>(1 + id % highestPictureId_));
        return result;
    } else {
        index = id - firstItemId;
        result.object = sampleDatItems().at(index);
    }
    result.pictureCount = pictureCount(result.object, sampleDatHasPatternZ(signature_));
    for (uint32_t k = 0; k < result.pictureCount; ++k) {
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
    return record(static_cast<uint16_t>(itemCount_ + lookType));
}

std::vector<uint8_t> SampleDat::bytes() const
{
    const OptionCodes codes = optionCodes(signature_);
    const bool hasPatternZ = sampleDatHasPatternZ(signature_);
    ByteWriter out;
    out.u32(signature_);
    out.u16(itemCount_);
    out.u16(creatureCount());
    out.u16(0); // effects
    out.u16(0); // missiles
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
    const std::vector<uint8_t> content = bytes();
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    file.close();
    return static_cast<bool>(file);
}
