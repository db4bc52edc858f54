/*
 * Turns the bytes of Tibia.dat into game sprites in the sprite store. readFile loads the whole
 * file and readBytes takes the header, whose signature selects one of four layouts. Each object is
 * then read as a run of option bytes followed by its picture layout, with nothing between objects
 * to find the next one by, so every byte must be consumed exactly. A single Cursor passes through
 * all the readers and carries the position. Failures add to the caller's error text, while unknown
 * options are gathered and handed over as warnings when the reader is destroyed.
 */
#include "files/dat_reader.h"

#include "files/game_sprite.h"
#include "files/sprite_store.h"
#include "model/file_read_handle.h"
#include "model/little_endian.h"

#include <array>

namespace {

constexpr uint32_t patternZSignature = 0x439D5A33;
constexpr uint32_t newestSignature = 0x4C2C7993;
constexpr int firstObjectId = 100;
constexpr int highestObjectId = 0xFFFF;
constexpr uint8_t endOfOptions = 0xFF;

// What an option byte means in a layout: the data that follows it and what
// the reader keeps of it.
enum class OptionEffect : uint8_t {
    // Must stay the first value: makeTable starts from a zeroed table, and this makes every byte
    // not filled in afterwards unknown.
    Unknown,
    Flag,
    SkipU16,
    SkipTwoU16,
    DrawOffset,
    DrawHeight,
    MinimapColour,
};

using OptionTable = std::array<OptionEffect, 256>;

struct OptionEntry {
    uint8_t byte;
    OptionEffect effect;
};

// Every byte up to the highest known one is a flag without data unless an
// entry says otherwise.
constexpr OptionTable makeTable(uint8_t highestKnown, std::initializer_list<OptionEntry> entries)
{
    OptionTable table{};
    for (int byte = 0; byte <= highestKnown; ++byte) {
        table[byte] = OptionEffect::Flag;
    }
    // Applied after the flags so that an entry can override them, even back to Unknown as
    // oldestOptions does for 0x15.
    for (const OptionEntry& entry : entries) {
        table[entry.byte] = entry.effect;
    }
    return table;
}

constexpr OptionEffect u16 = OptionEffect::SkipU16;
constexpr OptionEffect twoU16 = OptionEffect::SkipTwoU16;

// For example, 0x18 is followed by four bytes and 0x19 by two, 0x01 by none, and 0x20 to 0xFE are
// unknown.
constexpr OptionTable newestOptions = makeTable(0x1F, {{0x00, u16}, {0x08, u16}, {0x09, u16}, {0x1D, u16},
                                                        {0x15, twoU16}, {0x18, OptionEffect::DrawOffset},
                                                        {0x19, OptionEffect::DrawHeight},
                                                        {0x1C, OptionEffect::MinimapColour}});
// Apart from 0x00, each entry sits one higher than in newestOptions: the draw offset moves from
// 0x18 to 0x19, for instance. Reading with the wrong table would soon lose the position.
constexpr OptionTable middleOptions = makeTable(0x20, {{0x00, u16}, {0x09, u16}, {0x0A, u16}, {0x1E, u16},
                                                        {0x16, twoU16}, {0x19, OptionEffect::DrawOffset},
                                                        {0x1A, OptionEffect::DrawHeight},
                                                        {0x1D, OptionEffect::MinimapColour}});
// Two bytes give the minimap colour here, and the later one in an object wins. Draw offset and
// height are not taken from this layout.
constexpr OptionTable transitionalOptions =
    makeTable(0x1E, {{0x00, u16}, {0x08, u16}, {0x09, u16}, {0x19, u16}, {0x1D, u16}, {0x15, twoU16},
                     {0x18, twoU16}, {0x16, OptionEffect::MinimapColour}, {0x1C, OptionEffect::MinimapColour}});
// Nothing is kept from these options: their data is only stepped over, and the sprite's offset,
// height and colour stay as the store created them.
constexpr OptionTable oldestOptions =
    makeTable(0x1D, {{0x00, u16}, {0x07, u16}, {0x08, u16}, {0x13, u16}, {0x16, u16}, {0x1D, u16},
                     {0x10, twoU16}, {0x15, OptionEffect::Unknown}});

const OptionTable& optionTable(DatLayout layout)
{
    switch (layout) {
    case DatLayout::Newest:
        return newestOptions;
    case DatLayout::Middle:
        return middleOptions;
    case DatLayout::Transitional:
        return transitionalOptions;
    case DatLayout::Oldest:
        break;
    }
    return oldestOptions;
}

// The two newest layouts give up at an unknown option byte; the older ones
// read on, taking the next byte as the next option byte.
bool stopsAtUnknownOption(DatLayout layout)
{
    return layout == DatLayout::Newest || layout == DatLayout::Middle;
}

// Every layout but the oldest carries a pattern-z byte.
bool hasPatternZ(DatLayout layout)
{
    return layout != DatLayout::Oldest;
}

} // namespace

// The order of the tests matters, as the middle range is open at both ends: 0x439D5A33 itself is
// Transitional, 0x439D5A34 to 0x4C2C7992 are Middle, 0x4C2C7993 and above are Newest, and anything
// lower is Oldest.
DatLayout datLayoutForSignature(uint32_t signature)
{
    if (signature >= newestSignature) {
        return DatLayout::Newest;
    }
    if (signature > patternZSignature) {
        return DatLayout::Middle;
    }
    if (signature == patternZSignature) {
        return DatLayout::Transitional;
    }
    return DatLayout::Oldest;
}

// Little-endian reads from the bytes of the file; a read past the end fails
// and leaves the value alone.
class DatReader::Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // Cannot wrap below zero, because every read checks this before it moves the position and so
    // the position never passes the size.
    size_t remaining() const { return size_ - position_; }
    bool u8(uint8_t& value)
    {
        if (remaining() < 1) {
            return false;
        }
        value = data_[position_++];
        return true;
    }
    bool u16(uint16_t& value)
    {
        if (remaining() < 2) {
            return false;
        }
        value = littleEndianU16(data_ + position_);
        position_ += 2;
        return true;
    }
    bool u32(uint32_t& value)
    {
        if (remaining() < 4) {
            return false;
        }
        value = littleEndianU32(data_ + position_);
        position_ += 4;
        return true;
    }
    bool skip(size_t n)
    {
        if (remaining() < n) {
            return false;
        }
        position_ += n;
        return true;
    }

private:
    // Borrowed, not owned: the bytes must outlive the cursor.
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

DatReader::DatReader(SpriteStore& store, std::string& error, std::vector<std::string>& warnings)
    : store_(store), error_(error), warnings_(warnings)
{
}

// The warnings reach the caller's list only here, after success and failure alike, so that list
// must outlive the reader and is complete only once the reader is gone.
DatReader::~DatReader()
{
    for (std::string& text : found_.texts()) {
        warnings_.push_back(std::move(text));
    }
}

bool DatReader::readFile(const std::string& fileName)
{
    FileReadHandle file(fileName);
    std::vector<uint8_t> content;
    if (file.isOk()) {
        content.resize(file.size());
        file.getRaw(content.data(), content.size());
    }
    // Asked again after the read, so this one branch covers both a file that did not open and one
    // that could not be read in full.
    if (!file.isOk()) {
        error_ += "Failed to open " + fileName + " for reading\nThe error reported was:" + file.getErrorMessage();
        return false;
    }
    file.close();
    return readBytes(content.data(), content.size());
}

bool DatReader::readBytes(const uint8_t* data, size_t size)
{
    Cursor cursor(data, size);
    uint32_t signature = 0;
    uint16_t itemCount = 0;
    uint16_t creatureCount = 0;
    uint16_t effectCount = 0;
    uint16_t missileCount = 0;
    // The header takes 12 bytes: four for the signature and two for each count. The effect and
    // missile counts are read only to move past them, and their objects are not loaded.
    if (!cursor.u32(signature) || !cursor.u16(itemCount) || !cursor.u16(creatureCount) || !cursor.u16(effectCount) ||
        !cursor.u16(missileCount)) {
        return fail("Tibia.dat: the file is too short for its header");
    }
    store_.setItemCount(itemCount);
    store_.setCreatureCount(creatureCount);
    layout_ = datLayoutForSignature(signature);

    // Ids start at 100 and the item count is itself the last item id: 105 items and 10 creatures
    // give the ids 100 to 115, which is 16 objects. A sum below 100 reads no object and succeeds.
    const int lastId = itemCount + creatureCount;
    // Keeps the narrowing to 16 bits in readObject from losing part of an id.
    if (lastId > highestObjectId) {
        return fail("Tibia.dat: " + std::to_string(itemCount) + " items and " + std::to_string(creatureCount) +
                    " creatures need object ids above 65535");
    }
    for (int id = firstObjectId; id <= lastId; ++id) {
        if (!readObject(cursor, id)) {
            return false;
        }
    }
    return true;
}

bool DatReader::readObject(Cursor& cursor, int id)
{
    // The sprite enters the store before it is read, so a failure leaves a partly filled one
    // behind for the caller to clear.
    GameSprite& sprite = store_.createGameSprite(id);
    sprite.clientId = static_cast<uint16_t>(id);
    if (!readOptions(cursor, sprite)) {
        return false;
    }
    return readSpriteLayout(cursor, sprite);
}

bool DatReader::readOptions(Cursor& cursor, GameSprite& sprite)
{
    const OptionTable& table = optionTable(layout_);
    // An unknown byte at the very start of the options is therefore reported as coming after
    // '255'.
    uint8_t previous = endOfOptions;
    uint8_t option = 0;
    while (true) {
        if (!cursor.u8(option)) {
            return failAtEnd("options", sprite);
        }
        // Tested before the table is consulted, where 0xFF would count as unknown.
        if (option == endOfOptions) {
            return true;
        }
        uint16_t first = 0;
        uint16_t second = 0;
        bool complete = true;
        switch (table[option]) {
        case OptionEffect::Unknown:
            found_.add("Tibia.dat: Unknown optbyte '" + std::to_string(option) + "' after '" +
                       std::to_string(previous) + "'");
            // The newer layouts cannot be read past a byte they do not know;
            // the failure says where it stopped.
            if (stopsAtUnknownOption(layout_)) {
                return fail("Tibia.dat: the unknown option byte " + std::to_string(option) + " of object " +
                            std::to_string(sprite.clientId) + " ends the reading");
            }
            break;
        case OptionEffect::Flag:
            break;
        case OptionEffect::SkipU16:
            complete = cursor.skip(2);
            break;
        case OptionEffect::SkipTwoU16:
            complete = cursor.skip(4);
            break;
        // The horizontal offset is stored before the vertical one. When the file ends here, the
        // zeros left in the sprite do not matter, as the check below ends the reading.
        case OptionEffect::DrawOffset:
            complete = cursor.u16(first) && cursor.u16(second);
            sprite.drawOffsetX = first;
            sprite.drawOffsetY = second;
            break;
        case OptionEffect::DrawHeight:
            complete = cursor.u16(first);
            sprite.drawHeight = first;
            break;
        case OptionEffect::MinimapColour:
            complete = cursor.u16(first);
            sprite.minimapColour = first;
            break;
        }
        if (!complete) {
            return failAtEnd("options", sprite);
        }
        previous = option;
    }
}

bool DatReader::readSpriteLayout(Cursor& cursor, GameSprite& sprite)
{
    uint8_t exactSize = 0;
    if (!cursor.u8(sprite.width) || !cursor.u8(sprite.height)) {
        return failAtEnd("pictures", sprite);
    }
    // This byte exists only for objects larger than one cell: a 1 by 1 object has none, a 2 by 1
    // object has one. Its value is not kept, but it has to be consumed.
    if ((sprite.width > 1 || sprite.height > 1) && !cursor.u8(exactSize)) {
        return failAtEnd("pictures", sprite);
    }
    // The oldest layout has no such byte, and 1 leaves the product below unchanged.
    sprite.patternZ = 1;
    if (!cursor.u8(sprite.layers) || !cursor.u8(sprite.patternX) || !cursor.u8(sprite.patternY) ||
        (hasPatternZ(layout_) && !cursor.u8(sprite.patternZ)) || !cursor.u8(sprite.frames)) {
        return failAtEnd("pictures", sprite);
    }
    // Seven factors of at most 255 stay below 2 to the power of 56, so 64 bits cannot overflow
    // where 32 could. A 2 by 2 object with one layer, patterns 4, 1 and 1 and two frames has 32
    // pictures, or 64 bytes of ids. A zero in any factor gives no pictures.
    const uint64_t pictureCount = uint64_t{sprite.width} * sprite.height * sprite.layers * sprite.patternX *
                                  sprite.patternY * sprite.patternZ * sprite.frames;
    // Each id takes two bytes. Checking before the reserve keeps a damaged count from asking for a
    // huge block of memory.
    if (pictureCount > cursor.remaining() / 2) {
        return fail("Tibia.dat: object " + std::to_string(sprite.clientId) + " lists " +
                    std::to_string(pictureCount) + " pictures, more than the rest of the file holds");
    }
    sprite.pictureCount = static_cast<uint32_t>(pictureCount);
    sprite.images.reserve(sprite.pictureCount);
    for (uint32_t k = 0; k < sprite.pictureCount; ++k) {
        uint16_t pictureId = 0;
        // The answer can be ignored, since the check above made sure that all the ids are there.
        cursor.u16(pictureId);
        // The sprite is given the image's address, so the store must not move its images while
        // sprites refer to them.
        sprite.images.push_back(&store_.findOrCreateImage(pictureId));
    }
    return true;
}

// Always answers false, so a caller can report and leave in one statement. The text is appended,
// which keeps whatever the caller's error string already held.
bool DatReader::fail(const std::string& message)
{
    error_ += message;
    return false;
}

bool DatReader::failAtEnd(const char* part, const GameSprite& sprite)
{
    return fail(std::string("Tibia.dat: the file ends inside the ") + part + " of object " +
                std::to_string(sprite.clientId));
}
