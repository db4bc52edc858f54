#pragma once
// A single-line field that holds only an integer within its range: every
// change of its text is rewritten by the number-field rule right after it.
// It receives every key itself, Tab and Enter included.
#include <wx/textctrl.h>

#include <cstdint>
#include <string>

class NumberTextCtrl : public wxTextCtrl {
public:
    NumberTextCtrl(wxWindow* parent, int32_t maximum, const std::string& name, const wxSize& size);

    // The integer the text begins with; 0 for an empty field.
    int32_t GetIntValue() const;
    // The value, brought into the field's range.
    void setIntValue(int32_t value);

private:
    void onTextChanged(wxCommandEvent& event);
    // A minus only in front and the digits kept, the number brought into
    // the range, the caret moved back over what was dropped.
    void applyTextRule();

    int32_t minimum_ = 0;
    int32_t maximum_;
};
