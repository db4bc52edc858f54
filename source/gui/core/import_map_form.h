#pragma once
// What the import map dialog decides: its choices with the merge behaviours
// they stand for, the character filters of its fields, and the checks of OK
// with their messages, in the order OK makes them.
#include "files/map_import.h"

#include <string>
#include <vector>

// The house and spawn choices, in the order the dialog lists them; the first
// of each is selected at first.
const std::vector<std::string>& houseImportLabels();
const std::vector<std::string>& spawnImportLabels();
HouseImport houseImportOfChoice(int choice);
SpawnImport spawnImportOfChoice(int choice);

// The characters a number field accepts, and whether a text holds only those
// (or only ASCII characters, for a name field).
extern const char* const NUMBER_FIELD_CHARACTERS;
bool holdsOnlyNumberCharacters(const std::string& text);
bool holdsOnlyAscii(const std::string& text);
// The message with which a field refuses a text that breaks its filter, and
// the caption of its box.
std::string invalidCharactersMessage(const std::string& text);
extern const char* const INVALID_CHARACTERS_CAPTION;

constexpr int IMPORT_OFFSET_LIMIT = 65000;

struct ImportMapInput {
    std::string fileName;
    std::string offsetX = "0";
    std::string offsetY = "0";
    int houseChoice = 0;
    int spawnChoice = 0;
};

struct ImportMapCheck {
    // The first refusal (empty when OK may go on) and its box's caption.
    std::string error;
    std::string caption;
    MapImportOptions options;
};

// The checks of OK: the fields' character filters, the file, then each
// offset (read as its leading integer) within -65000 to 65000.
ImportMapCheck checkImportMapInput(const ImportMapInput& input);
