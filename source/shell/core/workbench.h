#pragma once
// The Workbench: the one global editor state, and the facade through which
// every layer shows boxes, lists, the load bar and the status text. It is the
// reporter of the libraries below it, installed while it lives.
#include "model/program_folders.h"
#include "model/render_lock.h"
#include "shell/core/workbench_front_end.h"

#include <memory>
#include <string>
#include <vector>

class SpriteStore;

class Workbench : public Reporter {
public:
    Workbench();
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The front end shows what the Workbench is asked to show. Installing one
    // hands it over; the previous one is returned.
    std::unique_ptr<WorkbenchFrontEnd> setFrontEnd(std::unique_ptr<WorkbenchFrontEnd> frontEnd);
    WorkbenchFrontEnd& frontEnd() { return *frontEnd_; }

    // A message box; an empty message shows nothing and answers -1. The extra
    // text is not shown.
    int popupDialog(const std::string& caption, const std::string& message, long style,
                    const std::string& extraText = std::string()) override;
    // A list dialog; an empty list shows nothing.
    void showListDialog(const std::string& title, const std::vector<std::string>& lines) override;

    // The load bar, with a scale that maps percentages into a sub-range.
    void createLoadBar(const std::string& message) override;
    void setLoadDone(int percent, const std::string& message = std::string()) override;
    void setLoadScale(int from, int to) override;
    void destroyLoadBar() override;
    bool hasLoadBar() const override { return loadBarOpen_; }

    void setStatusText(const std::string& text) override;
    void postUpdateMenus() override;
    std::string chooseDirectory(const std::string& message, const std::string& startFolder) override;

    // Folders, each ending in a path separator.
    std::string getExecDirectory() const { return ::getExecDirectory(); }
    std::string getDataDirectory() const { return ::getDataDirectory(); }
    std::string getExtensionsDirectory() const { return ::getExtensionsDirectory(); }
    std::string getLocalDirectory() const { return ::getLocalDirectory(); }
    std::string getLocalDataDirectory() const { return ::getLocalDataDirectory(); }

    // Everything drawable of the loaded client release and the editor's own
    // pictures; lives as long as the Workbench.
    SpriteStore& spriteStore() { return *spriteStore_; }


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
