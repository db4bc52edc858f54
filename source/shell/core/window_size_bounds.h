#pragma once
// The main frame's size as the settings remember it, kept to what a screen
// can show: a damaged or hand-edited value never makes a window of 0 x 0
// pixels or one too large for the toolkit.

struct WindowSize {
    int width;
    int height;
    bool operator==(const WindowSize& other) const = default;
};

constexpr WindowSize SMALLEST_WINDOW = {320, 240};
constexpr WindowSize LARGEST_WINDOW = {16384, 16384};

WindowSize boundedWindowSize(int width, int height);
