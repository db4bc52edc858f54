/*
 * Keeps one process-wide hook pointer, null until installed, which callers must check.
 */
#include "files/release_materials_hook.h"

namespace {
ReleaseMaterialsHook* installedHook = nullptr;
}

ReleaseMaterialsHook* releaseMaterialsHook()
{
    return installedHook;
}

void installReleaseMaterialsHook(ReleaseMaterialsHook* hook)
{
    installedHook = hook;
}
