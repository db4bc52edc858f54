#include "gui/number_text_ctrl.h"

#include "gui/core/number_field_text.h"
#include "model/text_helpers.h"

#include <algorithm>

NumberTextCtrl::NumberTextCtrl(wxWindow* parent, int32_t maximum, const std::string& name, const wxSize& size)
    : wxTextCtrl(parent, wxID_ANY, "0", wxDefaultPosition, size, wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER,
                 wxDefaultValidator, wxString::FromUTF8(name)),
      maximum_(maximum)
{
    Bind(wxEVT_TEXT, &NumberTextCtrl::onTextChanged, this);
}

int32_t NumberTextCtrl::GetIntValue() const
{
    return stringToInt(GetValue().utf8_string());
}

void NumberTextCtrl::setIntValue(int32_t value)
{
    ChangeValue(std::to_string(std::clamp(value, minimum_, maximum_)));
}

void NumberTextCtrl::onTextChanged(wxCommandEvent&)
{
    // The toolkit places the caret behind typed or pasted text only after
    // it has announced the change, so the rule runs once that is done.
    CallAfter(&NumberTextCtrl::applyTextRule);
}

void NumberTextCtrl::applyTextRule()
{
    const std::string text = GetValue().utf8_string();
    const NumberFieldText ruled = applyNumberFieldRule(text, GetInsertionPoint(), minimum_, maximum_);
    if (ruled.text != text) {
        ChangeValue(wxString::FromUTF8(ruled.text));
        SetInsertionPoint(ruled.caret);
    }
}
