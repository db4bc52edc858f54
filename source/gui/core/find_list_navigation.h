#pragma once
// How the keys of a find dialog's text field move the selection of its
// result list, whose rows are 32 pixels high.
enum class FindListKey { Up, Down, PageUp, PageDown };

// The row the key selects: one row up or down, or a page of (list height /
// 32) + 1 rows, held within the rows; row 0 when nothing is selected (-1).
// With no rows it answers -1.
int movedFindSelection(int selected, int rowCount, FindListKey key, int listHeightPixels);
