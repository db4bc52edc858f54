/*
 * Exercises the reader of node files, a tree of nodes framed by 0xFE at the start and 0xFF at the
 * end, with 0xFD escaping data bytes that look like markers. The tests build such bytes by hand,
 * open them from disk or memory, and walk them with getChild() for the first child and advance()
 * for the next sibling. Errors are kept in the reader, not in the nodes, so a null node has to be
 * read together with getError(). Nodes belong to their reader and must not be used once it is
 * replaced.
 */
#include "model/node_file.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Puts the four zero bytes in front that a file on disk starts with. The vector is taken by value,
// so the caller's bytes stay as they were.
Bytes withIdentifier(Bytes nodes)
{
    nodes.insert(nodes.begin(), 4, 0);
    return nodes;
}

// A chain of nested nodes, each holding one data byte; closed only when asked.
Bytes nestedNodes(size_t depth, bool closed)
{
    Bytes bytes(4, 0);
    for (size_t level = 0; level < depth; ++level) {
        bytes.push_back(0xFE);
        // Staying below 200 keeps the data byte clear of 0xFD to 0xFF, so it needs no escape.
        bytes.push_back(static_cast<uint8_t>(level % 200));
    }
    if (closed) {
        // Each node lies inside the one before it, so all the end markers come together at the
        // end.
        bytes.insert(bytes.end(), depth, 0xFF);
    }
    return bytes;
}

// Reads whatever is still unread, including the leading type byte if nobody took it. The bytes are
// used up, so a second call gives an empty vector.
Bytes dataOf(FileNode& node)
{
    Bytes data(node.bytesLeft());
    node.getRaw(data.data(), data.size());
    return data;
}

class NodeFileReading : public ::testing::Test {
protected:
    // Opens the bytes as a file and answers its root node.
    FileNode* open(const Bytes& bytes)
    {
        const std::string name = folder.file("nodes.otbm");
        writeFile(name, bytes);
        // This destroys the previous reader, so node pointers from an earlier open() must not be
        // used after the next one.
        reader = std::make_unique<DiskNodeFileReadHandle>(name);
        return reader->getRootNode();
    }

    TempDir folder;
    std::unique_ptr<DiskNodeFileReadHandle> reader;
};

} // namespace

TEST_F(NodeFileReading, RefusesAFileWhoseIdentifierIsNotZero)
{
    // Only the last identifier byte differs from zero in the first case, the second has letters
    // there, and the third ends before the identifier is complete.
    for (const Bytes& bytes : {Bytes{0, 0, 0, 1, 0xFE, 1, 0xFF}, Bytes{'O', 'T', 'B', 'M', 0xFE, 1, 0xFF}, Bytes{0, 0}}) {
        EXPECT_EQ(open(bytes), nullptr);
        EXPECT_EQ(reader->getError(), FILE_SYNTAX_ERROR);
        EXPECT_EQ(reader->getErrorMessage(), "Node file syntax error");
        EXPECT_FALSE(reader->isOpen());
    }
}

TEST_F(NodeFileReading, RefusesARootWithoutStartMarker)
{
    EXPECT_EQ(open(Bytes{0, 0, 0, 0, 0x01, 0xFF}), nullptr);
    EXPECT_EQ(reader->getError(), FILE_SYNTAX_ERROR);
    // A file that ends right after the identifier is also a syntax error, not a premature end.
    EXPECT_EQ(open(Bytes{0, 0, 0, 0}), nullptr);
    EXPECT_EQ(reader->getError(), FILE_SYNTAX_ERROR);
}

TEST_F(NodeFileReading, AnUnreadableFileIsErrorOne)
{
    // Built directly, because open() would first write the file. The handle stays usable for
    // questions: they answer null or 0 instead of failing.
    DiskNodeFileReadHandle missing(folder.file("none.otbm"));
    EXPECT_FALSE(missing.isOk());
    EXPECT_EQ(missing.getError(), FILE_COULD_NOT_OPEN);
    EXPECT_EQ(missing.getErrorMessage(), "Could not open file");
    EXPECT_EQ(missing.getRootNode(), nullptr);
    EXPECT_EQ(missing.tell(), 0u);
    EXPECT_EQ(missing.size(), 0u);
}

TEST_F(NodeFileReading, EscapedBytesReadBackLiterally)
{
    // The pairs FD FE, FD FD and FD FF each give their second byte, 0x20 stands for itself, and
    // only the last FF ends the node.
    FileNode* root = open(withIdentifier({0xFE, 0x01, 0xFD, 0xFE, 0xFD, 0xFD, 0x20, 0xFD, 0xFF, 0xFF}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dataOf(*root), (Bytes{0x01, 0xFE, 0xFD, 0x20, 0xFF}));
    EXPECT_EQ(root->getChild(), nullptr);
}

TEST_F(NodeFileReading, AdvanceRefillsTheSameNodeWithItsSibling)
{
    FileNode* root = open(withIdentifier({0xFE, 1, 0xFE, 2, 'a', 'b', 0xFF, 0xFE, 3, 'c', 0xFF, 0xFF}));
    ASSERT_NE(root, nullptr);
    FileNode* first = root->getChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getChild(), nullptr);
    EXPECT_EQ(dataOf(*first), (Bytes{2, 'a', 'b'}));
    // The sibling is read into the same object, so the data of the first child is gone after this
    // call and has to be read before it.
    FileNode* second = first->advance();
    EXPECT_EQ(second, first);
    EXPECT_EQ(dataOf(*second), (Bytes{3, 'c'}));
    EXPECT_EQ(second->advance(), nullptr);
    // The children have all been passed, so the root does not start again from its first one.
    EXPECT_EQ(root->getChild(), nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_NO_ERROR);
}

// The reader hands out nodes where they lie in its cache; the nodes still
// being read keep their bytes when their children take the reader through
// many refills of the cache, escaped or not.
TEST_F(NodeFileReading, NodesKeepTheirBytesWhileTheirChildrenAreRead)
{
    // At four bytes each this is about 80 kB under each of the two children, enough to take the
    // reader far past the parents' own bytes.
    const int grandchildren = 20000;
    const Bytes childData[] = {{10, 11, 12}, {30, 0xFE, 31}};
    Bytes bytes = withIdentifier({0xFE, 1, 2, 3, 4});
    for (const Bytes& data : childData) {
        bytes.push_back(0xFE);
        for (uint8_t value : data) {
            // Only 0xFE in the second child needs the escape, so one child is stored plainly and
            // the other is not.
            if (value >= 0xFD) {
                bytes.push_back(0xFD);
            }
            bytes.push_back(value);
        }
        for (int index = 0; index < grandchildren; ++index) {
            bytes.insert(bytes.end(), {0xFE, 20, static_cast<uint8_t>(index % 250), 0xFF});
            // Every thousandth grandchild is followed by one whose data is an escaped 0xFF, 20 of
            // them under each child.
            if (index % 1000 == 0) {
                bytes.insert(bytes.end(), {0xFE, 21, 0xFD, 0xFF, 0xFF});
            }
        }
        bytes.push_back(0xFF);
    }
    bytes.push_back(0xFF);
    FileNode* root = open(bytes);
    ASSERT_NE(root, nullptr);
    uint8_t byte = 0;
    // One byte is taken now and the other three at the very end, so the root's read position must
    // survive as well as its bytes.
    ASSERT_TRUE(root->getU8(byte));
    FileNode* child = root->getChild();
    for (const Bytes& data : childData) {
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(child->getU8(byte));
        EXPECT_EQ(byte, data[0]);
        int seen = 0, escaped = 0;
        for (FileNode* grandchild = child->getChild(); grandchild; grandchild = grandchild->advance()) {
            const Bytes read = dataOf(*grandchild);
            if (read == Bytes{21, 0xFF}) {
                ++escaped;
                continue;
            }
            ASSERT_EQ(read, (Bytes{20, static_cast<uint8_t>(seen % 250)})) << seen;
            ++seen;
        }
        EXPECT_EQ(seen, grandchildren);
        EXPECT_EQ(escaped, grandchildren / 1000);
        // The rest of the child's data is read only after all its grandchildren, and before
        // advance() refills the child with its sibling.
        EXPECT_EQ(dataOf(*child), Bytes(data.begin() + 1, data.end()));
        child = child->advance();
    }
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(dataOf(*root), (Bytes{2, 3, 4}));
    EXPECT_EQ(reader->getError(), FILE_NO_ERROR);
}

TEST_F(NodeFileReading, TypedReadsFailAtTheEndAndLeaveThePositionThere)
{
    // type 7, u16 0x0201, u32 0x06050403, string "hi", long string "xyz",
    // then a string whose length claims more than is left.
    FileNode* root = open(withIdentifier({0xFE, 7, 1, 2, 3, 4, 5, 6, 2, 0, 'h', 'i', 3, 0, 0, 0, 'x', 'y', 'z',
        9, 0, 'a', 0xFF}));
    ASSERT_NE(root, nullptr);
    uint8_t type = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    std::string text;
    EXPECT_TRUE(root->getU8(type));
    EXPECT_EQ(type, 7);
    EXPECT_TRUE(root->getU16(u16));
    // Numbers are stored low byte first: the bytes 1, 2 read as 0x0201.
    EXPECT_EQ(u16, 0x0201);
    EXPECT_TRUE(root->getU32(u32));
    EXPECT_EQ(u32, 0x06050403u);
    EXPECT_TRUE(root->getString(text));
    EXPECT_EQ(text, "hi");
    EXPECT_TRUE(root->getLongString(text));
    EXPECT_EQ(text, "xyz");
    // The length says 9 but one byte is left. The read fails and moves to the end of the node, so
    // nothing can be read from the middle of a broken string.
    EXPECT_FALSE(root->getString(text));
    EXPECT_EQ(root->bytesLeft(), 0u);

    FileNode* other = open(withIdentifier({0xFE, 7, 0x10, 0xFF}));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->getU8(type));
    // One byte is left for a two-byte number. The failed read uses it up, which is why the next
    // single-byte read fails too.
    EXPECT_FALSE(other->getU16(u16));
    EXPECT_EQ(other->bytesLeft(), 0u);
    EXPECT_FALSE(other->getU8(type));

    FileNode* third = open(withIdentifier({0xFE, 7, 1, 2, 3, 0xFF}));
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->skip(2));
    EXPECT_EQ(third->bytesLeft(), 2u);
    // Of the four bytes two are left; skipping three fails and also moves to the end.
    EXPECT_FALSE(third->skip(3));
    EXPECT_EQ(third->bytesLeft(), 0u);
    EXPECT_FALSE(third->getLongString(text));
}

TEST_F(NodeFileReading, AFileEndingInsideANodeIsErrorSix)
{
    struct Case {
        const char* what;
        Bytes nodes;
    };
    const Case cases[] = {
        {"inside the root's data", {0xFE, 1, 2, 3}},
        {"right after an escape byte", {0xFE, 1, 2, 0xFD}},
        {"inside a child's data", {0xFE, 1, 0xFE, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileNode* root = open(withIdentifier(c.nodes));
        // The cut does not cost the node: it is still handed out with the bytes that came before
        // the end, and the error is reported beside it.
        ASSERT_NE(root, nullptr);
        // Only the third case has a child; in the other two the file ends before one could start.
        if (FileNode* child = root->getChild()) {
            EXPECT_EQ(dataOf(*child), (Bytes{2, 3}));
        }
        EXPECT_EQ(reader->getError(), FILE_PREMATURE_END);
        EXPECT_EQ(reader->getErrorMessage(), "File end encountered unexpectedly");
        EXPECT_EQ(root->advance(), nullptr);
    }
}

TEST_F(NodeFileReading, NoChildFollowsAFileThatEndedInsideANode)
{
    // Cut inside the third node of a chain: walking down stops there.
    FileNode* node = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFE, 3, 4}));
    ASSERT_NE(node, nullptr);
    size_t levels = 1;
    while ((node = node->getChild()) != nullptr) {
        // Stops the walk if the reader kept producing children past the cut.
        ASSERT_LT(++levels, 4u);
    }
    EXPECT_EQ(levels, 3u);
    EXPECT_EQ(reader->getError(), FILE_PREMATURE_END);
}

TEST_F(NodeFileReading, AFileEndingWhereAMarkerIsDueBeforeTheRootIsClosedIsErrorSix)
{
    // The child is complete, but the root's end marker never comes.
    FileNode* root = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFF}));
    ASSERT_NE(root, nullptr);
    FileNode* child = root->getChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_PREMATURE_END);

    // The same, found while skipping the unread children.
    root = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFF}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_PREMATURE_END);

    // A closed root may end the file.
    root = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFF, 0xFF}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_NO_ERROR);
}

TEST_F(NodeFileReading, ADataByteWhereAMarkerIsDueIsASyntaxError)
{
    // After a child's end marker only another start or the parent's end may follow, and 0x33 is
    // neither.
    FileNode* root = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFF, 0x33, 0xFF}));
    ASSERT_NE(root, nullptr);
    FileNode* child = root->getChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_SYNTAX_ERROR);

    // Here the stray byte lies one level deeper, after the grandchild, and is met while advance()
    // passes over children nobody read.
    root = open(withIdentifier({0xFE, 1, 0xFE, 2, 0xFE, 3, 0xFF, 0x33, 0xFF, 0xFF}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_SYNTAX_ERROR);
}

TEST_F(NodeFileReading, DeeplyNestedFilesNeverExhaustTheStack)
{
    // Deep enough that one nested call per level, whether for skipping or for releasing nodes,
    // could run out of stack.
    const size_t depth = 100000;
    // Skipped unread from the root.
    FileNode* root = open(nestedNodes(depth, true));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_NO_ERROR);

    // Walked down to the bottom, then skipped from the root, then released.
    root = open(nestedNodes(depth, true));
    ASSERT_NE(root, nullptr);
    FileNode* node = root;
    size_t levels = 1;
    while (FileNode* child = node->getChild()) {
        node = child;
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    uint8_t type = 0;
    EXPECT_TRUE(node->getU8(type));
    // The deepest node is level 99999 counting from 0, and 99999 % 200 = 199.
    EXPECT_EQ(type, (depth - 1) % 200);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_NO_ERROR);

    // Walked down half way and closed with the path still alive.
    root = open(nestedNodes(depth, true));
    ASSERT_NE(root, nullptr);
    node = root;
    // Leaves 50000 nodes in use, the root among them, when close() is called.
    for (size_t level = 1; level < depth / 2; ++level) {
        node = node->getChild();
        ASSERT_NE(node, nullptr);
    }
    EXPECT_TRUE(reader->close());

    // Never closed: an error, not a crash.
    root = open(nestedNodes(depth, false));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_EQ(reader->getError(), FILE_PREMATURE_END);
}

TEST(MemoryNodeFileReading, AnEndedRootIsLetGoOnceAndTheHandleReadsOnAfterAssign)
{
    // Bytes in memory start directly with the root's marker, without the four identifier bytes of
    // a file.
    const Bytes single{0xFE, 1, 0xFF};
    MemoryNodeFileReadHandle reader(single.data(), single.size());
    FileNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    // Advancing past the root ends it; having no sibling there is not an error.
    EXPECT_EQ(root->advance(), nullptr);
    EXPECT_TRUE(reader.isOk());

    const Bytes nested{0xFE, 1, 0xFE, 2, 0xFF, 0xFF};
    reader.assign(nested.data(), nested.size());
    root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    FileNode* child = root->getChild();
    ASSERT_NE(child, nullptr);
    // Were the ended root given back twice, the handle could hand out one object for both nodes.
    // Different addresses and separate data show that it was not.
    EXPECT_NE(child, root);
    EXPECT_EQ(dataOf(*root), Bytes{1});
    EXPECT_EQ(dataOf(*child), Bytes{2});
}

TEST(MemoryNodeFileReading, EmptyOrShortBytesEndInAnErrorWithoutReadingPastThem)
{
    const Bytes marker{0xFE};
    // The pointer is valid but the size is 0, so the 0xFE behind it must not be read. A root is
    // still handed out, and the error tells that the bytes ran out.
    MemoryNodeFileReadHandle reader(marker.data(), 0);
    EXPECT_NE(reader.getRootNode(), nullptr);
    EXPECT_EQ(reader.getError(), FILE_PREMATURE_END);
    EXPECT_LE(reader.tell(), reader.size());

    reader.assign(marker.data(), marker.size());
    EXPECT_NE(reader.getRootNode(), nullptr);
    EXPECT_EQ(reader.getError(), FILE_PREMATURE_END);

    // Unlike zero bytes at a valid address, a null pointer leaves the handle closed and without a
    // root.
    reader.assign(nullptr, 0);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.getRootNode(), nullptr);
}
