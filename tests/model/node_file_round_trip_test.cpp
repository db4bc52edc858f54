// Round trips of generated node trees through the node-file handles, against
// a small encoder of the container written here independently of them.
#include "model/node_file.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct TreeNode {
    uint8_t type = 0;
    Bytes data;
    std::vector<TreeNode> children;

    // Compares type, data and then the children in order, and so the whole subtree.
    bool operator==(const TreeNode&) const = default;
};

// Puts the children between a node's data and its end marker. The type goes out unescaped, so it
// has to stay below 0xFD. A childless node of type 6 with the data FD becomes FE 06 FD FD FF.
void encodeNode(const TreeNode& node, Bytes& out)
{
    out.push_back(0xFE);
    out.push_back(node.type);
    for (uint8_t byte : node.data) {
        if (byte == 0xFD || byte == 0xFE || byte == 0xFF) {
            out.push_back(0xFD);
        }
        out.push_back(byte);
    }
    for (const TreeNode& child : node.children) {
        encodeNode(child, out);
    }
    out.push_back(0xFF);
}

Bytes encodeFile(const TreeNode& root)
{
    // Four zero bytes stand before the root as the file's identifier; the memory handles work
    // without them.
    Bytes out(4, 0);
    encodeNode(root, out);
    return out;
}

// A tree five levels below the root, whose data together hold every byte
// value, runs of markers and escapes, and one node of more than 70,000 bytes.
TreeNode makeTree()
{
    // The fixed seed gives the same tree on every run. The multiplication wraps in unsigned
    // arithmetic, and bits 16 to 23 become the byte.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    TreeNode root{1, {}, {}};
    for (int value = 0; value < 256; ++value) {
        root.data.push_back(static_cast<uint8_t>(value));
    }
    for (int area = 0; area < 3; ++area) {
        TreeNode areaNode{4, {static_cast<uint8_t>(area), 0xFF, 0xFE, 0xFD, 0xFD}, {}};
        for (int tile = 0; tile < 4; ++tile) {
            TreeNode tileNode{5, {}, {}};
            // The four tiles hold 3, 10, 17 and 24 bytes, so the typed appends end at different
            // remainders.
            for (int n = 0; n < 3 + tile * 7; ++n) {
                tileNode.data.push_back(next());
            }
            TreeNode item{6, {0xFD}, {}};
            TreeNode inner{6, {}, {}};
            TreeNode deepest{6, {static_cast<uint8_t>(255 - tile), 0xFE}, {}};
            inner.children.push_back(deepest);
            inner.children.push_back(TreeNode{7, {}, {}});
            item.children.push_back(inner);
            tileNode.children.push_back(item);
            // The vectors store copies, so each node must be filled before it is added to its
            // parent.
            areaNode.children.push_back(tileNode);
        }
        root.children.push_back(areaNode);
    }
    TreeNode big{9, {}, {}};
    for (int n = 0; n < 72000; ++n) {
        // Every fifth byte needs an escape: n = 0, 5, 10 give FD, FF, FE, and so on in turn.
        big.data.push_back(n % 5 == 0 ? static_cast<uint8_t>(0xFD + n % 3) : next());
    }
    root.children[1].children[2].children.push_back(big);
    return root;
}

// Writes one node with a mix of the typed appends, so each of them meets
// escaped bytes and buffer ends.
void writeNode(NodeFileWriteHandle& writer, const TreeNode& node)
{
    ASSERT_TRUE(writer.addNode(node.type));
    size_t at = 0;
    int step = 0;
    while (at < node.data.size()) {
        const size_t left = node.data.size() - at;
        const uint8_t* bytes = node.data.data() + at;
        // The step moves on even when too few bytes are left for the chosen append. With one byte
        // left, cases 1 and 2 fall through to the next round and addRaw() takes it, so the loop
        // ends.
        switch (step++ % 4) {
        case 0:
            ASSERT_TRUE(writer.addU8(bytes[0]));
            at += 1;
            break;
        case 1:
            if (left >= 2) {
                // The low byte comes first, so the integer lands in the file in the order of the
                // data.
                ASSERT_TRUE(writer.addU16(static_cast<uint16_t>(bytes[0] | bytes[1] << 8)));
                at += 2;
            }
            break;
        case 2:
            if (left >= 4) {
                // The top byte is widened to unsigned before its shift; as an int, a value from
                // 0x80 up would run into the sign bit.
                ASSERT_TRUE(writer.addU32(static_cast<uint32_t>(bytes[0]) | bytes[1] << 8 | bytes[2] << 16
                    | static_cast<uint32_t>(bytes[3]) << 24));
                at += 4;
            }
            break;
        default: {
            // The pieces grow with the position, up to 40000 bytes. In the big node the first raw
            // append starts at 7 and takes 8 bytes, the second starts at 22 and takes 23.
            const size_t n = std::min<size_t>(left, 1 + at % 40000);
            ASSERT_TRUE(writer.addRaw(bytes, n));
            at += n;
        }
        }
    }
    for (const TreeNode& child : node.children) {
        writeNode(writer, child);
    }
    ASSERT_TRUE(writer.endNode());
}

TreeNode readNode(FileNode& node)
{
    TreeNode result;
    EXPECT_TRUE(node.getU8(result.type));
    // The type has been read by now, so the bytes left are exactly the data. A node without data
    // asks getRaw() for zero bytes, which must succeed too.
    result.data.resize(node.bytesLeft());
    EXPECT_TRUE(node.getRaw(result.data.data(), result.data.size()));
    // Each child is read with its whole subtree before advance() moves to its sibling.
    for (FileNode* child = node.getChild(); child; child = child->advance()) {
        result.children.push_back(readNode(*child));
    }
    return result;
}

} // namespace

TEST(NodeFileRoundTrip, DiskFileMatchesTheEncoderByteForByteAndReadsBackIdentical)
{
    TempDir folder;
    const std::string name = folder.file("tree.otbm");
    const TreeNode tree = makeTree();
    {
        DiskNodeFileWriteHandle writer(name);
        ASSERT_TRUE(writer.isOk());
        writeNode(writer, tree);
        // A failed ASSERT inside writeNode() leaves only that call, so the handle's own state is
        // checked here as well.
        EXPECT_TRUE(writer.isOk());
        EXPECT_TRUE(writer.close());
        EXPECT_EQ(writer.getError(), FILE_NO_ERROR);
    }
    const Bytes expected = encodeFile(tree);
    // More than twice the 32767 bytes at which the buffer goes out, so the comparison covers
    // several flushes.
    ASSERT_GT(expected.size(), 70000u);
    EXPECT_TRUE(readFileBytes(name) == expected);

    DiskNodeFileReadHandle reader(name);
    ASSERT_TRUE(reader.isOk());
    EXPECT_EQ(reader.size(), expected.size());
    FileNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(readNode(*root) == tree);
    // The root has no sibling: a null without an error is the regular end of the file.
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader.getError(), FILE_NO_ERROR);
    EXPECT_EQ(reader.getErrorMessage(), "No error");
}

TEST(NodeFileRoundTrip, MemoryHandlesCarryTheSameTreeWithoutIdentifier)
{
    const TreeNode tree = makeTree();
    MemoryNodeFileWriteHandle writer;
    ASSERT_TRUE(writer.isOk());
    writeNode(writer, tree);
    ASSERT_TRUE(writer.isOk());
    const Bytes expected = encodeFile(tree);
    // A copy, so the reader below does not depend on the writer's memory.
    const Bytes written(writer.getMemory(), writer.getMemory() + writer.getSize());
    EXPECT_TRUE(written == Bytes(expected.begin() + 4, expected.end()));

    MemoryNodeFileReadHandle reader(written.data(), written.size());
    FileNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(readNode(*root) == tree);
    // Nothing may be left over behind the root's end marker.
    EXPECT_EQ(reader.tell(), reader.size());
    EXPECT_TRUE(reader.isOk());
    EXPECT_TRUE(writer.close());
    EXPECT_FALSE(writer.isOpen());
}

TEST(NodeFileRoundTrip, ChildrenLeftUnreadAreSkippedAtEveryDepth)
{
    const TreeNode tree = makeTree();
    const Bytes file = encodeFile(tree);
    // Read only the first child of each area and its first grandchild's
    // first child, then move on: every skipped subtree must be consumed.
    MemoryNodeFileReadHandle reader(file.data() + 4, file.size() - 4);
    FileNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    size_t areas = 0;
    // Only the type of each area is read, so advance() has to pass its remaining data, the rest of
    // the opened item and the other three tiles. In the second area that includes the node of
    // 72000 bytes.
    for (FileNode* area = root->getChild(); area; area = area->advance(), ++areas) {
        uint8_t type = 0;
        ASSERT_TRUE(area->getU8(type));
        EXPECT_EQ(type, 4);
        FileNode* tile = area->getChild();
        ASSERT_NE(tile, nullptr);
        FileNode* item = tile->getChild();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->getChild(), nullptr);
    }
    EXPECT_EQ(areas, 3u);
    EXPECT_EQ(reader.getError(), FILE_NO_ERROR);
    // Leaving the root must also find the end of the input without an error.
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader.getError(), FILE_NO_ERROR);
}
