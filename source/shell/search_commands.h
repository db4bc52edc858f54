#pragma once
// The searching commands of the Edit menu, bound to the main frame: finding
// every item of one id on the map, the special searches (unique ids, action
// ids, filled containers, texts) and jumping to a brush in a palette. The
// hits go into the "Search Results" pane of the frame's docking manager,
// made on first use. Closing that pane only hides it; the next search shows
// it again.
#include <wx/event.h>
#include <wx/weakref.h>

#include <vector>

class MainFrame;
class SearchResultWindow;
struct SearchHit;

class SearchCommands : public wxEvtHandler {
public:
    explicit SearchCommands(MainFrame& frame);

    // The pane, made or shown again; and the pane if there is one.
    SearchResultWindow* showSearchWindow();
    SearchResultWindow* searchWindow() const { return resultPane_.get(); }

private:
    void onFindItem(wxCommandEvent& event);
    void onSpecialSearch(wxCommandEvent& event);
    void onJumpToBrush(wxCommandEvent& event);
    // Empties the pane, then lists the hits.
    void showHits(const std::vector<SearchHit>& hits);

    MainFrame& frame_;
    // Cleared by the toolkit when the pane's window goes, whoever destroys it.
    wxWeakRef<SearchResultWindow> resultPane_;
};
