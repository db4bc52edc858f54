#pragma once
// One kind of creature (a monster or an npc) that can stand on a map tile:
// its name, its outfit and the brush that paints it.
#include "model/outfit.h"

#include <cstdint>
#include <string>

class CreatureBrush;

class CreatureType {
public:
    Outfit getOutfit() const
    {
        return Outfit{lookType, lookItem, lookAddon, lookHead, lookBody, lookLegs, lookFeet};
    }

    bool isNpc = false;
    // A placeholder for a name met in a map without a definition.
    bool missing = false;
    bool inTileset = false;
    bool fromDataDir = false;
    std::string name;
    int32_t lookType = 0;
    int32_t lookItem = 0;
    int32_t lookAddon = 0;
    int32_t lookHead = 0;
    int32_t lookBody = 0;
    int32_t lookLegs = 0;
    int32_t lookFeet = 0;
    CreatureBrush* brush = nullptr;
};
