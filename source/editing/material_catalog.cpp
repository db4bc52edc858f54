/*
 * Reads a materials document by recursion: load opens and checks the file, loadNodes hands its
 * elements on in document order, and an include leads back into load. Extension files enter at
 * loadNodes directly once their own root has been checked, so both kinds share the include
 * tracking in openFiles_ and readFiles_. Meta items go into the global item type table, borders
 * and brushes into the registry, and tilesets stay here. The generated tilesets come last, because
 * what counts as remaining depends on everything read before them.
 */
#include "editing/material_catalog.h"

#include "editing/brush.h"
#include "editing/brush_registry.h"
#include "editing/creature_brush.h"
#include "editing/raw_brush.h"
#include "model/creature_type_table.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "model/xml_helpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const unreadableMaterials = "Couldn't open materials.xml (file not found or syntax error)";

// The file's full name, to tell an include of a file being read.
std::string identityOf(const std::string& fileName)
{
    // weakly_canonical resolves links and dot segments, so "a.xml" and "sub/../a.xml" compare
    // equal. When it fails, the name as written has to serve, and two spellings of one file may
    // then pass as different files.
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(fs::path(fileName), error);
    return error ? fileName : canonical.string();
}

// Keeps the groups and empties only their brush lists, so that refilling a generated tileset does
// not list a brush twice.
void emptyGroups(Tileset& tileset)
{
    for (const auto& group : tileset.groups) {
        group->brushes.clear();
    }
}

} // namespace

MaterialCatalog::MaterialCatalog(BrushRegistry& registry) : registry_(registry) {}

MaterialCatalog::~MaterialCatalog() = default;

bool MaterialCatalog::load(const std::string& fileName, std::string& error, std::vector<std::string>& warnings)
{
    std::string problem;
    XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        // The parentheses make the first addition one with a std::string; two plain character
        // pointers cannot be added.
        error = unreadableMaterials + (": " + problem);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "materials")) {
        error = "materials.xml: Invalid root header";
        return false;
    }
    // A file that fails before this point never enters readFiles_, so a second include of it is
    // tried, and warned about, again.
    loadNodes(fileName, warnings, root);
    return true;
}

// A failing include becomes a warning and the including file is read on. An include without a
// "file" attribute is passed over silently.
void MaterialCatalog::loadInclude(const std::string& fileName, xmlNode* element, std::vector<std::string>& warnings)
{
    std::string value;
    if (!readXmlString(element, "file", value)) {
        return;
    }
    // The value is relative to the folder of the including file, not to the working directory; an
    // absolute value replaces that folder altogether.
    const std::string included = (fs::path(fileName).parent_path() / value).string();
    const std::string identity = identityOf(included);
    std::string error;
    // Open files are in readFiles_ as well, so this test has to come first for a cycle to get its
    // own message. Both tests must precede load, which would otherwise recurse without end.
    if (std::find(openFiles_.begin(), openFiles_.end(), identity) != openFiles_.end()) {
        error = "the file is already being read (it includes itself)";
    } else if (readFiles_.count(identity) != 0) {
        error = "the file has been read already (it is included more than once)";
    } else if (load(included, error, warnings)) {
        return;
    }
    warnings.push_back("Error while loading file \"" + value + "\": " + error);
}

bool MaterialCatalog::loadNodes(const std::string& fileName, std::vector<std::string>& warnings, xmlNode* root)
{
    // An empty stack means an outermost file begins. Each supported extension therefore starts
    // with a fresh record and may include a file that materials.xml or another extension has
    // already read.
    if (openFiles_.empty()) {
        readFiles_.clear();
    }
    // The push and the pop at the end must stay paired: an entry left behind would make later
    // files look nested and keep readFiles_ from being cleared.
    openFiles_.push_back(identityOf(fileName));
    readFiles_.insert(openFiles_.back());
    for (xmlNode* child = root->children; child; child = child->next) {
        if (isXmlElement(child, "include")) {
            loadInclude(fileName, child, warnings);
        } else if (isXmlElement(child, "metaitem")) {
            loadMetaItem(child, warnings);
        } else if (isXmlElement(child, "border")) {
            registry_.loadBorder(child, warnings);
        } else if (isXmlElement(child, "brush")) {
            registry_.loadBrush(child, warnings);
        } else if (isXmlElement(child, "tileset")) {
            loadTileset(warnings, child);
        }
    }
    openFiles_.pop_back();
    return true;
}

bool MaterialCatalog::loadMetaItem(xmlNode* element, std::vector<std::string>& warnings)
{
    int id = 0;
    if (!readXmlInteger(element, "id", id)) {
        return false;
    }
    // Checked before the cast, which would turn 65536 into id 0.
    if (id < 0 || id > UINT16_MAX) {
        warnings.push_back("Meta item id " + std::to_string(id) + " is outside the item ids 0 to 65535.");
        return false;
    }
    const auto itemId = static_cast<uint16_t>(id);
    // An existing type wins without a warning, so a meta item never replaces a real item type or
    // an earlier meta item.
    if (itemTypes().typeExists(itemId)) {
        return false;
    }
    auto type = std::make_unique<ItemType>();
    type->id = itemId;
    type->isMetaItem = true;
    itemTypes().grow(itemId) = std::move(type);
    return true;
}

Tileset& MaterialCatalog::tilesetNamed(const std::string& name)
{
    // The subscript adds an empty slot for a new name, which is filled at once. Tileset elements
    // of the same name, even from different files, thus add to one tileset. The reference holds
    // until clear, as the map owns the tileset through a pointer.
    std::unique_ptr<Tileset>& tileset = tilesets_[name];
    if (!tileset) {
        tileset = std::make_unique<Tileset>(name, registry_);
    }
    return *tileset;
}

bool MaterialCatalog::loadTileset(std::vector<std::string>& warnings, xmlNode* element)
{
    std::string name;
    if (!readXmlString(element, "name", name)) {
        warnings.push_back("Couldn't read tileset name");
        return false;
    }
    Tileset& tileset = tilesetNamed(name);
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            tileset.loadGroup(warnings, child);
        }
    }
    return true;
}

void MaterialCatalog::loadExtension(const std::string& path, const std::string& name,
                                    std::vector<std::string>& warnings)
{
    std::string problem;
    XmlDocument document = readXmlFile(path, problem);
    if (!document) {
        warnings.push_back("Could not open " + name + " (file not found or syntax error): " + problem);
        return;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "materialsextension")) {
        warnings.push_back(name + ": Invalid rootheader.");
        return;
    }
    std::string extensionName;
    std::string author;
    std::string description;
    if (!readXmlString(root, "name", extensionName) || !readXmlString(root, "author", author) ||
        !readXmlString(root, "description", description)) {
        warnings.push_back(name + ": Couldn't read extension attributes (name, author, description).");
        return;
    }
    // The record is made before the release is checked, so extensions for other releases are
    // listed too, though their definitions are not read.
    auto extension = std::make_unique<MaterialExtension>(extensionName, author, description);
    std::string clients;
    if (readXmlString(root, "client", clients)) {
        // Splits at semicolons: for "8.40;8.50" the loop parses "8.40" and moves start to 5, and
        // the call after it parses "8.50", which no semicolon ends. Spaces are not trimmed, so "
        // 8.50" would match no release name.
        size_t start = 0;
        for (size_t end; (end = clients.find(';', start)) != std::string::npos; start = end + 1) {
            extension->parseVersion(clients.substr(start, end - start));
        }
        extension->parseVersion(clients.substr(start));
    } else {
        warnings.push_back(name + ": Extension is not available for any version.");
    }
    // Asked before the move below, which leaves the local pointer null.
    const bool supported = extension->supportsVersion(getLoadedClientReleaseId());
    extensions_.push_back(std::move(extension));
    if (supported) {
        loadNodes(path, warnings, root);
    }
}

bool MaterialCatalog::loadExtensions(std::string& error, std::vector<std::string>& warnings, const std::string& folder)
{
    // Each call overwrites this code, so failing to create the folder or set its permissions is
    // not an error by itself; only the listing decides.
    std::error_code failure;
    fs::create_directories(folder, failure);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec,
                    failure);
    fs::directory_iterator entries(folder, failure);
    if (failure) {
        error = "Could not open extensions directory.";
        return false;
    }
    // The order of directory entries is unspecified, so no extension can count on another having
    // been read before it.
    for (const fs::directory_entry& entry : entries) {
        // The comparison is case-sensitive: "a.XML" is skipped.
        if (entry.path().extension() == ".xml") {
            loadExtension(entry.path().string(), entry.path().filename().string(), warnings);
        }
    }
    return true;
}

void MaterialCatalog::listRemainingItems(Tileset& others)
{
    TilesetGroup& raw = others.getGroup(PaletteKind::Raw);
    ItemTypeTable& table = itemTypes();
    // Up to and with the highest id: the last item type is listed too.
    for (uint32_t id = 0; id <= table.maxItemId; ++id) {
        // The counter has 32 bits because a 16-bit one would wrap from 65535 to 0 and never end
        // the loop if the highest id were 65535.
        ItemType* type = table.findItemType(static_cast<uint16_t>(id));
        if (!type || type->id == 0 || type->isMetaItem) {
            continue;
        }
        ItemBrushRoles& roles = registry_.itemBrushes().rolesOf(static_cast<uint16_t>(id));
        // The first call decides which items belong here and marks them inOthers. A later call
        // skips the decision for marked items and only lists them again in the emptied group.
        if (!roles.inOthers) {
            if (!roles.raw) {
                // Has to set roles.raw and leave the roles reference valid, since both are used
                // right after.
                RAWBrush::makeFor(static_cast<uint16_t>(id), registry_);
            } else if (roles.rawMade) {
                continue;
            }
            roles.raw->setVisible(true);
            roles.inOthers = true;
        }
        if (roles.raw) {
            raw.brushes.push_back(roles.raw);
        }
    }
}

void MaterialCatalog::listRemainingCreatures(Tileset& others, Tileset& npcs)
{
    for (const auto& [key, type] : creatureTypes()) {
        // Same scheme as for the items: a type that has a brush but no mark is left out, one
        // without a brush gets one and is marked, and a marked one is just listed again.
        if (!type->inTileset) {
            if (type->brush) {
                continue;
            }
            // The next line goes through type->brush, so making or adding the brush must have set
            // it.
            registry_.addBrush(std::make_unique<CreatureBrush>(type.get()));
            type->brush->setVisible(true);
            type->inTileset = true;
        }
        if (type->brush) {
            (type->isNpc ? npcs : others).getGroup(PaletteKind::Creature).brushes.push_back(type->brush);
        }
    }
}

void MaterialCatalog::createCreatureTilesets()
{
    Tileset& others = tilesetNamed("Others");
    Tileset& npcs = tilesetNamed("NPCs");
    // A materials file may have defined a tileset named "Others" or "NPCs"; tilesetNamed returns
    // that same one, and its brush lists are dropped here.
    emptyGroups(others);
    emptyGroups(npcs);
    listRemainingItems(others);
    listRemainingCreatures(others, npcs);
}

const Tileset* MaterialCatalog::getTileset(const std::string& name) const
{
    // Uses find because a subscript would add an empty slot for an unknown name.
    const auto found = tilesets_.find(name);
    return found == tilesets_.end() ? nullptr : found->second.get();
}

bool MaterialCatalog::tilesetContainsBrush(const std::string& tilesetName, const Brush* brush) const
{
    const Tileset* tileset = getTileset(tilesetName);
    // A null brush is in no tileset; itemIsInTileset relies on this when an item lacks one of the
    // three roles.
    return brush && tileset && tileset->containsBrush(brush);
}

bool MaterialCatalog::itemIsInTileset(const Item& item, const std::string& tilesetName) const
{
    if (!itemTypes().typeExists(item.getId())) {
        return false;
    }
    const ItemBrushRoles* roles = registry_.itemBrushes().find(item.getId());
    return roles && (tilesetContainsBrush(tilesetName, roles->owner) || tilesetContainsBrush(tilesetName, roles->doodad) ||
                     tilesetContainsBrush(tilesetName, roles->raw));
}

void MaterialCatalog::clear()
{
    tilesets_.clear();
    extensions_.clear();
}

MaterialCatalog& materialCatalog()
{
    static MaterialCatalog catalog(brushRegistry());
    return catalog;
}

bool loadMaterials(const std::string& fileName, std::string& error, std::vector<std::string>& warnings)
{
    return materialCatalog().load(fileName, error, warnings);
}

bool loadMaterialExtensions(const std::string& folder, std::string& error, std::vector<std::string>& warnings)
{
    return materialCatalog().loadExtensions(error, warnings, folder);
}

void finishMaterials()
{
    // Call this after materials.xml and the extensions, or brushes they would define are not yet
    // known when the remaining items and creatures are gathered.
    brushRegistry().initBuiltinBrushes();
    materialCatalog().createCreatureTilesets();
}

void unloadMaterials()
{
    // The tilesets go first because their lists point at brushes the registry owns.
    materialCatalog().clear();
    brushRegistry().clear();
}
