#pragma once
// The modal Preferences window: the editor's persisted settings on five
// pages (General, Editor, Graphics, Interface, Client Version). OK and Apply
// write every control into the settings and hand what that asks of the
// running editor to the handler the window was given; Cancel writes nothing.
// The settings reach disk when the editor shuts down.
#include "gui/core/preference_rows.h"
#include "gui/core/preferences_form.h"

#include <wx/dialog.h>

#include <functional>
#include <map>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxCollapsiblePaneEvent;
class wxColourPickerCtrl;
class wxDirPickerCtrl;
class wxFlexGridSizer;
class wxNotebook;
class wxSizer;
class wxSlider;
class wxSpinCtrl;

enum {
    PREFERENCES_OK_ID = 5100,
    PREFERENCES_CANCEL_ID = 5101,
    PREFERENCES_APPLY_ID = 5102,
    PREFERENCES_ADVANCED_PANE_ID = 7079,
};

class PreferencesWindow : public wxDialog {
public:
    // What was written, and what that asks of the running editor.
    using AppliedHandler = std::function<void(const PreferencesForm& form, const PreferencesWriteResult& result)>;

    PreferencesWindow(wxWindow* parent, AppliedHandler onApplied);

    // Every control into its setting, then the handler.
    void apply();

private:
    void OnClickOK(wxCommandEvent& event);
    void OnClickCancel(wxCommandEvent& event);
    void OnClickApply(wxCommandEvent& event);
    void OnCollapsiblePaneChanged(wxCollapsiblePaneEvent& event);

    wxWindow* createGeneralPage(wxNotebook* notebook, const PreferencesForm& shown);
    wxWindow* createEditorPage(wxNotebook* notebook, const PreferencesForm& shown);
    wxWindow* createGraphicsPage(wxNotebook* notebook, const PreferencesForm& shown);
    void addAdvancedGraphics(wxWindow* page, wxSizer& box, const PreferencesForm& shown);
    wxWindow* createInterfacePage(wxNotebook* notebook, const PreferencesForm& shown);
    void addSpeedSliders(wxWindow* page, wxSizer& box, const PreferencesForm& shown);
    wxWindow* createClientVersionPage(wxNotebook* notebook, const PreferencesForm& shown);

    wxCheckBox* addCheckBox(wxWindow* parent, wxSizer& sizer, const PreferenceCheckBox& row, bool checked);
    void addCheckBoxes(wxWindow* parent, wxSizer& sizer, const std::vector<PreferenceCheckBox>& rows,
                       const PreferencesForm& shown);
    void addSpins(wxWindow* parent, wxFlexGridSizer& grid, const std::vector<PreferenceSpin>& rows,
                  const PreferencesForm& shown);
    wxChoice* addChoice(wxWindow* page, wxSizer& grid, const PreferenceField& field,
                        const std::vector<std::string>& entries, const PreferencesForm& shown);
    wxDirPickerCtrl* addFolderPicker(wxWindow* page, wxSizer& grid, const PreferenceField& field,
                                     bool tooltipOnLabel, const PreferencesForm& shown);
    wxColourPickerCtrl* addColourPicker(wxWindow* page, wxSizer& grid, const char* label, const char* tooltip,
                                        const CursorColour& colour);
    wxSlider* addSpeedSlider(wxWindow* page, wxSizer& box, const char* label, const char* tooltip, int position);

    PreferencesForm readControls() const;
    void fitPageOf(wxWindow* pane);

    AppliedHandler onApplied_;
    std::map<SettingId, wxCheckBox*> checkBoxes_;
    std::map<SettingId, wxSpinCtrl*> spins_;
    std::map<SettingId, wxChoice*> choices_;
    std::map<SettingId, wxDirPickerCtrl*> folders_;
    wxCheckBox* memcachedSprites_ = nullptr;
    wxColourPickerCtrl* cursor_ = nullptr;
    wxColourPickerCtrl* secondaryCursor_ = nullptr;
    wxCheckBox* inversedScroll_ = nullptr;
    wxSlider* scrollSpeed_ = nullptr;
    wxSlider* zoomSpeed_ = nullptr;
};
