/*
 * Passes each loading stage on to a free function; unload first clears the current and previous
 * brush in the context, if one was given.
 */
#include "editing/release_materials.h"

#include "editing/brush_context.h"
#include "editing/material_catalog.h"

bool ReleaseMaterials::loadMaterials(const std::string& fileName, std::string& error,
                                     std::vector<std::string>& warnings)
{
    // The leading :: selects the free function; without it the member would call itself.
    return ::loadMaterials(fileName, error, warnings);
}

void ReleaseMaterials::loadExtensions(const std::string& folder, std::string& error,
                                      std::vector<std::string>& warnings)
{
    loadMaterialExtensions(folder, error, warnings);
}

void ReleaseMaterials::finishLoading()
{
    finishMaterials();
}

void ReleaseMaterials::unload()
{
    if (context_) {
        context_->currentBrush = nullptr;
        context_->previousBrush = nullptr;
    }
    unloadMaterials();
}
