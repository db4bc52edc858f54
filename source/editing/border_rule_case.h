#pragma once
// SpecificCase: the conditions and actions of one "specific" block of a
// ground brush's border rule, applied after the borders of a tile are laid.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _xmlNode xmlNode;

struct SpecificCase {
    // One entry per condition: a border item id, a group number or an item id.
    std::vector<uint16_t> matchList;
    uint32_t matchGroup = 0;
    uint32_t matchGroupEdge = 0;
    uint16_t replaceItem = 0;
    uint16_t replacement = 0;
    bool deleteBorders = false;
};

// Reads the "conditions" and "actions" of a "specific" element. The case is
// made at the first condition or action that succeeds, so it stays none
// when none does. False when an action names a replacement item without an
// item type, which ends the brush's load.
bool readSpecificCase(xmlNode* element, std::vector<std::string>& warnings, std::unique_ptr<SpecificCase>& result);
