#pragma once
// The base of the modal dialogs that find a brush or an item type by part of
// its name: a text field, the result list below it, OK and Cancel. The list
// is searched again 800 milliseconds after the last change of the text;
// Up, Down, Page Up and Page Down in the field move the list's selection.
// The caller shows the dialog, then reads the chosen brush or item id.
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

class Brush;
class FindDialogListBox;

class FindDialog : public wxDialog {
public:
    // The ids of the text field and the result list.
    static constexpr int TEXT_ID = 7028;
    static constexpr int LIST_ID = 7029;

    FindDialog(wxWindow* parent, const std::string& title);
    ~FindDialog() override;

    virtual Brush* getResultBrush() const { return resultBrush_; }
    virtual int getResultId() const { return resultId_; }

    // The field and the list as a user meets them.
    wxTextCtrl* textField() const { return textField_; }
    FindDialogListBox* resultList() const { return list_; }
    // The list follows the text once the typing has paused this long; until
    // then the refresh is pending.
    int refreshDelay() const;
    bool refreshPending() const { return refreshTimer_.IsRunning(); }

protected:
    // Lists what the present text finds.
    virtual void refreshResults() = 0;
    // A double click on a row.
    virtual void acceptListChoice() = 0;
    // Enter in the field, or OK.
    virtual void acceptInput() = 0;

    // The typed text as names are compared with it.
    std::string searchText() const;
    // Selects row 0 when the list has rows and none is selected.
    void selectFirstRowIfNone();

    FindDialogListBox* list_;
    Brush* resultBrush_ = nullptr;
    int resultId_ = 0;

private:
    class customTextCtrl;

    void onTextChange(wxCommandEvent& event);
    void onTimer(wxTimerEvent& event);

    wxTextCtrl* textField_;
    wxTimer refreshTimer_;
};
