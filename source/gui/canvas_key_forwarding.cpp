/*
 * Keeps the forwarder in a function-local static that is built on first use, so installing and
 * forwarding may happen in either order.
 */
#include "gui/canvas_key_forwarding.h"

#include <utility>

namespace {

CanvasKeyForwarder& installedForwarder()
{
    static CanvasKeyForwarder forwarder;
    return forwarder;
}

} // namespace

void setCanvasKeyForwarder(CanvasKeyForwarder forwarder)
{
    installedForwarder() = std::move(forwarder);
}

void forwardKeyToCurrentCanvas(const wxKeyEvent& event)
{
    if (const CanvasKeyForwarder& forwarder = installedForwarder()) {
        forwarder(event);
    }
}
