#pragma once
// One message of the live protocol while it is built and sent: its bytes,
// whose first four are kept for the length header that is written only when
// sending starts, and how far the socket has taken them (-1 before the
// header is written). Messages are recycled through their socket's pool.
//
// On the wire every integer is little-endian; positions are 16-bit x, 16-bit
// y and one byte z.
#include <cstddef>
#include <cstdint>
#include <vector>

struct LiveCursor;
struct Position;

class LiveMessage {
public:
    static constexpr size_t headerSize = 4;
    static constexpr int32_t headerPending = -1;

    LiveMessage() : bytes_(headerSize, 0) {}
    LiveMessage(const LiveMessage&) = delete;
    LiveMessage& operator=(const LiveMessage&) = delete;

    void writeU8(uint8_t value) { bytes_.push_back(value); }
    void writeU16(uint16_t value);
    void writeU32(uint32_t value);
    // x and y as their low 16 bits, z as its low byte.
    void writePosition(const Position& position);
    // Id, red, green, blue, alpha, then the position.
    void writeCursor(const LiveCursor& cursor);

    std::vector<uint8_t>& bytes() { return bytes_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t payloadSize() const { return bytes_.size() - headerSize; }

    int32_t sendPosition() const { return sendPosition_; }
    void setSendPosition(int32_t position) { sendPosition_ = position; }

    // Back to the four header bytes (whatever they hold) and no header
    // written, for reuse from the pool.
    void recycle();

private:
    std::vector<uint8_t> bytes_;
    int32_t sendPosition_ = headerPending;
};
