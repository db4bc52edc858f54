#pragma once
// The house dialog's fields and what OK decides with them: the rent read
// from its text, the refusals of a negative rent and of an empty name, the
// question for each other house of the same name, and the writing into the
// house. Nothing reaches the house before every check has passed.
#include <cstdint>
#include <functional>
#include <string>

class House;
class HouseList;
class Map;

struct HouseFields {
    std::string name; // UTF-8, as stored in the map
    std::string rentText;
    bool guildhall = false;
};

// The leading decimal integer of the text (after blanks, with an optional
// sign): "12.5" gives 12, "1e3" gives 1, a text without one gives 0. Numbers
// beyond the 32-bit range stop at its ends.
int32_t rentFromText(const std::string& text);

// Shows a message box (caption, message, style) and answers the button
// pressed.
using AskUser = std::function<int(const std::string& caption, const std::string& message, long style)>;

// OK's checks, in order: a negative rent, then an empty name, each refused
// with an error; then, when warnForDuplicateName, one question for every
// other house of the map with exactly that name, in ascending id, where No
// stops. True when the house may take the fields.
bool houseFieldsAccepted(const HouseFields& fields, const House& house, const HouseList& houses,
                         bool warnForDuplicateName, const AskUser& ask);

// The house takes the name, rent and guildhall flag (never a new id); a
// change marks the map changed. True when something changed.
bool applyHouseFields(const HouseFields& fields, House& house, Map& map);
