#pragma once
// How a creature looks: an outfit with its addons and four colours, or an
// item shown instead.
#include <cstdint>

struct Outfit {
    int32_t lookType = 0;
    int32_t lookItem = 0;
    int32_t lookAddon = 0;
    int32_t lookHead = 0;
    int32_t lookBody = 0;
    int32_t lookLegs = 0;
    int32_t lookFeet = 0;

    friend bool operator==(const Outfit&, const Outfit&) = default;
};
