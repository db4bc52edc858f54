/*
 * Appends integers, positions and cursors to a message's byte buffer, behind the space kept for
 * the header. The larger writers are built from the integer ones, so the byte order is settled in
 * those alone.
 */
#include "live/core/live_message.h"

#include "live/core/live_cursor.h"
#include "model/position.h"

void LiveMessage::writeU16(uint16_t value)
{
    // Low byte first: 0x1234 is stored as 34 12.
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void LiveMessage::writeU32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void LiveMessage::writePosition(const Position& position)
{
    writeU16(static_cast<uint16_t>(position.x));
    writeU16(static_cast<uint16_t>(position.y));
    writeU8(static_cast<uint8_t>(position.z));
}

void LiveMessage::writeCursor(const LiveCursor& cursor)
{
    writeU32(cursor.userId);
    writeU8(cursor.red);
    writeU8(cursor.green);
    writeU8(cursor.blue);
    writeU8(cursor.alpha);
    writePosition(cursor.position);
}

void LiveMessage::recycle()
{
    // Shrinking a vector keeps its capacity, so a reused message can be filled again without
    // allocating up to its earlier size.
    bytes_.resize(headerSize);
    sendPosition_ = headerPending;
}
