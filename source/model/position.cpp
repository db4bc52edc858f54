/*
 * Writes a position as x:y:z and reads that form back, without checking the ranges of the numbers.
 */
#include "model/position.h"

#include <istream>
#include <ostream>

std::ostream& operator<<(std::ostream& stream, const Position& position)
{
    return stream << position.x << ':' << position.y << ':' << position.z;
}

std::istream& readPosition(std::istream& stream, Position& position)
{
    // Parsing fills a local copy, so 100:200 without a floor fails at the second separator and
    // leaves the target alone.
    Position read;
    char firstSeparator = 0;
    char secondSeparator = 0;
    stream >> read.x >> firstSeparator;
    if (stream && firstSeparator != ':') {
        stream.setstate(std::ios::failbit);
    }
    stream >> read.y >> secondSeparator;
    if (stream && secondSeparator != ':') {
        stream.setstate(std::ios::failbit);
    }
    stream >> read.z;
    if (stream) {
        position = read;
    }
    return stream;
}
