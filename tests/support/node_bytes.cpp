/*
 * Copies a writer's collected memory, builds a single escaped node, and sets a reader up over
 * given bytes.
 */
#include "support/node_bytes.h"

std::vector<uint8_t> collectedBytes(const MemoryNodeFileWriteHandle& writer)
{
    const uint8_t* memory = writer.getMemory();
    return std::vector<uint8_t>(memory, memory + writer.getSize());
}

std::vector<uint8_t> nodeBytes(uint8_t type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> bytes{0xFE, type};
    for (uint8_t byte : data) {
        // 0xFD, 0xFE and 0xFF serve as escape, start and end markers, so the data 01 FE is stored
        // as 01 FD FE.
        if (byte >= 0xFD) {
            bytes.push_back(0xFD);
        }
        bytes.push_back(byte);
    }
    bytes.push_back(0xFF);
    return bytes;
}

// The handle is built from the member's data, so bytes must stay declared before handle; this->
// avoids the parameter of the same name, already moved from.
NodeBytesReader::NodeBytesReader(std::vector<uint8_t> bytes)
    : bytes(std::move(bytes)), handle(this->bytes.data(), this->bytes.size())
{
}
