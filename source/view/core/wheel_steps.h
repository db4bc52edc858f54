#pragma once
// Whole wheel notches from the rotations of wheel events. A notched wheel
// sends one notch an event; a smooth-scrolling wheel or a touchpad sends many
// small parts of one. The parts add up here, so that ten tenths of a notch
// make one step: none is lost to rounding, and none counts as a step of its
// own.
#include <cstdint>

class WheelSteps {
public:
    // Adds the rotation of an event whose whole notch is `delta` and answers
    // the whole notches built up so far (positive down, negative up); the
    // rest is kept for the next event. A delta of 0 or less counts nothing.
    int add(int rotation, int delta);

private:
    int64_t rotation_ = 0;
    int delta_ = 0;
};
