/*
 * Checks the attribute readers and the file loader built on libxml2. The attribute tests parse a
 * single element from memory and read it by name: a reader returns whether the attribute was there
 * and writes its output just in that case. The loader test writes small documents to a temporary
 * folder and expects either a document or a null result with a readable reason.
 */
#include "model/xml_helpers.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <filesystem>
#include <memory>

namespace {

class XmlHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Attribute names that differ in case are distinct in XML, so id and Id can share the
        // element. The escaped bytes are one two-byte UTF-8 character.
        const char text[] = "<item id=\"2148\" count=\"  -12 coins\" name=\"Gold Coin \xC3\xA4\" weight=\"heavy\" "
                            "empty=\"\" Id=\"5\"/>";
        // The length leaves out the terminating zero, which is not part of the document.
        document_.reset(xmlReadMemory(text, sizeof(text) - 1, "item.xml", nullptr, 0));
        ASSERT_TRUE(document_);
        node_ = xmlDocGetRootElement(document_.get());
    }

    // Owns the tree that node_ points into, so node_ is valid just as long as this document is.
    XmlDocument document_;
    xmlNodePtr node_ = nullptr;
};

} // namespace

TEST_F(XmlHelpers, ReadsIntegers)
{
    int value = -1;
    EXPECT_TRUE(readXmlInteger(node_, "id", value));
    EXPECT_EQ(value, 2148);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // -12 coins" gives -12.
    EXPECT_TRUE(readXmlInteger(node_, "count", value));
    EXPECT_EQ(value, -12);
    // No leading digits: present, so it succeeds with 0.
    value = 77;
    EXPECT_TRUE(readXmlInteger(node_, "weight", value));
    EXPECT_EQ(value, 0);
    // Set to something other than 0 again, to show that an empty attribute writes 0 and does not
    // leave the old value.
    value = 77;
    EXPECT_TRUE(readXmlInteger(node_, "empty", value));
    EXPECT_EQ(value, 0);
}

TEST_F(XmlHelpers, AbsentAttributesLeaveTheOutputAlone)
{
    int value = 77;
    EXPECT_FALSE(readXmlInteger(node_, "missing", value));
    EXPECT_EQ(value, 77);
    // Names are matched case-sensitively.
    EXPECT_FALSE(readXmlInteger(node_, "ID", value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(readXmlInteger(node_, "Id", value));
    EXPECT_EQ(value, 5);
    std::string text = "kept";
    EXPECT_FALSE(readXmlString(node_, "missing", text));
    EXPECT_EQ(text, "kept");
    // A null node is treated like a missing attribute.
    EXPECT_FALSE(readXmlString(nullptr, "id", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(XmlHelpers, ReadsTextAsUtf8)
{
    std::string text;
    EXPECT_TRUE(readXmlString(node_, "name", text));
    EXPECT_EQ(text, "Gold Coin \xC3\xA4");
    // Present but empty still succeeds, and the earlier text is overwritten with nothing.
    EXPECT_TRUE(readXmlString(node_, "empty", text));
    EXPECT_EQ(text, "");
}

TEST(XmlFiles, ProblemsReachTheCallerInTheEditorsWordsAndNothingReachesTheConsole)
{
    TempDir folder;
    // A folder with a file's name, to tell this case apart from a missing file.
    std::filesystem::create_directories(folder.path() / "folder.xml");
    writeFile(folder.file("broken.xml"), "<houses><house>");
    writeFile(folder.file("fine.xml"), "<houses/>");
    // The entity is never used in the document; declaring it is enough for a refusal. The next
    // file does the same with a parameter entity.
    writeFile(folder.file("entities.xml"), "<!DOCTYPE houses [<!ENTITY e \"x\">]><houses/>");
    writeFile(folder.file("parameter.xml"), "<!DOCTYPE houses [<!ENTITY % p \"\">]><houses/>");
    const struct {
        const char* name;
        const char* problem;
    } cases[] = {
        {"folder.xml", "it is a folder, not a file"},
        {"absent.xml", "there is no such file"},
        {"broken.xml", "it is not well-formed XML: Premature end of data in tag house line 1"},
        {"entities.xml", "it declares XML entities, which the editor does not read"},
        {"parameter.xml", "it declares XML entities, which the editor does not read"},
    };
    for (const auto& c : cases) {
        std::string problem;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const XmlDocument document = readXmlFile(folder.file(c.name), problem);
        // Both captures end before the expectations, so failure messages are not swallowed, and
        // before the next round, since GoogleTest allows one capture per stream at a time.
        const std::string console = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(document, nullptr) << c.name;
        EXPECT_EQ(problem, c.problem) << c.name;
        EXPECT_EQ(console, "") << c.name;
    }
    // Text that its declared encoding cannot convert: the XML library's
    // conversion message stays off the console too.
    writeFile(folder.file("unconvertible.xml"),
              std::string("<?xml version=\"1.0\" encoding=\"SHIFT_JIS\"?><houses name=\"\x81\0\0\0\0\"/>", 64));
    std::string unconverted;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The returned document and the problem text are not checked; this case is about the silence.
    readXmlFile(folder.file("unconvertible.xml"), unconverted);
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    std::string problem;
    const XmlDocument fine = readXmlFile(folder.file("fine.xml"), problem);
    ASSERT_NE(fine, nullptr);
    EXPECT_TRUE(isXmlElement(xmlDocGetRootElement(fine.get()), "houses"));
    EXPECT_EQ(problem, "");
    // A DOCTYPE of its own is no reason to refuse a file.
    writeFile(folder.file("doctype.xml"), "<!DOCTYPE houses [<!ELEMENT houses ANY>]><houses>&amp;&#65;</houses>");
    // The body uses a predefined entity and a character reference, neither of which needs a
    // declaration.
    EXPECT_NE(readXmlFile(folder.file("doctype.xml"), problem), nullptr) << problem;
}

TEST_F(XmlHelpers, UnsignedIdsCoverTheirWholeRange)
{
    // The cases are the largest 32-bit value, one past the signed maximum, trailing text, a
    // negative number and an overflow. -1 wraps to 4294967295, while 99999999999 is held at that
    // maximum; wrapping would have given 1215752191.
    const char text[] = "<house a=\"4294967295\" b=\"2147483648\" c=\" 12x\" d=\"-1\" e=\"99999999999\"/>";
    XmlDocument document(xmlReadMemory(text, sizeof(text) - 1, "h.xml", nullptr, 0));
    ASSERT_TRUE(document);
    xmlNodePtr house = xmlDocGetRootElement(document.get());
    const std::pair<const char*, uint32_t> cases[] = {
        {"a", 4294967295u}, {"b", 2147483648u}, {"c", 12u}, {"d", 4294967295u}, {"e", 4294967295u}};
    for (const auto& [name, expected] : cases) {
        // A start value that no case expects, so a reader that wrote nothing would be noticed.
        uint32_t value = 7;
        ASSERT_TRUE(readXmlUnsigned(house, name, value)) << name;
        EXPECT_EQ(value, expected) << name;
    }
    uint32_t untouched = 7;
    EXPECT_FALSE(readXmlUnsigned(house, "f", untouched));
    EXPECT_EQ(untouched, 7u);
}
