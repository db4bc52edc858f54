/*
 * Turns a key press in the text field into the result list's new row, from plain numbers alone.
 */
#include "gui/core/find_list_navigation.h"

#include <algorithm>

namespace {

constexpr int rowHeight = 32;

} // namespace

int movedFindSelection(int selected, int rowCount, FindListKey key, int listHeightPixels)
{
    if (rowCount <= 0) {
        return -1;
    }
    if (selected < 0) {
        return 0;
    }
    // The added 1 keeps a page from being zero rows: 100 pixels give 100 / 32 + 1 = 4.
    const int page = std::max(listHeightPixels, 0) / rowHeight + 1;
    int step = 0;
    switch (key) {
    case FindListKey::Up:
        step = -1;
        break;
    case FindListKey::Down:
        step = 1;
        break;
    case FindListKey::PageUp:
        step = -page;
        break;
    case FindListKey::PageDown:
        step = page;
        break;
    }
    return std::clamp(selected + step, 0, rowCount - 1);
}
