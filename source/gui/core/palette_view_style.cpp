/*
 * Maps a setting's text to a palette style by exact comparison, so "Large Icons" with capitals
 * matches nothing and the present style comes back.
 */
#include "gui/core/palette_view_style.h"

PaletteViewStyle viewStyleFromText(const std::string& text, PaletteViewStyle present)
{
    if (text == "large icons") {
        return PaletteViewStyle::LargeIcons;
    }
    if (text == "small icons") {
        return PaletteViewStyle::SmallIcons;
    }
    if (text == "listbox") {
        return PaletteViewStyle::ListBox;
    }
    if (text == "textlistbox") {
        return PaletteViewStyle::TextListBox;
    }
    return present;
}
