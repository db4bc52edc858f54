#pragma once
// Asks for the user's attention to the main frame when it is not in front
// (an informational flash of its taskbar entry). The toolkit's request first
// dispatches the window events that wait, which it can only do from a
// running event loop, and a long operation may end where none runs (a map
// opened at start-up, before the main loop): the request waits on the frame
// for an idle turn of a loop. It goes with the frame; a frame that comes to
// the front meanwhile is not flashed.
#include <wx/frame.h>
#include <wx/weakref.h>

#include <memory>

class AttentionRequest {
public:
    // The frame the requests are for; none forgets it.
    void attach(wxFrame* frame);
    void request();
    // A request that has not been made yet.
    bool waiting() const { return *pending_; }

private:
    // Forgotten by itself when the frame is destroyed.
    wxWeakRef<wxFrame> frame_;
    // Shared with the frame's idle handler, which may outlive this object.
    std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};
