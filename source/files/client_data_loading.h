#pragma once
// Switching the client release whose data the global tables hold: the
// sprites (Tibia.dat, Tibia.spr), the item types (items.otb, items.xml), the
// creature types (the data folder's and the user's creatures.xml) and, through
// the editing layer's hook, materials, extensions and brushes. They are filled
// together in a fixed order behind one load bar and emptied together; at most
// one release is loaded, and a failed load leaves none. The RenderLock is
// raised while a release is loaded or unloaded.
#include <functional>
#include <string>
#include <vector>

class SpriteStore;

// What the window layer does around a switch of release: before it, save the
// layout, hold the map views' drawing and close the palettes; after it, on
// every way out, rebuild them when the release loaded and let the views draw.
struct ReleaseSwitchWindows {
    std::function<void()> beforeSwitch;
    std::function<void(bool loaded)> afterSwitch;
};

// Makes the release current, asking for its client folder when the folder
// holds no valid client files. True when the release is loaded afterwards.
// An id the table does not know fails with "Unsupported client version! (8)"
// and leaves the loaded release as it was; the release already loaded
// answers true at once unless force is set. Otherwise the loaded release is
// unloaded first, so a failure leaves none.
bool loadClientRelease(SpriteStore& sprites, int releaseId, std::string& error, std::vector<std::string>& warnings,
                       bool force, const ReleaseSwitchWindows& windows = {});

// Whether the release's client files are where its load will look for them,
// asking for the client folder as the load would when they are not; false,
// with the load's own error text, when the user gives none. Nothing is loaded
// or unloaded, so a switch of release can be refused before any map closes.
bool findClientReleaseFiles(int releaseId, std::string& error);

// Reads the files of the release whose id is set as loaded, each step under
// its caption. A fatal failure (Tibia.dat, Tibia.spr, items.otb) gives the
// step's message and the reader's error, unloads everything and answers
// false; a failed items.xml, creatures.xml or materials.xml adds a warning and
// the load goes on.
bool loadDataFiles(SpriteStore& sprites, std::string& error, std::vector<std::string>& warnings);

// Empties every table of the release. The user's creature list is written
// back into the release's user folder first, when it was read by the load
// (a user's file that could not be read is never overwritten).
void unloadClientRelease(SpriteStore& sprites);
