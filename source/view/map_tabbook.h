#pragma once
// The notebook of editor pages in the centre of the main frame: map tabs and
// other pages, which it knows by their windows.
#include <wx/panel.h>

#include <map>
#include <string>

class EditorTab;
class wxAuiNotebook;

class MapTabbook : public wxPanel {
public:
    explicit MapTabbook(wxWindow* parent);

    // Adds the tab's window as a page titled with the tab's title and selects it.
    void addTab(EditorTab* tab);
    // The tab of the selected page; none without pages.
    EditorTab* getCurrentTab() const;
    EditorTab* getTab(int page) const;
    int getTabCount() const;
    int getSelection() const;
    void setSelection(int page);
    int getPageIndex(wxWindow* window) const;
    void setTabLabel(int page, const std::string& label);
    // Removes the page and destroys its window (and so its tab).
    void deleteTab(int page);
    // Selects the next page, the first after the last.
    void cycleTab();
    // Tells every page's tab the new EditMode, in page order.
    void switchEditorMode(int editMode);

    wxAuiNotebook* notebook() const { return notebook_; }

private:
    void forget(wxWindow* window);
    // A page's close button: a changed map's only view asks to save first.
    void onPageClose(class wxAuiNotebookEvent& event);
    void onPageChanged(class wxAuiNotebookEvent& event);

    wxAuiNotebook* notebook_;
    std::map<wxWindow*, EditorTab*> tabs_;
};
