#pragma once
// How a brush page lists its brushes, read from the PALETTE_*_STYLE settings.
#include <string>

enum class PaletteViewStyle { LargeIcons = 0, SmallIcons = 1, ListBox = 2, TextListBox = 3 };

// The style a setting's text names ("large icons", "small icons", "listbox",
// "textlistbox", compared exactly); any other text keeps the present style.
PaletteViewStyle viewStyleFromText(const std::string& text, PaletteViewStyle present);
