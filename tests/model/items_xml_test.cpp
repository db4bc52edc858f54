/*
 * Checks how item properties read from XML are merged into a table of item types that already
 * exists, and which errors stop a load. The fixture fills the table with blank types, the load
 * helpers write a document to a temporary items.xml and load it, and the tests then read the types
 * back. Table and error string live as long as one test, so a later load in the same test sees
 * what earlier ones left behind.
 */
#include "model/item_type_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ItemsXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ids serve particular tests: 103 sits just past a tested range, 20050 lies in the
        // reserved range, and 30000 is what 95536 becomes when cut to 16 bits.
        for (uint16_t id : {1, 5, 9, 100, 101, 102, 103, 20050, 30000}) {
            // grow() hands back the owning slot itself, so the first call can fill it and the
            // second must find the same slot again.
            table.grow(id) = std::make_unique<ItemType>();
            table.grow(id)->id = id;
        }
    }

    bool load(const std::string& body)
    {
        const std::string file = folder.file("items.xml");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the loader opens the file.
        std::ofstream(file) << body;
        return table.loadFromXml(file, error);
    }

    // For well-formed documents only; tests of broken roots or syntax pass their whole text to
    // load().
    bool loadItems(const std::string& entries)
    {
        return load("<?xml version=\"1.0\"?>\n<items>" + entries + "</items>");
    }

    ItemTypeTable table;
    TempDir folder;
    std::string error;
};

TEST_F(ItemsXml, RangesAndSingleIds)
{
    // An explicit id wins over a range on the same entry, so the second entry names 5 and leaves 1
    // and 9 blank. The upper end of a range is included, and a range running backwards covers
    // nothing without being an error.
    ASSERT_TRUE(loadItems(R"(<item fromid="100" toid="102" name="range"/>)"
                          R"(<item id="5" fromid="1" toid="9" name="five"/>)"
                          R"(<item fromid="9" toid="1" name="backwards"/>)"));
    EXPECT_EQ(table.getItemType(100).name, "range");
    EXPECT_EQ(table.getItemType(101).name, "range");
    EXPECT_EQ(table.getItemType(102).name, "range");
    EXPECT_EQ(table.getItemType(103).name, "");
    EXPECT_EQ(table.getItemType(5).name, "five");
    EXPECT_EQ(table.getItemType(1).name, "");
    EXPECT_EQ(table.getItemType(9).name, "");
}

TEST_F(ItemsXml, FailuresKeepWhatWasApplied)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<items><item id=\"1\" name=\"a\"/><item fromid=\"5\" name=\"b\"/></items>",
         "Could not read item id from item node."},
        {"<items><item id=\"1\" name=\"a\"/><item id=\"0\" name=\"b\"/></items>",
         "Could not read item id from item node."},
        {"<items><item id=\"1\" name=\"a\"/><item toid=\"5\" name=\"b\"/></items>",
         "Could not read item id from item node."},
        {"<things><item id=\"1\" name=\"b\"/></things>", "items.xml, invalid root node."},
        {"<items><item id=\"1\" name=\"b\"></items>",
         "Could not load items.xml (Syntax error?): it is not well-formed XML: Premature end of data in tag items "
         "line 1"},
        {"", "Could not load items.xml (Syntax error?): it is not well-formed XML: Document is empty"},
    };
    for (const auto& [body, message] : cases) {
        // The cases share one table, so the name must be blanked first; otherwise an "a" left by
        // an earlier case would satisfy the check below.
        table.findItemType(1)->name.clear();
        error.clear();
        EXPECT_FALSE(load(body)) << body;
        EXPECT_EQ(error, message) << body;
        // In these cases a good entry for item 1 comes before the bad one, and its name must
        // survive the failure. The other cases make no claim about item 1.
        if (message == "Could not read item id from item node.") {
            EXPECT_EQ(table.getItemType(1).name, "a") << body;
        }
    }
    error.clear();
    EXPECT_FALSE(table.loadFromXml(folder.file("missing.xml"), error));
    EXPECT_EQ(error, "Could not load items.xml (Syntax error?): there is no such file");
}

TEST_F(ItemsXml, ReservedAndUnknownIdsChangeNothing)
{
    // Type 20050 exists in the table, so its blank name shows that the entry was skipped rather
    // than that it had no type to land on. Type 77 was not created by the fixture, and the load
    // must not create it.
    ASSERT_TRUE(loadItems(R"(<item id="20050" name="reserved"/><item id="77" name="unknown"/>)"
                          R"(<item fromid="20001" toid="20099" name="reserved"/>)"));
    EXPECT_EQ(table.getItemType(20050).name, "");
    EXPECT_FALSE(table.typeExists(77));
    EXPECT_EQ(table.getItemType(77).name, "");
}

TEST_F(ItemsXml, HugeAndNegativeRangesAreCutToTheTable)
{
    ASSERT_TRUE(loadItems(R"(<item fromid="1" toid="1000000000" name="all"/>)"
                          R"(<item fromid="-2000000000" toid="5" name="low"/>)"
                          R"(<item id="95536" name="wrapped"/>)"));
    // Later entries overwrite earlier ones: item 1 is first "all", then "low", while 9 lies past
    // the second range's end at 5.
    EXPECT_EQ(table.getItemType(1).name, "low");
    EXPECT_EQ(table.getItemType(9).name, "all");
    // 95536 is no server id, and in particular not 30000.
    EXPECT_EQ(table.getItemType(30000).name, "all");
}

TEST_F(ItemsXml, PropertiesInDocumentOrder)
{
    // The raw string needs the delimiter x because the suffix contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    ASSERT_TRUE(loadItems(R"x(<item id="100" name="attribute" editorsuffix=" (open)">)x"
                          R"(  <attribute key="name" value="first"/>)"
                          R"(  <other key="name" value="second"/>)"
                          R"(  <attribute value="ignored without key"/>)"
                          R"(  <attribute key="description" value="A thing."/>)"
                          R"(  <attribute key="weight" value="1550"/>)"
                          R"(  <attribute key="armor" value="-3"/>)"
                          R"(  <attribute key="defense" value="12abc"/>)"
                          R"(  <attribute key="attack" value="x"/>)"
                          R"(  <attribute key="rotateTo" value="65537"/>)"
                          R"(  <attribute key="containerSize" value="20"/>)"
                          R"(  <attribute key="maxTextLen" value="512"/>)"
                          R"(  <attribute key="charges" value="7"/>)"
                          R"(  <attribute key="decayTo" value="0"/>)"
                          R"(  <attribute key="unknown" value="1"/>)"
                          R"(</item>)"));
    const ItemType& type = table.getItemType(100);
    // The name is set three times, by the entry's own attribute and by two children, and the last
    // one wins. The child's element name does not matter, only its key.
    EXPECT_EQ(type.name, "second");
    EXPECT_EQ(type.editorSuffix, " (open)");
    EXPECT_EQ(type.description, "A thing.");
    // Weight is given in hundredths: 1550 becomes 15.5.
    EXPECT_FLOAT_EQ(type.weight, 15.5f);
    EXPECT_EQ(type.armor, -3);
    // Numbers are read up to the first character that does not fit, so "12abc" gives 12 and "x"
    // gives 0.
    EXPECT_EQ(type.defense, 12);
    EXPECT_EQ(type.attack, 0);
    // The target id is cut to 16 bits: 65537 - 65536 = 1.
    EXPECT_EQ(type.rotateTo, 1);
    EXPECT_EQ(type.volume, 20);
    EXPECT_EQ(type.maxTextLen, 512);
    EXPECT_EQ(type.charges, 7);
    EXPECT_TRUE(type.extraCharges);
    // The flag follows from decayTo having a value, even when that value is 0.
    EXPECT_TRUE(type.decays);
}

TEST_F(ItemsXml, WriteableAndMissingValues)
{
    ASSERT_TRUE(loadItems(R"(<item id="100"><attribute key="writeable" value="0"/></item>)"
                          R"(<item id="101"><attribute key="writeable"/></item>)"
                          R"(<item id="102" name="kept"><attribute key="name"/><attribute key="charges"/>)"
                          R"(<attribute key="decayTo"/></item>)"));
    // Any value turns on both reading and writing, even "0"; the key without a value turns on
    // reading alone.
    EXPECT_TRUE(table.getItemType(100).canReadText);
    EXPECT_TRUE(table.getItemType(100).canWriteText);
    EXPECT_TRUE(table.getItemType(101).canReadText);
    EXPECT_FALSE(table.getItemType(101).canWriteText);
    // A key without a value leaves the name as it was and sets neither the charges nor the decay
    // flag.
    EXPECT_EQ(table.getItemType(102).name, "kept");
    EXPECT_FALSE(table.getItemType(102).extraCharges);
    EXPECT_FALSE(table.getItemType(102).decays);
}

TEST_F(ItemsXml, TypeValues)
{
    const std::pair<const char*, ItemKind> cases[] = {
        {"key", ItemKind::Key},       {"depot", ItemKind::Depot}, {"teleport", ItemKind::Teleport},
        {"bed", ItemKind::Bed},       {"door", ItemKind::Door},   {"Door", ItemKind::None},
        {"container", ItemKind::None},
    };
    for (const auto& [value, kind] : cases) {
        // The type is shared by the cases, so a kind left by the previous one would hide that
        // "Door" and "container" set nothing.
        table.findItemType(100)->kind = ItemKind::None;
        ASSERT_TRUE(loadItems(std::string(R"(<item id="100"><attribute key="type" value=")") + value + R"("/></item>)"));
        EXPECT_EQ(table.getItemType(100).kind, kind) << value;
        EXPECT_EQ(table.getItemType(100).group, ItemGroup::None) << value;
    }
    // This value sets the group as well as the kind. It comes after the loop because the loop
    // expects an untouched group and resets only the kind.
    ASSERT_TRUE(loadItems(R"(<item id="100"><attribute key="type" value="magicfield"/></item>)"));
    EXPECT_EQ(table.getItemType(100).kind, ItemKind::MagicField);
    EXPECT_EQ(table.getItemType(100).group, ItemGroup::MagicField);
}

} // namespace
