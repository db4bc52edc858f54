#include "view/core/wheel_steps.h"

int WheelSteps::add(int rotation, int delta)
{
    if (delta <= 0) {
        return 0;
    }
    // The rest of another device's notches is no part of these.
    if (delta != delta_) {
        delta_ = delta;
        rotation_ = 0;
    }
    rotation_ += rotation;
    // Truncation toward zero keeps the rest's sign with the rotation's.
    const int64_t steps = rotation_ / delta_;
    rotation_ -= steps * delta_;
    return static_cast<int>(steps);
}
