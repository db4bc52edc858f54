/*
 * Produces XML seeds for four readers, each set from one function. Well-formed samples come partly
 * from the sample writers, which save into the corpus folder and are read back and removed, and
 * partly from literals. The odd seeds are literals, while plainDoctype and withEntity build the
 * DTD variants around a given root name. All sets end in writeSeeds, which tries every file even
 * after one has failed.
 */
#include "sample/xml_reader_corpora.h"

#include "files/iomap_otbm.h"
#include "model/loaded_release.h"
#include "model/map.h"
#include "model/tile.h"
#include "sample/entity_xml.h"
#include "sample/sample_client.h"
#include "sample/sample_file.h"
#include "sample/sample_map.h"
#include "sample/sample_materials.h"

#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;

bool writeSeeds(const std::filesystem::path& base, const Seeds& seeds)
{
    bool written = true;
    for (const auto& [name, text] : seeds) {
        written = writeSampleText(base / name, text) && written;
    }
    return written;
}

// Binary mode keeps line ends as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A DOCTYPE without entities, which the readers take.
std::string plainDoctype(const std::string& rootName)
{
    // Ends with a line break and must stand before the root element, whose name has to be the one
    // passed here.
    return "<!DOCTYPE " + rootName + " [<!ELEMENT " + rootName + " ANY>]>\n";
}

// The same entity referenced in an attribute, a handful of times: the kind
// of file that grows beyond bounds with more references.
std::string withEntity(const std::string& rootName, const std::string& before, const std::string& after)
{
    // The text before must stop inside an open attribute value and the text after must close it,
    // as in <client version=" and "/>; otherwise the references land outside the attribute.
    return entityDoctype(rootName, 64) + before + entityReferences(8) + after;
}

} // namespace

bool writeSideFilesCorpus(const std::string& folder)
{
    // The item types and the release id are set before the map is built and saved. Both calls
    // change state outside this function, which doesn't put it back, so later code that needs
    // another release must set it.
    installSampleMapItemTypes();
    setLoadedClientReleaseId(20);
    const std::filesystem::path base(folder);
    // The side files a saved sample map comes with.
    SampleMapOptions options;
    options.everything = true;
    options.width = 12;
    options.height = 10;
    Map map;
    buildSampleMap(map, options);
    const std::filesystem::path scratch = base / "scratch";
    std::error_code failed;
    // The error_code overloads report a failure through the variable instead of throwing, here and
    // in the clean-up.
    std::filesystem::create_directories(scratch, failed);
    IOMapOTBM io(MapVersion{2, 20});
    if (!io.saveMap(map, wxFileName(wxString::FromUTF8((scratch / "sample.otbm").string())), false)) {
        return false;
    }
    // The map itself knows the names of its side files. Both must be read before the scratch
    // folder is deleted, since only their text goes into the corpus.
    const std::string houses = readText(scratch / map.getHouseFilename());
    const std::string spawns = readText(scratch / map.getSpawnFilename());
    std::filesystem::remove_all(scratch, failed);
    // An opening tag only: odd-spawns and entity-spawns each add their content and the closing
    // </spawn>.
    const std::string spawn = "<spawn centerx=\"101\" centery=\"101\" centerz=\"7\" radius=\"2\">";
    // The first letter is the selector byte: "h" is 104, even, for houses, and "s" is 115, odd,
    // for spawns. Without it the reader would lose the leading "<". The odd houses use the largest
    // unsigned 32-bit town id, 4294967295, and an entryx of 70000, above the 16-bit limit of
    // 65535.
    return writeSeeds(base, {
        {"houses", "h" + houses},
        {"spawns", "s" + spawns},
        {"odd-houses", "h<houses><house houseid=\"-1\" townid=\"4294967295\" entryx=\"70000\"/><house/>"
                       "<house houseid=\"1\" name=\"\" townid=\"1\" guildhall=\"yes\" rent=\"-5\"/></houses>"},
        {"odd-spawns", "s<spawns>" + spawn + "<monster name=\"\" x=\"-3\" y=\"9\" spawntime=\"-1\"/>"
                       "<npc name=\"N\" x=\"0\" y=\"0\"/><monster/></spawn><spawn radius=\"99999999\"/></spawns>"},
        {"doctype-houses", "h" + plainDoctype("houses") + "<houses/>"},
        {"entity-houses", "h" + withEntity("houses", "<houses><house houseid=\"1\" townid=\"1\" name=\"",
                                           "\"/></houses>")},
        {"entity-spawns", "s" + withEntity("spawns", "<spawns>" + spawn + "<monster x=\"0\" y=\"0\" name=\"",
                                           "\"/></spawn></spawns>")},
    });
}

bool writeClientsXmlCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    // The scratch file lies in the corpus folder itself, under a name that no seed uses, and is
    // removed once read so that it doesn't stay behind as an extra input.
    const std::string scratch = (base / "clients.xml").string();
    if (!writeSampleClientsXml(scratch)) {
        return false;
    }
    const std::string sample = readText(scratch);
    std::error_code failed;
    std::filesystem::remove(scratch, failed);
    // The odd seed has an unknown-looking version, signatures that aren't hexadecimal or have nine
    // digits, a client and a data element without attributes, and two data elements in one client.
    return writeSeeds(base, {
        {"sample", sample},
        {"odd", "<clients><client version=\"99.9\"><data dat=\"zz\" spr=\"-1\"/></client><client/>"
                "<client version=\"8.60\"><data/><data dat=\"FFFFFFFFF\" spr=\"0x10\"/></client></clients>"},
        {"doctype", plainDoctype("clients") + "<clients/>"},
        {"entity", withEntity("clients", "<clients><client version=\"", "\"/></clients>")},
    });
}

bool writeExtensionCorpus(const std::string& folder)
{
    // Stops inside the open client attribute, so each use must supply the value and the closing
    // "/>. The entity seed relies on this to put its references into that attribute.
    const std::string header = "<materialsextension name=\"E\" author=\"A\" description=\"D\" client=\"";
    // The versions seed is one semicolon-separated list with an empty entry between 8.60 and all,
    // a negative number, a three-part version and one of eleven digits.
    return writeSeeds(std::filesystem::path(folder), {
        {"sample", sampleExtensionXml()},
        {"versions", header + "7.4;8.60;;all;9.x;-1;8.6.0;99999999999\"/>"},
        {"no-client", "<materialsextension name=\"E\" author=\"A\" description=\"D\"/>"},
        {"no-name", "<materialsextension author=\"A\"/>"},
        {"other-root", "<materials/>"},
        {"doctype", plainDoctype("materialsextension") + header + "all\"/>"},
        {"entity", withEntity("materialsextension", header, "\"/>")},
    });
}

bool writeMenuBarCorpus(const std::string& folder)
{
    // Kept apart because two seeds share it, once alone and once behind a DOCTYPE. It nests a menu
    // inside a menu and includes items with and without a hotkey or help text.
    const std::string menus =
        "<menubar><menu name=\"$File\"><item name=\"$New\" action=\"NEW\" hotkey=\"Ctrl+N\" help=\"New.\"/>"
        "<separator/><menu name=\"Recent files\" special=\"RECENT_FILES\"/></menu>"
        "<menu name=\"$Edit\"><item name=\"$Undo\" action=\"UNDO\" hotkey=\"Ctrl+Z\"/>"
        "<menu name=\"Deeper\"><item name=\"x\" action=\"REDO\"/></menu></menu></menubar>";
    // The odd seed puts an item directly under the menu bar, repeats a modifier without a key,
    // gives menus no name or a lone $, and places an item inside the special recent-files menu.
    return writeSeeds(std::filesystem::path(folder), {
        {"sample", menus},
        {"odd", "<menubar><menu/><item action=\"NO_SUCH_ACTION\" hotkey=\"Ctrl+Ctrl+\"/><menu name=\"$\">"
                "<menu special=\"RECENT_FILES\"><item name=\"$$\"/></menu></menu><separator/></menubar>"},
        {"other-root", "<menus/>"},
        {"doctype", plainDoctype("menubar") + menus},
        {"entity", withEntity("menubar", "<menubar><menu name=\"", "\"/></menubar>")},
    });
}
