/*
 * Keeps creature kinds in one map, keyed by lower-cased name, and moves them between XML files and
 * memory. Nodes of a creatures file go through readCreatureNode, where the kind already held wins
 * over a later duplicate. Game server files go through readMonsterDocument to importKind, where
 * the new data wins but the object stays in place. The fromDataDir flag set while loading decides
 * what saveToXml leaves out. The sprite lookup has to be installed before a load that relies on
 * it, and the new kind hook before an import.
 */
#include "model/creature_type_table.h"

#include "model/atomic_file_writer.h"
#include "model/text_helpers.h"
#include "model/xml_helpers.h"

#include <libxml/tree.h>

#include <filesystem>

namespace {

// The look type a placeholder is drawn with.
constexpr int32_t placeholderLookType = 130;

// Names the file without its folder: "/data/creatures.xml" is reported as "creatures.xml".
std::string couldNotOpen(const std::string& fileName, const std::string& problem)
{
    return "Couldn't open file \"" + std::filesystem::path(fileName).filename().string() + "\", invalid format?: " +
           problem;
}

// creatures.xml leaves out the look numbers that are 0.
void setNonZeroNumber(xmlNode* element, const char* name, int32_t value)
{
    if (value != 0) {
        setXmlNumber(element, name, value);
    }
}

} // namespace

// The table is built on the first call, so code that runs during static initialisation can use it
// too.
CreatureTypeTable& creatureTypes()
{
    static CreatureTypeTable table;
    return table;
}

// "Rat" and "RAT" both look up the key "rat". The table keeps ownership; the pointer stays good
// while kinds are added or imported again, since each object has its own allocation, and ends with
// clear().
CreatureType* CreatureTypeTable::find(const std::string& name) const
{
    auto found = types_.find(toLowerCopy(name));
    return found == types_.end() ? nullptr : found->second.get();
}

// False for an unknown name as well as for a monster, so a caller that must tell them apart needs
// find.
bool CreatureTypeTable::isNpc(const std::string& name) const
{
    const CreatureType* type = find(name);
    return type && type->isNpc;
}

std::string CreatureTypeTable::getTypeName(const std::string& name) const
{
    const CreatureType* type = find(name);
    return type ? type->name : std::string();
}

// For a known name the isNpc argument is ignored and the held kind keeps its own flag. The new
// kind hook is not called for a placeholder, so its brush stays null.
CreatureType* CreatureTypeTable::addMissing(const std::string& name, bool isNpc)
{
    // A known kind stays: brushes and tilesets point to it.
    if (CreatureType* known = find(name)) {
        return known;
    }
    auto type = std::make_unique<CreatureType>();
    type->name = name;
    type->isNpc = isNpc;
    type->missing = true;
    type->lookType = placeholderLookType;
    // Taken before the move, which leaves type null. The key is known to be absent here, so the
    // assignment replaces nothing.
    CreatureType* added = type.get();
    types_[toLowerCopy(name)] = std::move(type);
    return added;
}

// Importing a kind over its placeholder clears the flag, because importKind overwrites the whole
// object with a freshly read one.
bool CreatureTypeTable::hasMissing() const
{
    for (const auto& [key, type] : types_) {
        if (type->missing) {
            return true;
        }
    }
    return false;
}

bool CreatureTypeTable::loadFromXml(const std::string& fileName, std::string& error,
                                    std::vector<std::string>& warnings, bool fromDataDirectory)
{
    // The lookup is read at the time of the call; while none is installed, each look type read
    // from the file adds a warning.
    return loadFromXml(fileName, spriteLookup_, error, warnings, fromDataDirectory);
}

// Adds to the kinds already held. It fails only when the document cannot be read or has another
// root, and the table is then unchanged; a bad node costs a warning and that one kind.
bool CreatureTypeTable::loadFromXml(const std::string& fileName, SpriteLookup spriteLookup, std::string& error,
                                    std::vector<std::string>& warnings, bool fromDataDirectory)
{
    std::string problem;
    const XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        error = couldNotOpen(fileName, problem);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (!isXmlElement(root, "creatures")) {
        error = "Invalid file signature, this file is not a valid creatures file.";
        return false;
    }
    // A return inside the lambda leaves only the current element, and the walk goes on with the
    // next one.
    forEachElement(root, "creature", [&](xmlNode* element) {
        std::unique_ptr<CreatureType> type = readCreatureNode(element, spriteLookup, warnings);
        if (!type) {
            return;
        }
        type->fromDataDir = fromDataDirectory;
        // Spelling does not make a new kind: with "Rat" held, a later "rat" is discarded, so the
        // order in which files are loaded decides which definition stays.
        const std::string key = toLowerCopy(type->name);
        if (types_.count(key) != 0) {
            warnings.push_back("Duplicate creature name \"" + type->name + "\"! Discarding...");
            return;
        }
        types_.emplace(key, std::move(type));
    });
    return true;
}

// Type and name are required, and without either the node gives null and a warning. The look
// numbers are optional.
std::unique_ptr<CreatureType> CreatureTypeTable::readCreatureNode(xmlNode* element, SpriteLookup spriteLookup,
                                                                  std::vector<std::string>& warnings)
{
    std::string kind;
    if (!readXmlString(element, "type", kind)) {
        warnings.push_back("Couldn't read type tag of creature node.");
        return nullptr;
    }
    if (kind != "monster" && kind != "npc") {
        warnings.push_back("Invalid type tag of creature node \"" + kind + "\"");
        return nullptr;
    }
    std::string name;
    if (!readXmlString(element, "name", name)) {
        warnings.push_back("Couldn't read name tag of creature node.");
        return nullptr;
    }
    auto type = std::make_unique<CreatureType>();
    type->name = name;
    type->isNpc = kind == "npc";
    // A look type without a sprite only warns: the kind is still returned with that number, so
    // saving it writes the number back.
    if (readXmlInteger(element, "looktype", type->lookType) && !(spriteLookup && spriteLookup(type->lookType))) {
        warnings.push_back("Invalid creature \"" + name + "\" look type #" + intToString(type->lookType));
    }
    readXmlInteger(element, "lookitem", type->lookItem);
    readXmlInteger(element, "lookaddon", type->lookAddon);
    readXmlInteger(element, "lookhead", type->lookHead);
    readXmlInteger(element, "lookbody", type->lookBody);
    readXmlInteger(element, "looklegs", type->lookLegs);
    readXmlInteger(element, "lookfeet", type->lookFeet);
    return type;
}

// The element is returned unlinked; the caller has to add it to a document or free it.
xmlNode* CreatureTypeTable::writeCreatureNode(const CreatureType& type)
{
    xmlNode* element = xmlNewNode(nullptr, xmlText("creature"));
    xmlNewProp(element, xmlText("name"), xmlText(type.name.c_str()));
    xmlNewProp(element, xmlText("type"), xmlText(type.isNpc ? "npc" : "monster"));
    setNonZeroNumber(element, "looktype", type.lookType);
    setNonZeroNumber(element, "lookitem", type.lookItem);
    setNonZeroNumber(element, "lookaddon", type.lookAddon);
    setNonZeroNumber(element, "lookhead", type.lookHead);
    setNonZeroNumber(element, "lookbody", type.lookBody);
    setNonZeroNumber(element, "looklegs", type.lookLegs);
    setNonZeroNumber(element, "lookfeet", type.lookFeet);
    return element;
}

bool CreatureTypeTable::saveToXml(const std::string& fileName) const
{
    const XmlDocument document(xmlNewDoc(xmlText("1.0")));
    xmlNode* root = xmlNewNode(nullptr, xmlText("creatures"));
    // From here the root, and each child added to it, belongs to the document's tree.
    xmlDocSetRootElement(document.get(), root);
    // The map is walked in key order, so the same kinds are written in the same order whatever
    // order they were added in.
    for (const auto& [key, type] : types_) {
        // Placeholders and imported kinds have the flag false and are written too, as is a data
        // folder kind once an import has replaced it.
        if (!type->fromDataDir) {
            xmlAddChild(root, writeCreatureNode(*type));
        }
    }
    std::string bytes;
    // The text is complete in memory before the file is touched, so a failure here leaves the old
    // file as it was.
    if (!formatXmlDocument(document.get(), bytes)) {
        return false;
    }
    // The user's own kinds live only in this file: an interrupted save must
    // leave the old one whole.
    std::string ignoredReason;
    return writeFileAtomically(fileName, bytes, ignoredReason);
}

std::unique_ptr<CreatureType> CreatureTypeTable::readMonsterDocument(std::vector<std::string>& warnings,
                                                                     const std::string& fileName, xmlDoc* document)
{
    xmlNode* root = xmlDocGetRootElement(document);
    const bool isNpc = isXmlElement(root, "npc");
    if (!isNpc && !isXmlElement(root, "monster")) {
        warnings.push_back("This file is not a monster/npc file");
        return nullptr;
    }
    // An npc needs the attribute too, though its value is then unused: "npc/Sam.xml" gives the
    // name "Sam" whatever the attribute says.
    std::string name;
    if (!readXmlString(root, "name", name)) {
        warnings.push_back("Couldn't read name tag of creature node.");
        return nullptr;
    }
    auto type = std::make_unique<CreatureType>();
    type->isNpc = isNpc;
    // An npc is known by its file's name; its "name" is what it says in game.
    type->name = isNpc ? std::filesystem::path(fileName).stem().string() : name;
    forEachElement(root, "look", [&](xmlNode* look) {
        readXmlInteger(look, "type", type->lookType);
        // "lookex" is a second spelling of the item number, read only when "item" gives none.
        if (!readXmlInteger(look, "item", type->lookItem)) {
            readXmlInteger(look, "lookex", type->lookItem);
        }
        readXmlInteger(look, "addon", type->lookAddon);
        readXmlInteger(look, "head", type->lookHead);
        readXmlInteger(look, "body", type->lookBody);
        readXmlInteger(look, "legs", type->lookLegs);
        readXmlInteger(look, "feet", type->lookFeet);
    });
    return type;
}

// The root element decides: a "monsters" list imports each file it names, a single monster or npc
// is imported itself, and another root is an error. For a list, true means that the list was read;
// trouble with a listed file appears only in the warnings.
bool CreatureTypeTable::importMonsterFile(const std::string& fileName, std::string& error,
                                          std::vector<std::string>& warnings)
{
    std::string problem;
    const XmlDocument document = readXmlFile(fileName, problem);
    if (!document) {
        error = couldNotOpen(fileName, problem);
        return false;
    }
    xmlNode* root = xmlDocGetRootElement(document.get());
    if (isXmlElement(root, "monsters")) {
        const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
        forEachElement(root, "monster", [&](xmlNode* entry) {
            std::string listed;
            if (!readXmlString(entry, "file", listed)) {
                return;
            }
            // Listed paths are relative to the list's folder: "orcs/orc.xml" in
            // "/data/monsters.xml" becomes "/data/orcs/orc.xml".
            const std::string monsterFile = (folder / listed).string();
            std::string problem;
            const XmlDocument monster = readXmlFile(monsterFile, problem);
            if (monster) {
                // A document of the wrong kind gives null here, which importKind ignores, so the
                // remaining entries are still imported.
                importKind(readMonsterDocument(warnings, monsterFile, monster.get()));
            } else {
                warnings.push_back(couldNotOpen(monsterFile, problem));
            }
        });
        return true;
    }
    if (isXmlElement(root, "monster") || isXmlElement(root, "npc")) {
        importKind(readMonsterDocument(warnings, fileName, document.get()));
        return true;
    }
    error = "This is not valid OT npc/monster data file.";
    return false;
}

void CreatureTypeTable::importKind(std::unique_ptr<CreatureType> kind)
{
    if (!kind) {
        return;
    }
    const std::string key = toLowerCopy(kind->name);
    if (CreatureType* existing = find(key)) {
        // The freshly read kind replaces every field (it is neither missing
        // nor from the data folder), but the existing kind keeps its brush
        // and its place in the tilesets.
        CreatureBrush* brush = existing->brush;
        // Saved before the assignment below, which would reset it to the new kind's false.
        const bool inTileset = existing->inTileset;
        *existing = *kind;
        existing->brush = brush;
        existing->inTileset = inTileset;
        return;
    }
    // The kind is in the table before the hook runs, so the hook gets the object at its lasting
    // address and may look it up by name.
    CreatureType& added = *types_.emplace(key, std::move(kind)).first->second;
    if (newKindHook_) {
        newKindHook_(added);
    }
}
