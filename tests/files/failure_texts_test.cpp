// Every failed load or save says what failed and where: a table of failing
// inputs to each reader and writer, each with the text its failure must hold.
#include "files/map_open_file.h"
#include "files/save_map_with_backups.h"
#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/settings.h"
#include "otbm_fixture.h"
#include "sample/items_otb_builder.h"
#include "support/file_contents.h"

#include <wx/filename.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Failure {
    bool ok = false;
    std::string error;
};

// The work sits in a function because the input can only be made once the test loop has created
// the folder, and because the readers and writers take different arguments.
struct FailureCase {
    const char* what;
    // Makes the input in the folder and runs the reader or writer on it.
    std::function<Failure(const TempDir& folder)> run;
    // A part of the text the failure must give.
    std::string expected;
};

// Writes the input and hands back its path, so a case can nest this call inside the reader's. A
// std::string carries its own length, so it can hold binary input with zero bytes.
std::string placed(const TempDir& folder, const std::string& name, const std::string& bytes)
{
    writeFile(folder.file(name), bytes);
    return folder.file(name);
}

std::string placed(const TempDir& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    writeFile(folder.file(name), bytes);
    return folder.file(name);
}

// The text is taken from the map, since the call itself gives just a bool here. The false goes
// with the two cases below in which a newer OTBM version or items.otb is refused instead of
// opened.
Failure openMap(const std::string& path)
{
    Map map;
    const bool ok = openMapFile(map, path, false);
    return {ok, map.getError()};
}

Failure openMapBytes(const TempDir& folder, const std::string& bytes)
{
    return openMap(placed(folder, "bad.otbm", bytes));
}

// A map with one tile, saved with the given OTBM version to the path.
Failure saveMap(const std::string& path, uint32_t otbmVersion, const std::string& description = "")
{
    Map map;
    map.setDescription(description);
    map.getOrCreateTile(10, 10, 7);
    // The error text is read from this object after the save, not from the map as in openMap, so
    // it has to outlive the call.
    IOMapOTBM io(MapVersion{otbmVersion, 20});
    const bool ok = io.saveMap(map, wxFileName(wxString::FromUTF8(path)), false);
    return {ok, io.getError()};
}

Failure saveWithBackups(Map& map, const std::string& path)
{
    MapSaveOptions options;
    std::string error;
    std::vector<std::string> warnings;
    const bool ok = saveMapWithBackups(map, path, options, error, warnings);
    return {ok, error};
}

Failure readItemsOtb(const std::string& path, const ItemTypeTable::OtbReading& reading = {})
{
    ItemTypeTable table;
    Failure failure;
    std::vector<std::string> warnings;
    failure.ok = table.loadFromOtb(path, reading, failure.error, warnings);
    return failure;
}

Failure readItemsXml(const std::string& path)
{
    ItemTypeTable table;
    Failure failure;
    failure.ok = table.loadFromXml(path, failure.error);
    return failure;
}

Failure readCreaturesXml(const std::string& path)
{
    CreatureTypeTable table;
    Failure failure;
    std::vector<std::string> warnings;
    failure.ok = table.loadFromXml(path, failure.error, warnings, true);
    return failure;
}

Failure readDat(const std::string& path)
{
    SpriteStore store;
    Failure failure;
    std::vector<std::string> warnings;
    failure.ok = store.loadDat(failure.error, warnings, path);
    return failure;
}

Failure readSpr(const std::string& path)
{
    SpriteStore store;
    Failure failure;
    std::vector<std::string> warnings;
    failure.ok = store.loadSpr(failure.error, warnings, path);
    return failure;
}

// The root node's bytes of an OTBM file up to where the test cuts it.
OtbmBytes otbmRoot()
{
    // node(0) opens the root, and the cases chain the header fields onto the returned value: the
    // OTBM version as u32, the map size as two u16, then the items.otb version as two u32. Calling
    // finish() early gives a header cut at that point.
    OtbmBytes bytes;
    bytes.node(0);
    return bytes;
}

const std::vector<FailureCase>& failureCases()
{
    // Built on the first call and alive until the program ends, so the returned reference stays
    // valid. The inputs are made later, when the loop calls run.
    static const std::vector<FailureCase> cases = {
        {"a map file that does not exist",
         [](const TempDir& folder) { return openMap(folder.file("missing.otbm")); },
         "Couldn't open file for reading\nThe error reported was: Could not open file"},
        {"a folder in place of a map file", [](const TempDir& folder) { return openMap(folder.path().string()); },
         "Couldn't open file for reading\nThe error reported was: Could not open file"},
        {"an empty map file", [](const TempDir& folder) { return openMapBytes(folder, ""); },
         "Couldn't open file for reading\nThe error reported was: "},
        {"a map file without a root node", [](const TempDir& folder) { return openMapBytes(folder, std::string(4, '\0')); },
         "Could not read root node."},
        {"a map header cut before the OTBM version",
         [](const TempDir& folder) { return openMapBytes(folder, otbmRoot().finish()); },
         "The map file is damaged: its header ends before the OTBM version"},
        {"a map header cut before the map size",
         [](const TempDir& folder) { return openMapBytes(folder, otbmRoot().u32(2).finish()); },
         "The map file is damaged: its header ends before the map size"},
        {"a map header cut before the items.otb version",
         [](const TempDir& folder) { return openMapBytes(folder, otbmRoot().u32(2).u16(9).u16(9).u32(3).finish()); },
         "The map file is damaged: its header ends before the items.otb version"},
        {"an OTBM version the user does not want read",
         [](const TempDir& folder) {
             // The rest of the header is complete and node 2 follows it, so the 7 in the first
             // field is what gets the map refused; the case below has 2 there.
             return openMapBytes(folder, otbmRoot().u32(7).u16(9).u16(9).u32(3).u32(20).node(2).finish());
         },
         "Unsupported OTBM version, could not load map"},
        {"a newer items.otb the user does not want read",
         [](const TempDir& folder) {
             // The OTBM version is the usual 2, but the first items.otb number is 9 where the
             // other complete headers have 3, so the load gets past the OTBM check and stops at
             // this one.
             return openMapBytes(folder, otbmRoot().u32(2).u16(9).u16(9).u32(9).u32(20).node(2).finish());
         },
         "Outdated items.otb, could not load map"},
        {"a map without its map data node",
         [](const TempDir& folder) {
             return openMapBytes(folder, otbmRoot().u32(2).u16(9).u16(9).u32(3).u32(20).node(4).finish());
         },
         "Could not get root child node. Cannot recover from fatal error!"},
        {"a map saved without a file name",
         [](const TempDir&) {
             Map map;
             return saveWithBackups(map, "");
         },
         "The map has no file to be saved to."},
        {"a map saved into a folder that does not exist",
         [](const TempDir& folder) { return saveMap(folder.file("nowhere/map.otbm"), 2); },
         "nowhere/map.otbm for writing: "},
        {"a map saved as an OTBM version the editor does not write",
         [](const TempDir& folder) { return saveMap(folder.file("map.otbm"), 4); },
         "The map cannot be saved as OTBM version 4: the editor writes versions 0 to 3"},
        {"a map whose description is too long for its field",
         [](const TempDir& folder) { return saveMap(folder.file("map.otbm"), 2, std::string(70000, 'd')); },
         "The map cannot be saved: the map description is longer than 65535 bytes"},
        {"a map whose spawn file's place holds a folder",
         [](const TempDir& folder) {
             // The folder must be there before the save starts. It takes the name the spawn file
             // gets from map.otbm, so that file cannot be written while the path of the map itself
             // stays free.
             std::filesystem::create_directory(folder.file("map-spawn.xml"));
             return saveMap(folder.file("map.otbm"), 2);
         },
         "map-spawn.xml: "},
        {"an items.otb that does not exist",
         [](const TempDir& folder) { return readItemsOtb(folder.file("items.otb")); },
         "items.otb\":Could not open file"},
        {"an items.otb without a root node",
         [](const TempDir& folder) { return readItemsOtb(placed(folder, "items.otb", std::string(4, '\0'))); },
         "Node file syntax error"},
        {"an items.otb whose root has no version block",
         [](const TempDir& folder) {
             // The length 11 is needed because the literal starts with a zero byte, at which a
             // plain C string would end. After 4 zeros, 0xFE opens the root, 5 zeros follow and
             // 0xFF closes it, with no attribute in between.
             return readItemsOtb(placed(folder, "items.otb", std::string("\0\0\0\0\xFE\0\0\0\0\0\xFF", 11)));
         },
         "Expected ROOT_ATTR_VERSION as first node of items.otb!"},
        {"an items.otb whose version block has the wrong size",
         [](const TempDir& folder) {
             // Here the root does hold attribute 1, with the length 4 (04 00) and 4 data bytes:
             // consistent in itself, but not the size the reader wants.
             return readItemsOtb(placed(folder, "items.otb", std::string("\0\0\0\0\xFE\0\0\0\0\0\x01\x04\0\0\0\0\0\xFF", 18)));
         },
         "items.otb: Size of version header is invalid, updated .otb version?"},
        {"an items.otb of another release",
         [](const TempDir& folder) {
             // The first argument is the version 2 that the expected text repeats. What fails is
             // the check against release 10, which checkSignatures turns on.
             ItemsOtbBuilder file(2, 1, 1, "");
             ItemTypeTable::OtbReading reading;
             reading.checkSignatures = true;
             reading.clientReleaseId = 10;
             return readItemsOtb(placed(folder, "items.otb", file.bytes()), reading);
         },
         "Unsupported items.otb version (version 2)"},
        {"an items.otb cut inside an item node",
         [](const TempDir& folder) {
             ItemsOtbBuilder file(3, 20, 1, "");
             file.item(1, 0).u16(OTB_ATTR_SERVERID, 100);
             std::vector<uint8_t> bytes = file.bytes();
             // Without its last two bytes the file ends while the item node is still open, so the
             // reader runs out of data inside it.
             bytes.resize(bytes.size() - 2);
             return readItemsOtb(placed(folder, "items.otb", bytes));
         },
         "File end encountered unexpectedly"},
        {"an items.xml that does not exist",
         [](const TempDir& folder) { return readItemsXml(folder.file("items.xml")); },
         "Could not load items.xml (Syntax error?): "},
        {"an items.xml that is no XML",
         [](const TempDir& folder) { return readItemsXml(placed(folder, "items.xml", "<items><item")); },
         "Could not load items.xml (Syntax error?): "},
        {"an items.xml with another root",
         [](const TempDir& folder) { return readItemsXml(placed(folder, "items.xml", "<things/>")); },
         "items.xml, invalid root node."},
        {"an items.xml item without an id",
         [](const TempDir& folder) { return readItemsXml(placed(folder, "items.xml", "<items><item name=\"x\"/></items>")); },
         "Could not read item id from item node."},
        {"a creatures.xml that does not exist",
         [](const TempDir& folder) { return readCreaturesXml(folder.file("creatures.xml")); }, "creatures.xml"},
        {"a creatures.xml with another root",
         [](const TempDir& folder) { return readCreaturesXml(placed(folder, "creatures.xml", "<monsters/>")); },
         "Invalid file signature, this file is not a valid creatures file."},
        {"a Tibia.dat that does not exist",
         [](const TempDir& folder) { return readDat(folder.file("Tibia.dat")); }, "Tibia.dat for reading"},
        {"a Tibia.dat cut inside its header",
         [](const TempDir& folder) { return readDat(placed(folder, "Tibia.dat", std::string(6, '\0'))); },
         "Tibia.dat: the file is too short for its header"},
        {"a Tibia.dat cut inside its first object",
         [](const TempDir& folder) {
             // The 6 bytes of the case before are too few for the header, while these 12 get past
             // it and end right there. 0x64 is 100, the object named in the expected text, and
             // none of its options are in the file.
             return readDat(placed(folder, "Tibia.dat", std::string("\0\0\0\0\x64\0\0\0\0\0\0\0", 12)));
         },
         "Tibia.dat: the file ends inside the options of object 100"},
        {"a Tibia.spr that does not exist",
         [](const TempDir& folder) { return readSpr(folder.file("Tibia.spr")); }, "Failed to open file for reading"},
        {"a Tibia.spr cut inside its signature",
         [](const TempDir& folder) { return readSpr(placed(folder, "Tibia.spr", std::string(2, '\0'))); },
         "Failed to read from file"},
        {"a Tibia.spr cut inside its address table",
         [](const TempDir& folder) {
             // The setting is shared with the other cases, so the result is kept in a variable and
             // the setting put back to 0 before returning. The 8 bytes hold a count of 9 but have
             // no room for nine addresses.
             settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 1);
             const Failure failure = readSpr(placed(folder, "Tibia.spr", std::string("\0\0\0\0\x09\0\0\0", 8)));
             settings().setInteger(SettingId::USE_MEMCACHED_SPRITES, 0);
             return failure;
         },
         "Failed to read from file"},
    };
    return cases;
}

class FailureTextsTest : public OtbmTest {};

// The checks are EXPECT, not ASSERT, so the loop goes on after a failing case and one run reports
// every bad text, with the case named by the trace.
TEST_F(FailureTextsTest, EveryFailedLoadOrSaveSaysWhatFailed)
{
    for (const FailureCase& failureCase : failureCases()) {
        SCOPED_TRACE(failureCase.what);
        // A new folder for each case keeps the inputs apart. Several cases reuse a name such as
        // items.otb, and a leftover would supply the file that another case needs to be missing.
        TempDir caseFolder;
        const Failure failure = failureCase.run(caseFolder);
        EXPECT_FALSE(failure.ok);
        EXPECT_FALSE(failure.error.empty());
        // Compares a part because the full text can hold the path of the folder, which changes
        // from case to case.
        EXPECT_NE(failure.error.find(failureCase.expected), std::string::npos) << failure.error;
        // Catches a failure that is reported with the text of a success. The empty map file
        // depends on this: its expected part stops at "The error reported was: ", so the reason
        // behind it would otherwise go unchecked.
        EXPECT_EQ(failure.error.find("No error"), std::string::npos) << failure.error;
    }
}

} // namespace
