/*
 * Builds the tabbed settings dialog and carries its values both ways. The constructor takes one
 * snapshot of the settings as a form, and the page builders create their controls from it. Most
 * controls are filed in maps keyed by the setting they edit, and those whose form value has its
 * own field are kept in single pointers. OK and Apply run the path backwards: readControls gathers
 * a new form from those maps and pointers, writePreferencesForm stores it, and the handler gets
 * the form with the result. A control that is filed in neither place is shown but not saved.
 */
#include "gui/preferences_window.h"

#include "files/client_release_table.h"
#include "model/path_text.h"
#include "model/settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/collpane.h>
#include <wx/filepicker.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using S = SettingId;

constexpr int BORDER = 10;

// A page: a panel whose content sits in one captioned vertical box.
wxPanel* makePage(wxNotebook* notebook, wxStaticBoxSizer*& box, const char* caption)
{
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    box = new wxStaticBoxSizer(wxVERTICAL, page, caption);
    // The panel takes ownership of the box here. The box is still empty at this point, so each
    // page builder calls Fit again once it has added its rows.
    page->SetSizerAndFit(box);
    return page;
}

// Fills the label cell of a two-cell grid row, so the caller must add the matching control
// straight after it, or the later rows shift by one cell. Ampersands are escaped to show as text
// instead of marking a shortcut key. A null tooltip leaves the label without one.
wxStaticText* addLabel(wxWindow* page, wxSizer& grid, const char* text, const char* tooltip)
{
    auto* label = new wxStaticText(page, wxID_ANY, wxControl::EscapeMnemonics(wxString::FromUTF8(text)));
    if (tooltip) {
        label->SetToolTip(wxString::FromUTF8(tooltip));
    }
    grid.Add(label, 0, wxALIGN_CENTER_VERTICAL);
    return label;
}

wxColour colourOf(const CursorColour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue, colour.alpha);
}

// The inverse of colourOf. Alpha is carried in both directions, so a colour the user leaves alone
// comes back with the transparency the picker reports.
CursorColour cursorColourOf(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

// GetTextCtrl is null for a picker made without a text field, and then the picker's own path is
// used. addFolderPicker asks for the field with wxDIRP_USE_TEXTCTRL.
std::string folderText(wxDirPickerCtrl& picker)
{
    // The text field holds what the user typed, also a folder that does not
    // exist (which the browse button would not take).
    return pathFromWxString(picker.GetTextCtrl() ? picker.GetTextCtrl()->GetValue() : picker.GetPath());
}

} // namespace

PreferencesWindow::PreferencesWindow(wxWindow* parent, AppliedHandler onApplied)
    : wxDialog(parent, wxID_ANY, "Preferences", wxDefaultPosition, wxSize(400, 400),
               wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER),
      onApplied_(std::move(onApplied))
{
    // A folder a release load asked for in this run is what the client page
    // shows.
    ClientReleaseTable::saveClientPaths();
    // Has to be read after saveClientPaths, because the form is a copy and would miss folders
    // written later. The pages all fill from this one copy.
    const PreferencesForm shown = readPreferencesForm(settings());

    auto* layout = new wxBoxSizer(wxVERTICAL);
    auto* notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    notebook->AddPage(createGeneralPage(notebook, shown), "General", true);
    notebook->AddPage(createEditorPage(notebook, shown), "Editor");
    notebook->AddPage(createGraphicsPage(notebook, shown), "Graphics");
    notebook->AddPage(createInterfacePage(notebook, shown), "Interface");
    notebook->AddPage(createClientVersionPage(notebook, shown), "Client Version");
    layout->Add(notebook, 1, wxEXPAND | wxALL, BORDER);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, PREFERENCES_OK_ID, "OK"), 1, wxALIGN_CENTER);
    buttons->Add(new wxButton(this, PREFERENCES_CANCEL_ID, "Cancel"), 1, wxALIGN_CENTER);
    buttons->Add(new wxButton(this, PREFERENCES_APPLY_ID, "Apply"), 1, wxALIGN_CENTER);
    layout->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
    SetSizerAndFit(layout);
    // The pane is not kept in a member, so it is looked up by id among the dialog's descendants.
    // Its page is fitted once more after the whole dialog has been laid out.
    if (wxWindow* pane = FindWindow(PREFERENCES_ADVANCED_PANE_ID)) {
        fitPageOf(pane);
    }

    // Escape and the close box end the run as Cancel does.
    SetEscapeId(PREFERENCES_CANCEL_ID);
    // The buttons use the dialog's own ids instead of the standard wxWidgets ones, so the toolkit
    // has to be told which of them accepts and which cancels.
    SetAffirmativeId(PREFERENCES_OK_ID);
    Bind(wxEVT_BUTTON, &PreferencesWindow::OnClickOK, this, PREFERENCES_OK_ID);
    Bind(wxEVT_BUTTON, &PreferencesWindow::OnClickCancel, this, PREFERENCES_CANCEL_ID);
    Bind(wxEVT_BUTTON, &PreferencesWindow::OnClickApply, this, PREFERENCES_APPLY_ID);
    // The event starts at the pane deep inside the Graphics page and travels up through the parent
    // windows, so binding it on the dialog is enough.
    Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, &PreferencesWindow::OnCollapsiblePaneChanged, this);
}

void PreferencesWindow::OnClickOK(wxCommandEvent&)
{
    // Must come before EndModal, so that the settings are written and the handler has run by the
    // time the caller's ShowModal returns.
    apply();
    EndModal(0);
}

// Ends with the same code as OK, so the caller cannot tell the two apart by ShowModal's result.
// News of a change travels through the applied handler alone.
void PreferencesWindow::OnClickCancel(wxCommandEvent&)
{
    EndModal(0);
}

// Leaves the dialog open, so it can be used repeatedly. Each press writes the complete form again,
// not just the controls changed since the last one.
void PreferencesWindow::OnClickApply(wxCommandEvent&)
{
    apply();
}

void PreferencesWindow::OnCollapsiblePaneChanged(wxCollapsiblePaneEvent& event)
{
    // GetEventObject returns a plain wxObject pointer, so the cast is needed to reach the window
    // functions, and it also skips an event that has no source window.
    if (auto* pane = dynamic_cast<wxWindow*>(event.GetEventObject())) {
        fitPageOf(pane);
    }
}

void PreferencesWindow::apply()
{
    // The form is complete before the first setting is written, and the handler runs last, so it
    // finds the new values already in the settings.
    const PreferencesForm form = readControls();
    const PreferencesWriteResult result = writePreferencesForm(form, settings());
    // Calling an empty std::function throws, so a window made without a handler just writes the
    // settings.
    if (onApplied_) {
        onApplied_(form, result);
    }
}

// Expects a direct child of the page, since it goes up a single level. Opening or closing the pane
// changes the height the page needs. Only the page is resized here, not the dialog.
void PreferencesWindow::fitPageOf(wxWindow* pane)
{
    if (wxWindow* page = pane->GetParent()) {
        page->Fit();
    }
}

// Creates the box but does not file it: the caller must store the returned pointer, or
// readControls will not see it. The row's tooltip is dereferenced, so it may be empty but not
// null.
wxCheckBox* PreferencesWindow::addCheckBox(wxWindow* parent, wxSizer& sizer, const PreferenceCheckBox& row,
                                           bool checked)
{
    auto* box = new wxCheckBox(parent, wxID_ANY, wxControl::EscapeMnemonics(wxString::FromUTF8(row.text)));
    box->SetValue(checked);
    if (*row.tooltip) {
        box->SetToolTip(wxString::FromUTF8(row.tooltip));
    }
    sizer.Add(box, 0, wxLEFT | wxTOP, 5);
    return box;
}

void PreferencesWindow::addCheckBoxes(wxWindow* parent, wxSizer& sizer, const std::vector<PreferenceCheckBox>& rows,
                                      const PreferencesForm& shown)
{
    for (const PreferenceCheckBox& row : rows) {
        // The form must already hold an entry for every row, since at() does not create one. The
        // setting is the key, so a second row for the same setting would replace the first, and
        // only the later box would be read back.
        checkBoxes_[row.setting] = addCheckBox(parent, sizer, row, shown.checked.at(row.setting));
    }
}

// Adds two cells per row, label then spin control, so the grid needs an even number of columns.
// The value is passed both as text and as number, to make the field and the control start out
// equal.
void PreferencesWindow::addSpins(wxWindow* parent, wxFlexGridSizer& grid, const std::vector<PreferenceSpin>& rows,
                                 const PreferencesForm& shown)
{
    for (const PreferenceSpin& row : rows) {
        addLabel(parent, grid, row.label, row.tooltip);
        const int value = shown.numbers.at(row.setting);
        auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxString::Format("%d", value), wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS, row.minimum, row.maximum, value,
                                    wxString::FromUTF8(row.label));
        spin->SetToolTip(wxString::FromUTF8(row.tooltip));
        grid.Add(spin, 0, wxEXPAND);
        spins_[row.setting] = spin;
    }
}

wxChoice* PreferencesWindow::addChoice(wxWindow* page, wxSizer& grid, const PreferenceField& field,
                                       const std::vector<std::string>& entries, const PreferencesForm& shown)
{
    addLabel(page, grid, field.label, field.tooltip);
    auto* choice = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                wxDefaultValidator, wxString::FromUTF8(field.label));
    // The form stores the position of an entry, not its text, so the order of the entries has to
    // agree with the one the form was read with.
    for (const std::string& entry : entries) {
        choice->Append(wxString::FromUTF8(entry));
    }
    const int entry = shown.choices.at(field.setting);
    // A negative index means that no entry matches and leaves the choice blank. GetSelection then
    // returns wxNOT_FOUND, which is -1, so an untouched blank choice goes back into the form as
    // -1.
    if (entry >= 0) {
        choice->SetSelection(entry);
    }
    choice->SetToolTip(wxString::FromUTF8(field.tooltip));
    grid.Add(choice, 0, wxEXPAND);
    choices_[field.setting] = choice;
    return choice;
}

// The picker always gets the tooltip, and the label gets it only when tooltipOnLabel is set, as on
// the client page. The text field requested here is what folderText reads when the form is
// gathered.
wxDirPickerCtrl* PreferencesWindow::addFolderPicker(wxWindow* page, wxSizer& grid, const PreferenceField& field,
                                                    bool tooltipOnLabel, const PreferencesForm& shown)
{
    addLabel(page, grid, field.label, tooltipOnLabel ? field.tooltip : nullptr);
    auto* picker = new wxDirPickerCtrl(page, wxID_ANY, pathToWxString(shown.folders.at(field.setting)),
                                       "Select a directory", wxDefaultPosition, wxDefaultSize,
                                       wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST, wxDefaultValidator,
                                       wxString::FromUTF8(field.label));
    picker->SetToolTip(wxString::FromUTF8(field.tooltip));
    grid.Add(picker, 0, wxEXPAND);
    folders_[field.setting] = picker;
    return picker;
}

// Takes the colour itself instead of a setting and files nothing in a map, because the two cursor
// colours have their own fields in the form. The caller keeps the returned pointer.
wxColourPickerCtrl* PreferencesWindow::addColourPicker(wxWindow* page, wxSizer& grid, const char* label,
                                                       const char* tooltip, const CursorColour& colour)
{
    addLabel(page, grid, label, tooltip);
    auto* picker = new wxColourPickerCtrl(page, wxID_ANY, colourOf(colour), wxDefaultPosition, wxDefaultSize,
                                          wxCLRP_DEFAULT_STYLE, wxDefaultValidator, wxString::FromUTF8(label));
    picker->SetToolTip(wxString::FromUTF8(tooltip));
    grid.Add(picker, 0, wxEXPAND);
    return picker;
}

wxWindow* PreferencesWindow::createGeneralPage(wxNotebook* notebook, const PreferencesForm& shown)
{
    wxStaticBoxSizer* box = nullptr;
    wxPanel* page = makePage(notebook, box, "Options");
    addCheckBoxes(page, *box, generalCheckBoxes(), shown);
    box->AddSpacer(10);
    // The arguments are columns, vertical gap and horizontal gap: two columns with 2 pixels
    // between rows. Column 1, the one with the controls, takes up the spare width.
    auto* grid = new wxFlexGridSizer(2, 2, 0);
    grid->AddGrowableCol(1);
    addSpins(page, *grid, generalSpins(), shown);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    page->Fit();
    return page;
}

wxWindow* PreferencesWindow::createEditorPage(wxNotebook* notebook, const PreferencesForm& shown)
{
    wxStaticBoxSizer* box = nullptr;
    wxPanel* page = makePage(notebook, box, "Interface");
    const std::vector<PreferenceCheckBox>& rows = editorCheckBoxes();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The loop is written out instead of calling addCheckBoxes so that a gap can go in front
        // of the row with this index. If there are no more rows than that, no gap is added.
        if (i == EDITOR_CHECK_BOXES_BEFORE_SPACER) {
            box->AddSpacer(10);
        }
        checkBoxes_[rows[i].setting] = addCheckBox(page, *box, rows[i], shown.checked.at(rows[i].setting));
    }
    page->Fit();
    return page;
}

wxWindow* PreferencesWindow::createGraphicsPage(wxNotebook* notebook, const PreferencesForm& shown)
{
    wxStaticBoxSizer* box = nullptr;
    wxPanel* page = makePage(notebook, box, "Graphic Options");
    addCheckBoxes(page, *box, graphicsCheckBoxes(), shown);
    // Kept in its own pointer because the form holds this value in a separate field, outside the
    // checked map.
    memcachedSprites_ = addCheckBox(page, *box, MEMCACHED_SPRITES_CHECK_BOX, shown.memcachedSprites);
    box->AddSpacer(10);

    auto* grid = new wxFlexGridSizer(2, 4, 0);
    grid->AddGrowableCol(1);
    addChoice(page, *grid,
              {"Icon background color: ", "This will change the background color on icons in all windows.",
               S::ICON_BACKGROUND},
              iconBackgroundEntries(), shown);
    cursor_ = addColourPicker(page, *grid, "Cursor color: ",
                              "The color of the main cursor on the map (while in drawing mode).", shown.cursor);
    secondaryCursor_ =
        addColourPicker(page, *grid, "Secondary cursor color: ",
                        "The color of the secondary cursor on the map (for houses and flags).", shown.secondaryCursor);
    addFolderPicker(page, *grid,
                    {"Screenshot directory: ", "Screenshot taken in the editor will be saved to this directory.",
                     S::SCREENSHOT_DIRECTORY},
                    false, shown);
    addChoice(page, *grid,
              {"Screenshot format: ",
               "This will affect the screenshot format used by the editor.\nTo take a screenshot, press F11.",
               S::SCREENSHOT_FORMAT},
              screenshotFormatEntries(), shown);
    box->Add(grid, 1, wxEXPAND | wxALL, 5);
    addAdvancedGraphics(page, *box, shown);
    page->Fit();
    return page;
}

// The controls are children of the inner window from GetPane, not of the pane itself, because that
// inner window is what gets hidden and shown. They are filed in the same maps as the others, so
// they are read back and written even while the pane is closed.
void PreferencesWindow::addAdvancedGraphics(wxWindow* page, wxSizer& box, const PreferencesForm& shown)
{
    auto* pane = new wxCollapsiblePane(page, PREFERENCES_ADVANCED_PANE_ID, "Advanced settings");
    wxWindow* inside = pane->GetPane();
    auto* content = new wxBoxSizer(wxVERTICAL);
    addCheckBoxes(inside, *content, {TEXTURE_MANAGEMENT_CHECK_BOX}, shown);
    content->AddSpacer(8);
    auto* grid = new wxFlexGridSizer(2, 5, 0);
    grid->AddGrowableCol(1);
    addSpins(inside, *grid, textureSpins(), shown);
    content->Add(grid, 1, wxEXPAND);
    inside->SetSizerAndFit(content);
    box.Add(pane, 0);
}

wxWindow* PreferencesWindow::createInterfacePage(wxNotebook* notebook, const PreferencesForm& shown)
{
    wxStaticBoxSizer* box = nullptr;
    wxPanel* page = makePage(notebook, box, "Interface");
    // Five columns hold two fields side by side: label, choice, gap, label, choice.
    auto* styles = new wxFlexGridSizer(5, 2, 0);
    styles->AddGrowableCol(1);
    const std::vector<PreferenceField>& fields = paletteStyleFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The gap goes before every odd field. Field 0 fills cells 0 and 1, then field 1 adds the
        // gap as cell 2 and itself as cells 3 and 4, which completes the row, and field 2 starts
        // the next one. Without the gap the columns would drift.
        if (i % 2 == 1) {
            styles->AddSpacer(5);
        }
        addChoice(page, *styles, fields[i], paletteStyleEntries(), shown);
    }
    box->Add(styles, 0, wxEXPAND);
    addCheckBoxes(page, *box, largeIconCheckBoxes(), shown);
    box->AddSpacer(10);
    addCheckBoxes(page, *box, mouseCheckBoxes(), shown);
    inversedScroll_ = addCheckBox(page, *box, INVERSED_SCROLL_CHECK_BOX, shown.inversedScroll);
    addSpeedSliders(page, *box, shown);
    page->Fit();
    return page;
}

void PreferencesWindow::addSpeedSliders(wxWindow* page, wxSizer& box, const PreferencesForm& shown)
{
    scrollSpeed_ = addSpeedSlider(page, box, "Scroll speed: ",
                                  "This controls how fast the map will scroll when you hold down the center mouse "
                                  "button and move it around.",
                                  shown.scrollSpeedPosition);
    zoomSpeed_ = addSpeedSlider(page, box, "Zoom speed: ",
                                "This controls how fast you will zoom when you scroll the center mouse button.",
                                shown.zoomSpeedPosition);
}

// Unlike the grid rows, the label sits above its slider in the vertical box. The maximum is
// computed from the position being shown, so the two sliders need not share one range.
wxSlider* PreferencesWindow::addSpeedSlider(wxWindow* page, wxSizer& box, const char* label, const char* tooltip,
                                            int position)
{
    box.Add(new wxStaticText(page, wxID_ANY, label), 0, wxLEFT | wxTOP, 5);
    auto* slider = new wxSlider(page, wxID_ANY, position, SPEED_SLIDER_MINIMUM, speedSliderMaximum(position),
                                wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL, wxDefaultValidator, label);
    slider->SetToolTip(wxString::FromUTF8(tooltip));
    box.Add(slider, 0, wxEXPAND);
    return slider;
}

wxWindow* PreferencesWindow::createClientVersionPage(wxNotebook* notebook, const PreferencesForm& shown)
{
    wxStaticBoxSizer* box = nullptr;
    wxPanel* page = makePage(notebook, box, "Client Version");
    auto* grid = new wxFlexGridSizer(2, 9, 0);
    grid->AddGrowableCol(1);
    addChoice(page, *grid,
              {"Default Client version",
               "This will decide what client version will be used when newd maps are created.",
               S::DEFAULT_CLIENT_VERSION},
              defaultClientEntries(), shown);
    for (const PreferenceField& field : clientFolderFields()) {
        addFolderPicker(page, *grid, field, true, shown);
    }
    for (const PreferenceCheckBox& row : clientCheckBoxes()) {
        checkBoxes_[row.setting] = addCheckBox(page, *grid, row, shown.checked.at(row.setting));
        // A check box carries its own text and fills one cell. This spacer fills the other, or the
        // next check box would land in the second column.
        grid->Add(10, 1);
    }
    box->Add(grid, 1, wxEXPAND);
    page->Fit();
    return page;
}

// The reverse of the page builders. It needs all the pages to have been built, since the single
// pointers are used without a check. The form starts out new, so it holds entries only for
// settings that have a control here.
PreferencesForm PreferencesWindow::readControls() const
{
    PreferencesForm form;
    for (const auto& [setting, box] : checkBoxes_) {
        form.checked[setting] = box->GetValue();
    }
    for (const auto& [setting, spin] : spins_) {
        form.numbers[setting] = spin->GetValue();
    }
    for (const auto& [setting, choice] : choices_) {
        form.choices[setting] = choice->GetSelection();
    }
    for (const auto& [setting, picker] : folders_) {
        form.folders[setting] = folderText(*picker);
    }
    // These six controls have no key in the maps, so each is copied by hand. A new control of this
    // kind needs a line here as well as in its page.
    form.memcachedSprites = memcachedSprites_->GetValue();
    form.cursor = cursorColourOf(cursor_->GetColour());
    form.secondaryCursor = cursorColourOf(secondaryCursor_->GetColour());
    form.inversedScroll = inversedScroll_->GetValue();
    form.scrollSpeedPosition = scrollSpeed_->GetValue();
    form.zoomSpeedPosition = zoomSpeed_->GetValue();
    return form;
}
