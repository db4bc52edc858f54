#pragma once
// The Workbench: the one global editor state, and the facade through which
// every layer shows boxes, lists, the load bar and the status text.
#include "shell/core/workbench_front_end.h"

#include <memory>
#include <string>
#include <vector>

class SpriteStore;

class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The front end shows what the Workbench is asked to show. Installing one
    // hands it over; the previous one is returned.
    std::unique_ptr<WorkbenchFrontEnd> setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd);
    WorkbenchFrontEnd& frontEnd() { return *frontEnd_; }

    // A message box; an empty message shows nothing and answers -1. The extra
    // text is not shown.
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText = std::string());
    // A list dialog; an empty list shows nothing.
    void showListDialog(const std::string& title, const std::vector<std::string>& lines);

    // The load bar, with a scale that maps percentages into a sub-range.
    void createLoadBar(const std::string& message);
    void setLoadDone(int percent, const std::string& message = std::string());
    void setLoadScale(int from, int to);
    void destroyLoadBar();
    bool hasLoadBar() const { return loadBarOpen_; }

    void setStatusText(const std::string& text);
    void postUpdateMenus();

    // Folders, each ending in a path separator.
    std::string getExecDirectory() const;
    std::string getDataDirectory() const;
    std::string getExtensionsDirectory() const;
    std::string getLocalDirectory() const;
    std::string getLocalDataDirectory() const;

    // Everything drawable of the loaded client release and the editor's own
    // pictures; lives as long as the Workbench.
    SpriteStore& spriteStore() { return *spriteStore_; }

    // While above zero, no map canvas and no minimap draws.
    int renderLock = 0;
    // The loaded client release, 0 for none.
    int loadedClientReleaseId = 0;

private:
    std::unique_ptr<WorkbenchFrontEnd> frontEnd_;
    std::unique_ptr<SpriteStore> spriteStore_;
    bool loadBarOpen_ = false;
    std::string loadText_;
    int scaleFrom_ = 0;
    int scaleTo_ = 100;
};

// The single Workbench of the process.
Workbench& workbench();

// Raises the RenderLock for as long as it lives.
class RenderLockGuard {
public:
    RenderLockGuard() { ++workbench().renderLock; }
    ~RenderLockGuard() { --workbench().renderLock; }
    RenderLockGuard(const RenderLockGuard&) = delete;
    RenderLockGuard& operator=(const RenderLockGuard&) = delete;
};
