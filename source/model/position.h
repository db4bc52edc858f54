#pragma once
// A position on the map: x and y in tiles, z the floor (7 is ground level,
// 0 the highest floor, 15 the deepest).
#include <compare>
#include <cstdint>
#include <iosfwd>

constexpr int32_t mapMaxCoordinate = 65535;
constexpr int32_t mapMaxFloor = 15;
constexpr int32_t groundFloor = 7;

struct Position {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Position() = default;
    constexpr Position(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}

    // Only valid positions may reach the tile index.
    constexpr bool isValid() const
    {
        return x >= 0 && x <= mapMaxCoordinate && y >= 0 && y <= mapMaxCoordinate && z >= 0 &&
               z <= mapMaxFloor;
    }

    friend constexpr bool operator==(const Position&, const Position&) = default;
    // Ordered sets of positions sort by floor, then row, then column.
    friend constexpr std::strong_ordering operator<=>(const Position& a, const Position& b)
    {
        if (auto order = a.z <=> b.z; order != 0) {
            return order;
        }
        if (auto order = a.y <=> b.y; order != 0) {
            return order;
        }
        return a.x <=> b.x;
    }
};

// The text form x:y:z.
std::ostream& operator<<(std::ostream& stream, const Position& position);

// Reads x:y:z; the target changes only when all five reads succeed, otherwise
// the stream's failure state tells the caller.
std::istream& readPosition(std::istream& stream, Position& position);
