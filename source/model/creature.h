#pragma once
// A creature placed on a tile, by the name of its creature type.
#include "model/outfit.h"

#include <cstdint>
#include <memory>
#include <string>

class Creature {
public:
    explicit Creature(std::string name) : name(std::move(name)) {}

    std::unique_ptr<Creature> deepCopy() const;
    // The outfit of the creature type of that name; all zero when there is none.
    Outfit getOutfit() const;

    bool isSelected() const { return selected != 0; }
    void select() { selected = 1; }
    void deselect() { selected = 0; }

    std::string name;
    int32_t spawnTime = 0;
    // Used while the spawn file is written.
    uint8_t saved = 0;
    uint8_t selected = 0;
};
