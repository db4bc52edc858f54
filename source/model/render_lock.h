#pragma once
// The RenderLock: while it is above zero, no map canvas and no minimap draws.
// It is raised while a client release is loaded or unloaded, while a map tab
// closes and its document is destroyed, and while a map's version changes, so
// that nothing draws from tables or tiles that are being replaced.
int renderLockCount();
void raiseRenderLock();
void lowerRenderLock();

// Raises the RenderLock for as long as it lives.
class RenderLockGuard {
public:
    RenderLockGuard() { raiseRenderLock(); }
    ~RenderLockGuard() { lowerRenderLock(); }
    RenderLockGuard(const RenderLockGuard&) = delete;
    RenderLockGuard& operator=(const RenderLockGuard&) = delete;
};
