/*
 * Holds the release id in one file-local variable, initially 0.
 */
#include "model/loaded_release.h"

namespace {
int currentReleaseId = 0;
}

int getLoadedClientReleaseId()
{
    return currentReleaseId;
}

void setLoadedClientReleaseId(int releaseId)
{
    currentReleaseId = releaseId;
}
