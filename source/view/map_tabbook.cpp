/*
 * Keeps the notebook's pages in step with a map from page windows to editor tabs, so that a page
 * number can be turned into a tab. A window is recorded before its page is added and forgotten
 * before its page goes. A close can be vetoed by the tab itself or by the question about unsaved
 * changes.
 */
#include "view/map_tabbook.h"

#include "editing/map_document.h"
#include "shell/core/workbench.h"
#include "view/editor_tab.h"
#include "view/map_tab.h"

#include <wx/aui/auibook.h>
#include <wx/sizer.h>

MapTabbook::MapTabbook(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL, "panel")
{
    notebook_ = new wxAuiNotebook(this, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(notebook_, 1, wxEXPAND);
    SetSizer(sizer);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &MapTabbook::onPageClose, this);
    notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &MapTabbook::onPageChanged, this);
}

void MapTabbook::addTab(EditorTab* tab)
{
    wxWindow* window = tab->getWindow();
    window->Reparent(notebook_);
    // Recorded before AddPage, because selecting the new page can raise the page-changed event,
    // whose handler looks tabs up here.
    tabs_[window] = tab;
    notebook_->AddPage(window, wxString::FromUTF8(tab->getTitle()), true);
}

EditorTab* MapTabbook::getCurrentTab() const
{
    const int page = getSelection();
    return page < 0 ? nullptr : getTab(page);
}

EditorTab* MapTabbook::getTab(int page) const
{
    if (page < 0 || page >= getTabCount()) {
        return nullptr;
    }
    const auto found = tabs_.find(notebook_->GetPage(page));
    return found == tabs_.end() ? nullptr : found->second;
}

int MapTabbook::getTabCount() const
{
    return static_cast<int>(notebook_->GetPageCount());
}

int MapTabbook::getSelection() const
{
    return notebook_->GetSelection();
}

void MapTabbook::setSelection(int page)
{
    notebook_->SetSelection(page);
}

int MapTabbook::getPageIndex(wxWindow* window) const
{
    return notebook_->GetPageIndex(window);
}

void MapTabbook::setTabLabel(int page, const std::string& label)
{
    notebook_->SetPageText(page, wxString::FromUTF8(label));
}

void MapTabbook::deleteTab(int page)
{
    // The window can be found by number only while its page exists; forgetting it first keeps
    // tabs_ from holding a destroyed tab.
    forget(notebook_->GetPage(page));
    notebook_->DeletePage(page);
}

void MapTabbook::cycleTab()
{
    const int count = getTabCount();
    if (count > 0) {
        // With three pages the selection runs 0, 1, 2 and back to 0; the check above keeps the
        // modulo from dividing by zero.
        setSelection((getSelection() + 1) % count);
    }
}

void MapTabbook::switchEditorMode(int editMode)
{
    for (int page = 0; page < getTabCount(); ++page) {
        if (EditorTab* tab = getTab(page)) {
            tab->onSwitchEditorMode(editMode);
        }
    }
}

void MapTabbook::forget(wxWindow* window)
{
    tabs_.erase(window);
}

void MapTabbook::onPageClose(wxAuiNotebookEvent& event)
{
    const int page = event.GetSelection();
    if (EditorTab* tab = getTab(page); tab && !tab->canClose()) {
        event.Veto();
        return;
    }
    auto* mapTab = dynamic_cast<MapTab*>(getTab(page));
    // While a second tab holds the document, its use count is above 1 and closing this view loses
    // no changes, so nothing is asked.
    if (mapTab && mapTab->isUniqueView() && mapTab->getMap().hasChanged()) {
        // The question is put for the current map, so the page to be closed has to be the selected
        // one.
        setSelection(page);
        if (!workbench().maps().confirmCloseCurrentMap(false)) {
            event.Veto();
            return;
        }
    }
    forget(notebook_->GetPage(page));
    // The palettes let go of the map before the page goes; when another page
    // stays, the change of page that comes with the removal hands them its
    // map instead.
    workbench().maps().tellPageClosing();
    workbench().frontEnd().postUpdateMenus();
}

void MapTabbook::onPageChanged(wxAuiNotebookEvent& event)
{
    workbench().minimap().refresh(false);
    auto* before = dynamic_cast<MapTab*>(getTab(event.GetOldSelection()));
    auto* after = dynamic_cast<MapTab*>(getTab(event.GetSelection()));
    // Going between two views of one document leaves the menus as they are.
    if (after && !(before && before->getDocument() == after->getDocument())) {
        workbench().frontEnd().postUpdateMenus();
    }
    // The palettes follow the map of the tab that is current now.
    workbench().maps().tellCurrentMapChanged();
    event.Skip();
}
