/*
 * Checks the import dialog's raw input and turns it into import options. checkImportMapInput
 * returns at the first refusal, so one message at most comes back, and a refusal carries default
 * options instead of half-read ones. An empty error is the sign that the options may be used.
 */
#include "gui/core/import_map_form.h"

#include "model/text_helpers.h"

#include <filesystem>
#include <iterator>

const char* const NUMBER_FIELD_CHARACTERS = "0123456789.,-+eE";
const char* const INVALID_CHARACTERS_CAPTION = "Validation conflict";

namespace {

struct HouseChoice {
    const char* label;
    HouseImport mode;
};

// A position in this table is both the place of the label in the dialog and the choice number read
// back, so label and mode move together when entries are reordered.
const HouseChoice HOUSE_CHOICES[] = {
    {"Smart Merge", HouseImport::SmartMerge},
    {"Insert", HouseImport::Insert},
    {"Merge", HouseImport::Merge},
    {"Don't import", HouseImport::DontImport},
};

bool fileExists(const std::string& fileName)
{
    // Passing an error code makes a failing file query answer false instead of throwing. A
    // directory is no regular file and is refused too.
    std::error_code error;
    return !fileName.empty() && std::filesystem::is_regular_file(std::filesystem::path(fileName), error);
}

std::string offsetRangeMessage(const char* axis)
{
    return std::string("The specified ") + axis + " offset needs to be in the range -" +
           std::to_string(IMPORT_OFFSET_LIMIT) + " to " + std::to_string(IMPORT_OFFSET_LIMIT);
}

bool withinOffsetLimit(int offset)
{
    return offset >= -IMPORT_OFFSET_LIMIT && offset <= IMPORT_OFFSET_LIMIT;
}

ImportMapCheck refusal(const std::string& caption, const std::string& error)
{
    ImportMapCheck check;
    check.caption = caption;
    check.error = error;
    return check;
}

} // namespace

const std::vector<std::string>& houseImportLabels()
{
    // Built once, on the first call; being static, it can be returned by reference.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all;
        for (const HouseChoice& choice : HOUSE_CHOICES) {
            all.emplace_back(choice.label);
        }
        return all;
    }();
    return labels;
}

const std::vector<std::string>& spawnImportLabels()
{
    static const std::vector<std::string> labels = {"Merge", "Don't import"};
    return labels;
}

HouseImport houseImportOfChoice(int choice)
{
    const bool known = choice >= 0 && choice < int(std::size(HOUSE_CHOICES));
    // A choice outside the table, such as -1 for no selection, falls back to the first entry,
    // Smart Merge.
    return known ? HOUSE_CHOICES[choice].mode : HOUSE_CHOICES[0].mode;
}

SpawnImport spawnImportOfChoice(int choice)
{
    // The 1 is the position of "Don't import" in spawnImportLabels, so the two have to change
    // together. Any other number means Merge.
    return choice == 1 ? SpawnImport::DontImport : SpawnImport::Merge;
}

bool holdsOnlyNumberCharacters(const std::string& text)
{
    // This tests the characters and not the form of a number: "1-2e" passes, and so does an empty
    // text.
    return text.find_first_not_of(NUMBER_FIELD_CHARACTERS) == std::string::npos;
}

bool holdsOnlyAscii(const std::string& text)
{
    for (const char byte : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would slip past the comparison
        // without the cast.
        if (static_cast<unsigned char>(byte) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string invalidCharactersMessage(const std::string& text)
{
    return "'" + text + "' contains invalid character(s)";
}

ImportMapCheck checkImportMapInput(const ImportMapInput& input)
{
    // The character filters come before the file is looked up, so a name with other than ASCII
    // bytes is refused for its characters even when such a file exists.
    if (!holdsOnlyAscii(input.fileName)) {
        return refusal(INVALID_CHARACTERS_CAPTION, invalidCharactersMessage(input.fileName));
    }
    for (const std::string* offset : {&input.offsetX, &input.offsetY}) {
        if (!holdsOnlyNumberCharacters(*offset)) {
            return refusal(INVALID_CHARACTERS_CAPTION, invalidCharactersMessage(*offset));
        }
    }
    if (!fileExists(input.fileName)) {
        return refusal("Error", "The specified map file doesn't exist");
    }
    ImportMapCheck check;
    check.options.offsetX = stringToInt(input.offsetX);
    check.options.offsetY = stringToInt(input.offsetY);
    // Both ends are allowed: 65000 and -65000 pass, 65001 is refused. When both offsets are out of
    // range, x is the one reported.
    if (!withinOffsetLimit(check.options.offsetX)) {
        return refusal("Error", offsetRangeMessage("x"));
    }
    if (!withinOffsetLimit(check.options.offsetY)) {
        return refusal("Error", offsetRangeMessage("y"));
    }
    check.options.houses = houseImportOfChoice(input.houseChoice);
    check.options.spawns = spawnImportOfChoice(input.spawnChoice);
    return check;
}
