/*
 * Loads one materials file full of mistakes and compares each warning it gives, in order, with an
 * expected text. The expected list grows in three stretches: fixed lines for the elements before
 * the brushes, a table of brushes flattened into header and detail lines, and fixed lines for what
 * follows them. The load as a whole must succeed, since these mistakes are reported as warnings
 * and not as the error. Afterwards the brush registry and the catalog are asked what was kept.
 */
#include "brush_fixture.h"

#include "editing/border_set.h"
#include "support/temp_dir.h"

namespace {

using BadMaterialsTest = BrushTest;


TEST_F(BadMaterialsTest, EveryProblemHasItsOwnWords)
{
    // The order is that in which the loader reports, so an element added to the data file needs
    // its warning at the matching place here. The first entry also shows that an include which
    // can't be opened doesn't stop the rest from loading.
    std::vector<std::string> expected = {
        "Error while loading file \"absent.xml\": Couldn't open materials.xml (file not found or syntax error): there "
        "is no such file",
        "Couldn't read border id node",
        "Border ID 1 already exists",
        "Invalid item ID 5 for border 2",
        "Brush node without name.",
        "Using reserved brushname \"all\".",
        "Using reserved brushname \"none\".",
        "Couldn't read brush type",
        "Unknown brush type lava",
    };
    // Each pair holds a brush name and the warnings it gives. The texts are compared exactly, so
    // the line breaks at the start of some and the end of others belong to them.
    const std::pair<const char*, std::vector<std::string>> brushWarnings[] = {
        {"g1", {"\nInvalid item id5"}},
        {"g2", {"\nItem 150 is not ground item."}},
        {"g3", {"\nItem 10 can not be member of two brushes"}},
        {"g4", {"Negative chance -1 of ground item node."}},
        {"g5", {"\nDuplicate optional borders!"}},
        {"g6", {"\nMissing tag id for border node"}},
        {"g7", {"\nCould not find border id 42"}},
        {"g8", {"\nCould not find border id 42"}},
        {"g9", {"To brush moss doesn't exist."}},
        {"g10", {"Unknown border id in specific case match block 7"}},
        {"g11", {"Unknown replacement item id 5 in specific case action block"}},
        {"g12", {"Brush 'moss' is not defined."}},
        {"g13", {"Invalid id of ground dependency equivalent item.\n"}},
        // Neither a ground nor one of this brush: two warnings.
        {"g14",
         {"Ground dependency equivalent is not a ground item.\n",
          "Ground dependency equivalent does not use the same brush as ground border.\n"}},
        {"g15", {"Ground dependency equivalent does not use the same brush as ground border.\n"}},
        {"w1", {"Could not read type tag of wall node\n"}},
        {"w2", {"Unknown wall alignment 'diagonal'\n"}},
        {"w3", {"Could not read id tag of item node\n"}},
        {"w4", {"There is no itemtype with id 5"}},
        {"w5", {"Itemtype id 10 already has a brush"}},
        {"w6", {"Could not read id tag of item node\n"}},
        {"w7", {"Could not read type tag of item node\n"}},
        {"w8", {"Could not read open tag of item node\n"}},
        {"w9", {"Unknown door type 'gate'\n"}},
        {"w10", {"Wall brush 'w10' has more than one redirect link."}},
        {"w11", {"Wall brush redirect link: 'grass' is not a wall brush."}},
        {"t1", {"Could not read type tag of table node\n"}},
        {"t2", {"Unknown table alignment 'middle'\n"}},
        {"c1", {"Could not read alignment tag of carpet node\n"}},
        {"c2", {"Invalid alignment of carpet node\n"}},
        {"c3", {"Could not read chance tag of item node\n"}},
        {"c4", {"Could not read id tag of carpet node\n"}},
        {"d1", {"Can't read chance tag of doodad item node."}},
        {"d2", {"Can't create item from doodad item node."}},
        {"d3", {"Can't read chance tag of doodad composite node."}},
        {"d4", {"Couldn't read positionX values of composite tile node."}},
        {"d5", {"Couldn't read positionY values of composite tile node."}},
        {"d6", {"Invalid range of x value on composite tile node."}},
        {"d7", {"Invalid range of y value on composite tile node."}},
        {"d8", {"Invalid range of z value on composite tile node."}},
        {"d9", {"remove_optional_border will not work without redo_borders\n"}},
        {"d10", {"Negative chance -2 of doodad composite node."}},
    };
    // Every brush adds a header line before its own lines: g14 with its two warnings takes three
    // entries, g1 takes two.
    for (const auto& [brush, lines] : brushWarnings) {
        expected.push_back("Errors while loading brush \"" + std::string(brush) + "\"");
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    expected.insert(expected.end(), {
                                        "Meta item id 65536 is outside the item ids 0 to 65535.",
                                        "Couldn't read tileset name",
                                        "Couldn't read creature name tag of creature tileset",
                                        "Unknown creature type \"Dragon\"",
                                        "Brush \"moss\" doesn't exist.",
                                        "Couldn't read raw ids.",
                                        "Unknown item id #0.",
                                        "Unknown item id #5.",
                                    });

    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(materialCatalog().load((sourceDirectory() / "tests/editing/data/bad_materials.xml").string(), error,
                                       warnings))
        << error;
    // Runs to the end of the longer list and puts an empty text where the shorter has none, so a
    // missing or additional warning fails too. One missing in the middle shifts all that follow,
    // so the first failing line is the one to look at.
    for (size_t line = 0; line < std::max(warnings.size(), expected.size()); ++line) {
        EXPECT_EQ(line < warnings.size() ? warnings[line] : "", line < expected.size() ? expected[line] : "")
            << "line " << line;
    }
    // The refused brush elements made nothing.
    for (const char* refused : {"all", "none", "untyped", "lava"}) {
        EXPECT_EQ(brushRegistry().getBrush(refused), nullptr) << refused;
    }
    // A brush with a bad item inside is still registered, unlike the refused ones above.
    EXPECT_NE(brushRegistry().getBrush("g1"), nullptr);
    // Id 1 is also the one reported as already existing, and it must still lead to a border with
    // 100 in the north.
    EXPECT_EQ(brushRegistry().getBorder(1)->items[BorderEdge::north], 100u);
    EXPECT_EQ(materialCatalog().tilesets().size(), 5u);
}

} // namespace
