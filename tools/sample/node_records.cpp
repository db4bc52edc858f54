/*
 * Flattens a node tree into records and rebuilds it, with depth alone deciding where nodes close.
 */
#include "sample/node_records.h"

std::vector<NodeRecord> readNodeRecords(NodeFileReadHandle& reader)
{
    std::vector<NodeRecord> records;
    walkNodes(reader, [&records](FileNode& node, size_t depth) {
        NodeRecord record{depth, std::vector<uint8_t>(node.bytesLeft())};
        node.getRaw(record.data.data(), record.data.size());
        records.push_back(std::move(record));
        return true;
    });
    return records;
}

bool writeNodeRecords(const std::vector<NodeRecord>& records, NodeFileWriteHandle& writer)
{
    size_t open = 0;
    for (const NodeRecord& record : records) {
        // Closes what is still open at this depth or below: after depths 0, 1 and 2, a record of
        // depth 1 finds three open nodes and closes two, which leaves the root as its parent.
        for (; open > record.depth; --open) {
            writer.endNode();
        }
        if (record.data.empty() || !writer.addNode(record.data[0])) {
            return false;
        }
        writer.addRaw(record.data.data() + 1, record.data.size() - 1);
        ++open;
    }
    for (; open > 0; --open) {
        writer.endNode();
    }
    return writer.isOk();
}
