#pragma once
// The client release whose data the global tables (sprites, item and
// creature types, brushes) hold: 0 while none is loaded. Loading a release
// sets it; unloading or a failed load puts it back to 0.
int getLoadedClientReleaseId();
void setLoadedClientReleaseId(int releaseId);
