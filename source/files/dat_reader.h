#pragma once
// Reads a client's Tibia.dat into the sprite store: one GameSprite per item
// and creature outfit with its size, layers, patterns, frames, drawing
// offset, elevation and minimap colour, and the shared image of every
// picture id it lists. The pictures' pixels come later from Tibia.spr.
//
// The file is read whole and parsed from memory; every count is checked
// against what is left of the file before anything is allocated, so a
// damaged file ends with an error text instead of a wild read.
#include "model/warning_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameSprite;
class SpriteStore;

// The four record layouts of Tibia.dat, chosen by the file's signature:
// they number the option bytes differently, and only the two newest carry a
// drawing offset and an elevation.
enum class DatLayout {
    // Signature 0x4C2C7993 or higher: option bytes 0x00 to 0x1F.
    Newest,
    // Above 0x439D5A33 and below 0x4C2C7993: option bytes 0x00 to 0x20.
    Middle,
    // Exactly 0x439D5A33: option bytes 0x00 to 0x1E, the first with a
    // pattern-z byte.
    Transitional,
    // Below 0x439D5A33: option bytes 0x00 to 0x1D without 0x15, no pattern z.
    Oldest,
};

DatLayout datLayoutForSignature(uint32_t signature);

class DatReader {
public:
    // The error text is appended to; the warnings met are appended to the
    // list when the reader goes, each text once with its count and a
    // bounded number of them (see WarningList).
    DatReader(SpriteStore& store, std::string& error, std::vector<std::string>& warnings);
    ~DatReader();
    DatReader(const DatReader&) = delete;
    DatReader& operator=(const DatReader&) = delete;

    // Reads the file; false on a fatal failure. GameSprites made before a
    // failure stay in the store (the caller unloads the release).
    bool readFile(const std::string& fileName);
    // The same for the bytes of a whole file.
    bool readBytes(const uint8_t* data, size_t size);

private:
    class Cursor;

    bool readObject(Cursor& cursor, int id);
    bool readOptions(Cursor& cursor, GameSprite& sprite);
    bool readSpriteLayout(Cursor& cursor, GameSprite& sprite);
    bool fail(const std::string& message);
    // The file ended inside a part of an object's record.
    bool failAtEnd(const char* part, const GameSprite& sprite);

    SpriteStore& store_;
    std::string& error_;
    std::vector<std::string>& warnings_;
    WarningList found_;
    DatLayout layout_ = DatLayout::Newest;
};
