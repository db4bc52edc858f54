#include "model/xml_helpers.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <memory>

namespace {

struct XmlDocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

class XmlHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char text[] = "<item id=\"2148\" count=\"  -12 coins\" name=\"Gold Coin \xC3\xA4\" weight=\"heavy\" "
                            "empty=\"\" Id=\"5\"/>";
        document_.reset(xmlReadMemory(text, sizeof(text) - 1, "item.xml", nullptr, 0));
        ASSERT_TRUE(document_);
        node_ = xmlDocGetRootElement(document_.get());
    }

    std::unique_ptr<xmlDoc, XmlDocumentFree> document_;
    xmlNodePtr node_ = nullptr;
};

} // namespace

TEST_F(XmlHelpers, ReadsIntegers)
{
    int value = -1;
    EXPECT_TRUE(readXmlInteger(node_, "id", value));
    EXPECT_EQ(value, 2148);
    EXPECT_TRUE(readXmlInteger(node_, "count", value));
    EXPECT_EQ(value, -12);
    // No leading digits: present, so it succeeds with 0.
    value = 77;
    EXPECT_TRUE(readXmlInteger(node_, "weight", value));
    EXPECT_EQ(value, 0);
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
    EXPECT_FALSE(readXmlString(nullptr, "id", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(XmlHelpers, ReadsTextAsUtf8)
{
    std::string text;
    EXPECT_TRUE(readXmlString(node_, "name", text));
    EXPECT_EQ(text, "Gold Coin \xC3\xA4");
    EXPECT_TRUE(readXmlString(node_, "empty", text));
    EXPECT_EQ(text, "");
}
