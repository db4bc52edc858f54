#pragma once
// ReleaseMaterials: the editing layer's part of loading and unloading a
// client release: materials.xml, the extension files, the built-in brushes
// and the generated tilesets, and emptying them again. The application
// installs one (installReleaseMaterialsHook) with the brush state it holds,
// whose brush references an unload forgets before the brushes go.
#include "files/release_materials_hook.h"

struct BrushContext;

class ReleaseMaterials : public ReleaseMaterialsHook {
public:
    explicit ReleaseMaterials(BrushContext* context = nullptr) : context_(context) {}

    bool loadMaterials(const std::string& fileName, std::string& error, std::vector<std::string>& warnings) override;
    void loadExtensions(const std::string& folder, std::string& error, std::vector<std::string>& warnings) override;
    void finishLoading() override;
    void unload() override;

private:
    BrushContext* context_;
};
