#pragma once
// A spawn centred on a tile: the square of tiles within its radius.
#include <cstdint>
#include <memory>

class Spawn {
public:
    explicit Spawn(int32_t radius) : radius(radius) {}

    std::unique_ptr<Spawn> deepCopy() const
    {
        auto copy = std::make_unique<Spawn>(radius);
        copy->selected = selected;
        return copy;
    }

    bool isSelected() const { return selected != 0; }
    void select() { selected = 1; }
    void deselect() { selected = 0; }

    int32_t radius;
    uint8_t selected = 0;
};
