/*
 * Keeps the hits in lines_ and lets a virtual list ask for a row's text when it needs it. The list
 * stores no text, so a change to lines_ must be followed by a new item count and a repaint. A
 * selected row is looked up by the same index, which leads to the position the view moves to.
 */
#include "gui/search_result_window.h"

#include "shell/core/open_maps.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

// A list without a header whose single column shows the lines of the pane.
class SearchResultWindow::ResultList : public wxListCtrl {
public:
    ResultList(wxWindow* parent, const SearchResultLines& lines)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 330),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_NO_HEADER | wxALWAYS_SHOW_SB),
          lines_(lines)
    {
        InsertColumn(0, wxString());
    }

private:
    wxString OnGetItemText(long item, long) const override
    {
        return item >= 0 && std::size_t(item) < lines_.size() ? wxString::FromUTF8(lines_.line(std::size_t(item)).text)
                                                             : wxString();
    }

    const SearchResultLines& lines_;
};

SearchResultWindow::SearchResultWindow(wxWindow* parent, OpenMaps& maps)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL), maps_(maps)
{
    list_ = new ResultList(this, lines_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, &SearchResultWindow::onSelect, this);
    list_->Bind(wxEVT_SIZE, &SearchResultWindow::onSize, this);
}

SearchResultWindow::~SearchResultWindow()
{
    // The list is a child window, destroyed by the base class after lines_ is gone; with a count
    // of 0 it has no row left to ask for.
    clear();
}

void SearchResultWindow::addPosition(const std::string& description, int x, int y, int z)
{
    lines_.add(description, x, y, z);
    list_->SetItemCount(long(lines_.size()));
    // A new line may sort in ahead of rows already shown, so the whole list is drawn again.
    list_->Refresh();
}

void SearchResultWindow::clear()
{
    lines_.clear();
    list_->SetItemCount(0);
    list_->Refresh();
}

void SearchResultWindow::onSelect(wxListEvent& event)
{
    const long row = event.GetIndex();
    if (row < 0 || std::size_t(row) >= lines_.size()) {
        return;
    }
    const Position position = lines_.line(std::size_t(row)).position;
    maps_.setScreenCenterPosition(position.x, position.y, position.z);
}

void SearchResultWindow::onSize(wxSizeEvent& event)
{
    // The client width leaves out the scroll bar, so the one column fills just the visible part.
    list_->SetColumnWidth(0, list_->GetClientSize().x);
    event.Skip();
}
