#pragma once
// MaterialCatalog: reads materials.xml (with the files it includes) and the
// extension files, which define the meta items, border sets, brushes and
// tilesets of a client release, and keeps the tilesets and the extension
// records. The border and brush elements go to the brush registry.
#include "editing/material_extension.h"
#include "editing/tileset.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Item;

class MaterialCatalog {
public:
    explicit MaterialCatalog(BrushRegistry& registry);
    ~MaterialCatalog();
    MaterialCatalog(const MaterialCatalog&) = delete;
    MaterialCatalog& operator=(const MaterialCatalog&) = delete;

    // Reads one materials file. False with the error set when it cannot be
    // read or is not a "materials" document; problems inside it are warnings.
    bool load(const std::string& fileName, std::string& error, std::vector<std::string>& warnings);
    // The children of a materials or extension root, in document order.
    // Always true.
    bool loadNodes(const std::string& fileName, std::vector<std::string>& warnings, xmlNode* root);
    bool loadMetaItem(xmlNode* element, std::vector<std::string>& warnings);
    bool loadTileset(std::vector<std::string>& warnings, xmlNode* element);
    // Reads every "*.xml" file of the folder (made when missing) as an
    // extension, and the definitions of those meant for the loaded client
    // release. False with the error set when the folder cannot be listed.
    bool loadExtensions(std::string& error, std::vector<std::string>& warnings, const std::string& folder);

    // Fills the generated tilesets "Others" (every item and monster type no
    // tileset lists) and "NPCs" (such npc types) anew.
    void createCreatureTilesets();

    bool tilesetContainsBrush(const std::string& tilesetName, const Brush* brush) const;
    // Whether the tileset lists the brush of the item's type, its doodad brush
    // or its RAW brush.
    bool itemIsInTileset(const Item& item, const std::string& tilesetName) const;

    const Tileset* getTileset(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<Tileset>>& tilesets() const { return tilesets_; }
    const std::vector<std::unique_ptr<MaterialExtension>>& extensions() const { return extensions_; }

    // Deletes every tileset and extension record.
    void clear();

private:
    Tileset& tilesetNamed(const std::string& name);
    void loadInclude(const std::string& fileName, xmlNode* element, std::vector<std::string>& warnings);
    void loadExtension(const std::string& path, const std::string& name, std::vector<std::string>& warnings);
    void listRemainingItems(Tileset& others);
    void listRemainingCreatures(Tileset& others, Tileset& npcs);

    BrushRegistry& registry_;
    std::map<std::string, std::unique_ptr<Tileset>> tilesets_;
    std::vector<std::unique_ptr<MaterialExtension>> extensions_;
    // The files being read, outermost first: an include of one of them
    // would never end.
    std::vector<std::string> openFiles_;
    // Every file read since the outermost one began: files that include one
    // another twice over would otherwise be read exponentially often.
    std::set<std::string> readFiles_;
};

// The single material catalog of the process, on the single brush registry.
MaterialCatalog& materialCatalog();

// What loading a client release needs of the brushes, in its order:
// materials.xml of the data folder, the extension files, then the built-in
// tool brushes and the generated tilesets; and the unload that empties the
// catalog and then the brush registry. The release loader reaches them
// through a hook, so the file layer needs nothing of this library.
bool loadMaterials(const std::string& fileName, std::string& error, std::vector<std::string>& warnings);
bool loadMaterialExtensions(const std::string& folder, std::string& error, std::vector<std::string>& warnings);
void finishMaterials();
void unloadMaterials();
