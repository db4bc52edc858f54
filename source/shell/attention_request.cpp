/*
 * Keeps a request as a flag until the frame's idle handler finds an event loop running.
 */
#include "shell/attention_request.h"

#include <wx/evtloop.h>
#include <wx/frame.h>

void AttentionRequest::attach(wxFrame* frame)
{
    if (frame == frame_) {
        return;
    }
    *pending_ = false;
    // The former frame's handler still holds the old flag, so a new one keeps later requests from
    // reaching it.
    pending_ = std::make_shared<bool>(false);
    frame_ = frame;
    if (!frame_) {
        return;
    }
    frame_->Bind(wxEVT_IDLE, [frame, pending = pending_](wxIdleEvent& event) {
        event.Skip();
        if (!*pending || !wxEventLoopBase::GetActive()) {
            return;
        }
        *pending = false;
        if (!frame->IsActive()) {
            frame->RequestUserAttention(wxUSER_ATTENTION_INFO);
        }
    });
}

void AttentionRequest::request()
{
    if (frame_ && !frame_->IsActive()) {
        *pending_ = true;
    }
}
