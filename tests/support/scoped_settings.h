#pragma once
// Puts the global settings back to a freshly built store (defaults, not
// portable, no configuration) when the object is made and when it goes, so
// a test neither sees nor leaves another test's settings.
#include "model/settings.h"

class ScopedDefaultSettings {
public:
    ScopedDefaultSettings() { settings().reset(); }
    ~ScopedDefaultSettings() { settings().reset(); }
    ScopedDefaultSettings(const ScopedDefaultSettings&) = delete;
    ScopedDefaultSettings& operator=(const ScopedDefaultSettings&) = delete;
};
