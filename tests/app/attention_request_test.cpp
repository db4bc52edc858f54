// The attention request that closing the load bar makes for a frame that is
// not in front: it waits, without harm, where no event loop runs (a map
// opened before the main loop, pending events handled by hand) and is made
// in the next idle turn of a loop.
#include "editor_session.h"

#include "shell/attention_request.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

TEST(AttentionRequest, WaitsWhereNoLoopRunsAndIsMadeInTheNextIdleTurnOfOne)
{
    // Never shown, so never the active window.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Behind");
    AttentionRequest attention;
    attention.attach(frame);
    attention.request();
    EXPECT_TRUE(attention.waiting());
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(attention.waiting());
    EXPECT_TRUE(EditorSession::runEventsUntil([&] { return !attention.waiting(); }));

    // A request after the frame has gone asks nothing of it.
    frame->Destroy();
    EditorSession::settle();
    attention.request();
    EXPECT_FALSE(attention.waiting());
}
