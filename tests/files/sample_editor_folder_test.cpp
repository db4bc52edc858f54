// The sample editor folder holds a whole client release that the editor's
// own readers accept, found where the editor looks for each file.
#include "model/loaded_release.h"
#include "files/client_release_table.h"
#include "files/sprite_store.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/program_folders.h"
#include "model/settings.h"
#include "sample/sample_client.h"
#include "sample/sample_editor_folder.h"
#include "support/scoped_environment.h"
#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

// A missing attribute reads as empty text, which the id checks below turn into a failure.
// xmlGetProp hands out a copy that the caller must free, so the text is copied into the string
// first.
std::string attribute(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    const std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

bool named(xmlNodePtr node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && std::string(reinterpret_cast<const char*>(node->name)) == name;
}

// Every item id materials.xml names has an item type (grounds of ground
// brushes are ground items), and every brush a tileset lists is defined
// before it. Returns the number of brushes defined.
size_t checkMaterials(const std::string& fileName, const ItemTypeTable& types)
{
    // The deleter frees the whole tree on every return, so no node pointer may outlive this
    // function. XML_PARSE_NONET keeps the parser off the network.
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> document(xmlReadFile(fileName.c_str(), nullptr, XML_PARSE_NONET),
                                                        xmlFreeDoc);
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is recorded
    // here and the early return follows by hand.
    EXPECT_TRUE(document);
    if (!document) {
        return 0;
    }
    xmlNodePtr root = xmlDocGetRootElement(document.get());
    EXPECT_TRUE(named(root, "materials"));
    // strtol gives 0 for empty or non-numeric text, so id > 0 also catches a missing attribute.
    // The id is returned even after a failure, which lets the calls be nested and the walk go on
    // to report further bad ids.
    auto expectType = [&](const std::string& idText) {
        const long id = std::strtol(idText.c_str(), nullptr, 10);
        EXPECT_TRUE(id > 0 && types.typeExists(uint16_t(id))) << idText;
        return uint16_t(id);
    };
    // Filled during the single pass below, so a tileset sees only the brushes that stand above it
    // in the file.
    std::set<std::string> brushes;
    for (xmlNodePtr element = root->children; element; element = element->next) {
        if (named(element, "border")) {
            for (xmlNodePtr piece = element->children; piece; piece = piece->next) {
                if (piece->type == XML_ELEMENT_NODE) {
                    expectType(attribute(piece, "item"));
                }
            }
        } else if (named(element, "brush")) {
            // Compared for equality further down, so it works both ways: a ground brush may list
            // only ground items, and any other brush none.
            const bool ground = attribute(element, "type") == "ground";
            expectType(attribute(element, "server_lookid"));
            for (xmlNodePtr child = element->children; child; child = child->next) {
                if (named(child, "item")) {
                    EXPECT_EQ(types.getItemType(expectType(attribute(child, "id"))).isGroundTile(), ground);
                }
                // For a child that is not a wall the loop starts at nullptr and does nothing.
                // Inside a wall each element must carry an item id, whatever its name; text nodes
                // are passed over.
                for (xmlNodePtr wallPiece = named(child, "wall") ? child->children : nullptr; wallPiece;
                     wallPiece = wallPiece->next) {
                    if (wallPiece->type == XML_ELEMENT_NODE) {
                        expectType(attribute(wallPiece, "id"));
                    }
                }
            }
            // A set, so two brushes of the same name count once in the number returned.
            brushes.insert(attribute(element, "name"));
        } else if (named(element, "tileset")) {
            for (xmlNodePtr group = element->children; group; group = group->next) {
                for (xmlNodePtr entry = group->children; entry; entry = entry->next) {
                    if (named(entry, "brush")) {
                        EXPECT_TRUE(brushes.count(attribute(entry, "name"))) << attribute(entry, "name");
                    } else if (named(entry, "item")) {
                        const uint16_t from = expectType(attribute(entry, "fromid"));
                        // Both ends and each id between them must exist. A missing toid counts as
                        // 0, which fails the check and, with a valid fromid, ends the loop at
                        // once.
                        for (uint16_t id = from; id <= expectType(attribute(entry, "toid")); ++id) {
                            EXPECT_TRUE(types.typeExists(id)) << id;
                        }
                    }
                }
            }
        }
    }
    return brushes.size();
}

} // namespace

TEST(SampleEditorFolder, TheEditorFindsAndReadsEveryFile)
{
    for (const int releaseId : {20, 1}) {
        const SampleRelease& release = *findSampleRelease(releaseId);
        SCOPED_TRACE(release.name);
        TempDir temp;
        const std::filesystem::path folder = temp.path() / "editor";
        ASSERT_TRUE(writeSampleEditorFolder(folder.string(), releaseId));

        // The scopes open after the folder is written and before the settings load, so that the
        // load runs from inside the new folder. They are undone in reverse order, and temp,
        // declared earlier, is deleted last.
        ScopedUserFolders userFolders;
        ScopedWorkingDirectory workingDirectory(folder);
        ScopedDefaultSettings defaults;
        ScopedScriptedFrontEnd frontEnd;
        std::string error;
        ASSERT_TRUE(settings().load(error)) << error;
        EXPECT_TRUE(settings().isPortable());
        EXPECT_EQ(settings().getInteger(SettingId::DEFAULT_CLIENT_VERSION), releaseId);
        EXPECT_EQ(getExtensionsDirectory(), (folder / "extensions").string() + "/");
        EXPECT_TRUE(std::filesystem::is_directory(getExtensionsDirectory()));

        ClientReleaseTable::load();
        // Reading the release table must not have shown the user any message.
        EXPECT_TRUE(frontEnd->messages.empty());
        ClientRelease& client = *ClientReleaseTable::findById(releaseId);
        EXPECT_EQ(client.getClientPath(), (folder / "client").string() + "/");
        EXPECT_TRUE(client.hasValidClientFiles());

        std::vector<std::string> warnings;
        // The creature list checks its look types against the Workbench's store.
        SpriteStore& store = workbench().spriteStore();
        // The store is shared, so whatever an earlier pass or test loaded has to go first.
        store.clear();
        ASSERT_TRUE(store.loadDat(error, warnings, client.getClientPath() + "Tibia.dat")) << error;
        ASSERT_TRUE(store.loadSpr(error, warnings, client.getClientPath() + "Tibia.spr")) << error;
        EXPECT_NE(store.getCreatureSprite(1), nullptr);

        const std::string data = client.getDataPath();
        EXPECT_EQ(data, (folder / "data" / release.dataFolder).string() + "/");
        // Set before the item types and creatures are read, and back to 0 after them, so the next
        // pass does not start with this release.
        setLoadedClientReleaseId(releaseId);
        ItemTypeTable types;
        EXPECT_TRUE(types.loadFromOtb(data + "items.otb", error, warnings)) << error;
        EXPECT_TRUE(types.loadFromXml(data + "items.xml", error)) << error;
        CreatureTypeTable creatures;
        EXPECT_TRUE(creatures.loadFromXml(data + "creatures.xml", error, warnings, true)) << error;
        setLoadedClientReleaseId(0);
        store.clear();
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list. The one list gathers the warnings of all the loads above that take it.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(checkMaterials(data + "materials.xml", types), 12u);
    }
}
