/*
 * Looks up a fluid's display name in a table indexed by subtype.
 */
#include "model/fluid_names.h"

#include <array>

namespace {

// Subtypes 0 to 28; a null entry has no name of its own.
constexpr std::array<const char*, 29> fluidNames = {
    "None",     "Water",     "Blood", "Beer",  "Slime",        "Lemonade", "Milk",    "Manafluid",
    nullptr,    "Water",     "Lifefluid", "Oil", "Slime",      "Urine",    "Coconut Milk", "Wine",
    nullptr,    nullptr,     nullptr, "Mud",   nullptr,        "Fruit Juice", nullptr, nullptr,
    nullptr,    nullptr,     "Lava",  "Rum",   "Swamp",
};

} // namespace

std::string getFluidName(uint16_t subtype)
{
    // The bound is tested first, so 29 and above never index the table. 8 is in range but holds
    // null, so it ends as Unknown too.
    if (subtype < fluidNames.size() && fluidNames[subtype]) {
        return fluidNames[subtype];
    }
    return "Unknown";
}
