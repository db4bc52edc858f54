/*
 * Reads, checks and stores what was typed in the house dialog. houseFieldsAccepted asks and
 * refuses but writes nothing, while applyHouseFields writes without repeating a check, so the
 * checks have to run first. Both read the rent through rentFromText, so the number checked is the
 * number stored.
 */
#include "gui/core/house_form.h"

#include "model/house.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/reporter.h"

#include <algorithm>
#include <cctype>
#include <limits>

int32_t rentFromText(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    // The limit is one above the largest int32 because the negative end reaches one further, to
    // -2147483648. Capping after each digit also keeps value * 10 within 64 bits however long the
    // text is.
    constexpr int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = std::min(value * 10 + (text[at] - '0'), limit);
    }
    if (negative) {
        return static_cast<int32_t>(-value);
    }
    return static_cast<int32_t>(std::min(value, limit - 1));
}

bool houseFieldsAccepted(const HouseFields& fields, const House& house, const HouseList& houses,
                         bool warnForDuplicateName, const AskUser& ask)
{
    if (rentFromText(fields.rentText) < 0) {
        ask("Error", "House rent cannot be less than 0.", DIALOG_STYLE_OK);
        return false;
    }
    if (fields.name.empty()) {
        ask("Error", "House name cannot be nil.", DIALOG_STYLE_OK);
        return false;
    }
    if (!warnForDuplicateName) {
        return true;
    }
    for (const auto& [id, other] : houses) {
        if (id != house.id && other->name == fields.name &&
            ask("Warning", "This house name is already in use, are you sure you want to continue?",
                DIALOG_STYLE_YES_NO) != DIALOG_YES) {
            return false;
        }
    }
    return true;
}

bool applyHouseFields(const HouseFields& fields, House& house, Map& map)
{
    const int32_t rent = rentFromText(fields.rentText);
    // The stored guildhall value is compared as a flag, so any nonzero value equals a ticked box
    // and doesn't mark the map changed.
    if (house.name == fields.name && house.rent == rent && (house.guildhall != 0) == fields.guildhall) {
        return false;
    }
    house.name = fields.name;
    house.rent = rent;
    house.guildhall = fields.guildhall ? 1 : 0;
    map.setChanged();
    return true;
}
