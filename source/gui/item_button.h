#pragma once
// A square button that shows an item's sprite.
#include "gui/dc_button.h"

class ItemButton : public DCButton {
public:
    using DCButton::DCButton;
};
