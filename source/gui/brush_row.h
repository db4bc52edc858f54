#pragma once
// A row of a brush list, 32 pixels high: the brush's icon at the left, its
// name 40 pixels in, white on the selected row and black on the others.
class Brush;
class wxDC;
class wxRect;

void drawBrushRow(wxDC& dc, const wxRect& rect, const Brush& brush, bool selected);
