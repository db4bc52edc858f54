/*
 * Builds the editor's parts, hooks them into the libraries below and runs the release switch and
 * the shut-down. The hooks reach the parts for as long as the Workbench lives, and the destructor
 * takes them out first. Both sequences take the palettes down before the client data they show is
 * replaced or unloaded.
 */
#include "shell/core/workbench.h"

#include "files/client_data_loading.h"
#include "files/client_release_table.h"
#include "editing/copy_buffer.h"
#include "editing/release_materials.h"
#include "files/sprite_store.h"
#include "model/settings.h"
#include "model/creature_type_table.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"

// Members are built in the order of their declaration, not of this list: brush_ comes before
// maps_, which reads its edit mode. brush_ receives references to maps_ and palettes_ before these
// exist, so its constructor may keep them but not use them.
Workbench::Workbench()
    : spriteStore_(std::make_unique<SpriteStore>()), copyBuffer_(std::make_unique<CopyBuffer>()),
      brush_(maps_, palettes_, *copyBuffer_), maps_(frontEnd_, *copyBuffer_, brush_.editMode()),
      palettes_([this](Brush* brush) { brush_.selectBrush(brush); }, maps_), hotkeys_(frontEnd_),
      releaseMaterials_(std::make_unique<ReleaseMaterials>(&brush_.context()))
{
    // The lookup calls workbench() when it runs, so it must not run before this constructor
    // returns: the static instance would be entered again while still being built.
    ItemTypeTable::setSpriteLookup([](uint16_t clientId) {
        GameSprite* sprite = workbench().spriteStore().getGameSprite(clientId);
        return ItemTypeTable::SpriteLink{sprite, sprite ? sprite->getMinimapColour() : uint8_t{0}};
    });
    CreatureTypeTable::setSpriteLookup([](int lookType) { return workbench().spriteStore().getCreatureSprite(lookType); });
    installReporter(&frontEnd_);
    installReleaseMaterialsHook(releaseMaterials_.get());
    maps_.setCurrentMapListener([this](Map* map) { palettes_.updatePalettes(map, false); });
}

// The body runs before the members are destroyed, so no library is left with a pointer to a part
// that is gone.
Workbench::~Workbench()
{
    installReporter(nullptr);
    installReleaseMaterialsHook(nullptr);
    ItemTypeTable::setSpriteLookup(nullptr);
    CreatureTypeTable::setSpriteLookup(nullptr);
}

Workbench& workbench()
{
    static Workbench instance;
    return instance;
}

bool Workbench::loadClientRelease(int releaseId, std::string& error, std::vector<std::string>& warnings, bool force)
{
    // Release 0 never takes this short cut, and force reloads even the current release.
    if (releaseId == getLoadedClientReleaseId() && releaseId != 0 && !force) {
        return true;
    }
    // The palettes show the brushes of the release that goes; with none
    // loaded there are none, and the layout they left stays.
    if (getLoadedClientReleaseId() != 0) {
        palettes_.destroyPalettes();
        minimap_.saveLayout();
        minimap_.destroy();
    }
    // The "::" picks the library's function, which the method of the same name hides. After a
    // failure the palettes and the minimap stay down.
    if (!::loadClientRelease(spriteStore(), releaseId, error, warnings, force)) {
        return false;
    }
    palettes_.restorePalettes();
    minimap_.restoreLayout();
    return true;
}

bool Workbench::shutDownEditor()
{
    // The one step the user can cancel comes first, while nothing has been taken down yet.
    if (!maps_.closeAllMaps()) {
        return false;
    }
    palettes_.destroyPalettes();
    minimap_.saveLayout();
    ::unloadClientRelease(spriteStore());
    hotkeys_.save();
    if (WorkbenchWindows* windows = maps_.windows()) {
        windows->saveRecentFiles();
    }
    ClientReleaseTable::saveClientPaths();
    std::string error;
    // Saved last, because steps above, such as the minimap's layout, write into the settings.
    settings().save(error);
    maps_.setWindows(nullptr);
    return true;
}
