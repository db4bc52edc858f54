#pragma once
// The application's windows as a test sees them: a list of pages (map tabs
// on shared documents, or other pages), the frame's title, and the file
// choosers answered from a script. Installed into the Workbench while it lives.
#include "editing/map_document.h"
#include "shell/core/workbench.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class FakeWindows : public WorkbenchWindows {
public:
    struct Page {
        std::shared_ptr<MapDocument> document; // none for a page that is no map tab
        std::string label;
        int floor = 7;
    };

    FakeWindows();
    ~FakeWindows() override;

    std::vector<Page> pages;
    int selected = -1;
    std::string frameTitle;
    std::vector<int> modes;
    std::vector<int> floorsShown;
    std::vector<std::string> recentFiles;
    int menuUpdates = 0;
    int recentFileSaves = 0;
    // Paths the save chooser answers in order; cancelled when none are left.
    std::deque<std::string> saveAnswers;
    std::vector<std::string> saveQuestions;

    void setFrameTitle(const std::string& title) override { frameTitle = title; }
    int pageCount() const override { return static_cast<int>(pages.size()); }
    int currentPage() const override { return selected; }
    std::string pageTitle(int page) const override;
    void setPageLabel(int page, const std::string& label) override { pages[page].label = label; }
    void selectPage(int page) override { selected = page; }
    MapDocument* pageDocument(int page) const override { return pages[page].document.get(); }
    bool isOnlyView(int page) const override { return pages[page].document.use_count() == 1; }
    void addMapTab(std::shared_ptr<MapDocument> document, int editMode) override;
    void deletePage(int page) override;
    void fitDocumentViews(const MapDocument&) override {}
    std::string askSaveFileName(const std::string& message) override;
    std::vector<std::string> askCreatureFiles() override { return {}; }
    void addRecentFile(const std::string& path) override { recentFiles.insert(recentFiles.begin(), path); }
    void switchEditorMode(int editMode) override { modes.push_back(editMode); }
    void refreshViews() override {}
    void updateMenus() override { ++menuUpdates; }
    int currentFloor() const override { return selected >= 0 && pages[selected].document ? pages[selected].floor : -1; }
    void showFloor(int floor) override;
    double currentZoom() const override { return 1.0; }
    void centreCurrentView(int x, int y) override { centred.push_back({x, y}); }
    void addViewOfCurrentTab(int) override { addViewOf(selected); }
    std::vector<std::pair<int, int>> centred;
    void saveRecentFiles() override { ++recentFileSaves; }

    // A second view of the page's document, made current.
    void addViewOf(int page);
    // A page that is no map tab, made current.
    void addOtherPage(const std::string& label);
    std::vector<std::string> labels() const;
};
