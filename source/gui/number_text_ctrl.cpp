#include "gui/number_text_ctrl.h"

#include "gui/core/number_field_text.h"

NumberTextCtrl::NumberTextCtrl(wxWindow* parent, int32_t maximum, const std::string& name, const wxSize& size)
    : wxTextCtrl(parent, wxID_ANY, "0", wxDefaultPosition, size, wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER,
                 wxDefaultValidator, wxString::FromUTF8(name)),
      maximum_(maximum)
{
    Bind(wxEVT_TEXT, &NumberTextCtrl::onTextChanged, this);
}

int32_t NumberTextCtrl::GetIntValue() const
{
    return readLeadingInteger(GetValue().utf8_string());
}

void NumberTextCtrl::setIntValue(int32_t value)
{
    SetValue(std::to_string(value));
}

void NumberTextCtrl::onTextChanged(wxCommandEvent&)
{
    const std::string text = GetValue().utf8_string();
    const NumberFieldText ruled = applyNumberFieldRule(text, GetInsertionPoint(), minimum_, maximum_);
    if (ruled.text != text) {
        ChangeValue(wxString::FromUTF8(ruled.text));
        SetInsertionPoint(ruled.caret);
    }
}
