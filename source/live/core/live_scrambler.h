#pragma once
// The byte-scrambling step every live message passes through before it is
// sent: each byte is mixed with the session's key and rotated. It hides the
// payload from a casual look at the stream; it is no encryption. The key
// comes from the setting LIVE_SCRAMBLE_KEY, so that both ends of a session
// can agree on one without a rebuild.
#include <cstddef>
#include <cstdint>

class LiveScrambler {
public:
    explicit LiveScrambler(uint8_t key) : key_(key) {}

    // The key of the settings (its low byte).
    static LiveScrambler fromSettings();

    uint8_t scramble(uint8_t byte) const
    {
        const uint8_t mixed = byte ^ key_;
        return static_cast<uint8_t>(mixed << 3 | mixed >> 5);
    }
    void scramble(uint8_t* bytes, size_t size) const
    {
        for (size_t index = 0; index < size; ++index) {
            bytes[index] = scramble(bytes[index]);
        }
    }

private:
    uint8_t key_;
};
