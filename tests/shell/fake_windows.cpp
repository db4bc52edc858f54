/*
 * Stands in for the frame by keeping a plain vector of pages and the index of the current one.
 * Each page added goes to the end and becomes current, and the index falls back to -1 once
 * deletePage empties the list. Page numbers index the vector directly, so callers must pass ones
 * that exist.
 */
#include "fake_windows.h"

#include "shell/core/window_titles.h"

FakeWindows::FakeWindows()
{
    workbench().maps().setWindows(this);
}

FakeWindows::~FakeWindows()
{
    workbench().brush().switchToSelectionMode();
    // The pages, which may hold the last reference to a document, are cleared only after the
    // windows have been taken out of the Workbench.
    workbench().maps().setWindows(nullptr);
    pages.clear();
}

std::string FakeWindows::pageTitle(int page) const
{
    return pages[page].document ? mapTabTitle(pages[page].document->getMap()) : std::string();
}

void FakeWindows::addMapTab(std::shared_ptr<MapDocument> document, int)
{
    pages.push_back({std::move(document), std::string()});
    pages.back().label = pageTitle(pageCount() - 1);
    selected = pageCount() - 1;
}

void FakeWindows::deletePage(int page)
{
    pages.erase(pages.begin() + page);
    // With pages 0 to 2 and 2 current, deleting one moves to 1.
    if (selected >= pageCount()) {
        selected = pageCount() - 1;
    }
}

std::string FakeWindows::askSaveFileName(const std::string& message)
{
    saveQuestions.push_back(message);
    if (saveAnswers.empty()) {
        return {};
    }
    std::string answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

void FakeWindows::showFloor(int floor)
{
    floorsShown.push_back(floor);
    pages[selected].floor = floor;
}

void FakeWindows::addViewOf(int page)
{
    pages.push_back({pages[page].document, pages[page].label});
    selected = pageCount() - 1;
}

void FakeWindows::addOtherPage(const std::string& label)
{
    pages.push_back({nullptr, label});
    selected = pageCount() - 1;
}

std::vector<std::string> FakeWindows::labels() const
{
    std::vector<std::string> result;
    for (const Page& page : pages) {
        result.push_back(page.label);
    }
    return result;
}
