/*
 * Keeps one plain counter, so nested raises need as many lowers.
 */
#include "model/render_lock.h"

namespace {
int lockCount = 0;
}

int renderLockCount()
{
    return lockCount;
}

void raiseRenderLock()
{
    ++lockCount;
}

void lowerRenderLock()
{
    --lockCount;
}
