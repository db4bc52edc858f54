#pragma once
// The brush sizes that the size buttons, Alt+wheel and the size keys step
// along: 0, 1, 2, 4, 6, 8 and 11. A size between two steps goes to the next
// step up or the step below it.

// The next larger step; the size itself when there is none (11 or more, or
// below 0).
int largerBrushSize(int size);

// The next smaller step; the size itself from 0. Any size above 10, and any
// size below 0, steps down to 8.
int smallerBrushSize(int size);
