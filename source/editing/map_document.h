#pragma once
// One map open for editing: it owns the Map, its undo history and its
// Selection, and refers to the editor's copy buffer. Every editing operation
// runs on a document.
#include "editing/action_queue.h"
#include "editing/selection.h"
#include "model/map.h"
#include "model/tile.h"

#include <memory>

class CopyBuffer;
class GroundBrush;
class wxFileName;

class MapDocument {
public:
    // Opens a map file, switching the loaded client release when the file
    // needs another one (every open map is closed first). Check isLoaded();
    // throws std::runtime_error when a map of the old release stays open.
    MapDocument(CopyBuffer& copyBuffer, const wxFileName& fileName);
    // A new, empty map "Untitled-N.otbm" of DEFAULT_CLIENT_VERSION; throws
    // std::runtime_error when a map of another release stays open or the
    // release cannot be loaded.
    explicit MapDocument(CopyBuffer& copyBuffer);
    ~MapDocument();
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    bool isLoaded() const { return loaded_; }
    Map& getMap() { return map_; }
    const Map& getMap() const { return map_; }
    ActionQueue& getActionQueue() { return *actionQueue_; }
    Selection& getSelection() { return selection_; }
    CopyBuffer& getCopyBuffer() { return copyBuffer_; }

    // The ground brush an Alt stroke of a ground brush repaints.
    GroundBrush* getReplaceTarget() const { return replaceTarget_; }
    void setReplaceTarget(GroundBrush* brush) { replaceTarget_ = brush; }

    // One action as its own batch in the history (an empty one is dropped).
    void addAction(std::unique_ptr<Action> action, int delaySeconds);

private:
    void open(const wxFileName& fileName);
    void createNew();
    // Makes the release current, closing the other maps first; false (with
    // the error shown) when it is not loaded afterwards.
    bool switchClientRelease(int releaseId);
    bool loadClientRelease(int releaseId);
    void restoreClientRelease(int releaseId);

    bool loaded_ = true;
    std::unique_ptr<ActionQueue> actionQueue_;
    CopyBuffer& copyBuffer_;
    GroundBrush* replaceTarget_ = nullptr;
    Map map_;
    // After the map: a pending selection step goes before the tiles' cells.
    Selection selection_;
};
