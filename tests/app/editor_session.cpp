/*
 * Runs the whole editor inside a test and drives it with synthetic events. A session prepares a
 * folder, start() opens the main frame in it, and choose() sends menu commands, each followed by
 * settle() to let queued events finish. A command that opens a modal dialog blocks until a timer,
 * ticking inside the dialog's own loop, fills, records and answers it from queues. Those queues
 * therefore have to be filled before the command is chosen, and start() has to come before
 * anything that uses the frame.
 */
#include "editor_session.h"

#include "editing/map_document.h"
#include "model/item_type_table.h"
#include "model/loaded_release.h"
#include "model/settings.h"
#include "sample/sample_editor_folder.h"
#include "sample/sample_map.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/editor_startup.h"
#include "shell/main_frame.h"
#include "shell/map_hand_over_service.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

DialogAnswerer::DialogAnswerer() : modalRuns_(std::make_unique<ModalRuns>())
{
    Start(40);
}

DialogAnswerer::~DialogAnswerer()
{
    Stop();
}

void DialogAnswerer::press(wxDialog& dialog, int buttonId)
{
    // The click is only queued here, so the current tick can finish first; until it runs, the flag
    // makes further ticks leave the dialog alone.
    pressing_ = true;
    dialog.CallAfter([this, &dialog, buttonId] {
        // The click may open boxes of its own, which are answered meanwhile.
        pressing_ = false;
        wxCommandEvent pressed(wxEVT_BUTTON, buttonId);
        pressed.SetEventObject(dialog.FindWindow(buttonId));
        dialog.GetEventHandler()->ProcessEvent(pressed);
    });
}

// Every modal run passes this hook, native dialogs such as the file chooser
// too, which are no top-level windows of the toolkit's list.
class DialogAnswerer::ModalRuns : public wxModalDialogHook {
public:
    ModalRuns() { Register(); }
    ~ModalRuns() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        running.push_back(dialog);
        // wxID_NONE lets the dialog run as usual; another value would become the result of
        // ShowModal without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        const auto found = std::find(running.rbegin(), running.rend(), dialog);
        if (found != running.rend()) {
            // base() of a reverse iterator points one past its element, hence the step. With {A,
            // B} and B leaving, found.base() is end() and next(found).base() is B.
            running.erase(std::next(found).base());
        }
    }

    // Oldest first.
    std::vector<wxDialog*> running;
};

wxDialog* DialogAnswerer::modalDialog() const
{
    // The innermost modal dialog: a message box over a dialog comes last.
    for (auto run = modalRuns_->running.rbegin(); run != modalRuns_->running.rend(); ++run) {
        // Enter is called before the dialog turns modal, so a recorded run may not be ready to be
        // answered yet.
        if ((*run)->IsModal()) {
            return *run;
        }
    }
    wxDialog* dialog = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* candidate = dynamic_cast<wxDialog*>(window);
        if (candidate && candidate->IsModal()) {
            dialog = candidate;
        }
    }
    return dialog;
}

void DialogAnswerer::Notify()
{
    if (pressing_) {
        return;
    }
    wxDialog* dialog = modalDialog();
    if (!dialog) {
        return;
    }
    // A filler that returns true is used up and ends this tick; one that returns false stays first
    // in the queue, and the dialog is recorded and answered below.
    if (!fillers.empty() && fillers.front()(*this, *dialog)) {
        fillers.pop_front();
        return;
    }
    Shown seen;
    seen.title = dialog->GetTitle().utf8_string();
    if (auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog)) {
        seen.message = box->GetMessage().utf8_string();
    }
    // A native file chooser shows its message as its title.
    if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
        seen.title = chooser->GetMessage().utf8_string();
    }
    // Only direct children are read. Rows of several lists are joined, but of several text fields
    // the last one's value stays.
    for (wxWindow* child : dialog->GetChildren()) {
        if (auto* list = dynamic_cast<wxListBox*>(child)) {
            for (const wxString& row : list->GetStrings()) {
                seen.rows.push_back(row.utf8_string());
            }
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
            seen.text = text->GetValue().utf8_string();
        }
    }
    // Recorded before the action runs, so the entry shows the dialog as it opened, not what the
    // action typed.
    shown.push_back(seen);
    if (!actions.empty()) {
        // Taken off the queue before it runs, so a tick that comes while it runs events cannot
        // start it again.
        const std::function<void(wxDialog&)> action = std::move(actions.front());
        actions.pop_front();
        action(*dialog);
        // An action may close the dialog itself; no answer is used up then, and EndModal is not
        // called twice.
        if (!dialog->IsModal()) {
            return;
        }
    }
    int answer = wxID_CANCEL;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    // Ends the run with this code directly; unlike press(), it sends no button event to the
    // dialog.
    dialog->EndModal(answer);
}

std::vector<std::string> DialogAnswerer::titles() const
{
    std::vector<std::string> result;
    for (const Shown& seen : shown) {
        result.push_back(seen.title);
    }
    return result;
}

EditorSession::EditorSession(uint16_t highestItemId, int releaseId) : inFolder_(folder_.path())
{
    EXPECT_TRUE(writeSampleEditorFolder(folder_.path().string(), releaseId, highestItemId));
    // copy_file creates no directories and throws if the target exists, so the folder must by now
    // have a data directory without a menubar.xml.
    fs::copy_file(sourceDirectory() / "data" / "menubar.xml", folder_.path() / "data" / "menubar.xml");
}

EditorSession::~EditorSession()
{
    if (frameAlive()) {
        // Closing without a question: every changed map is let go.
        dialogs.answers.assign(16, wxID_NO);
        frame_->Close(true);
        runEventsUntil([this] { return !frameAlive(); });
    }
    stopMapHandOverService();
}

std::string EditorSession::sampleMap(const std::string& name) const
{
    return sampleMap(name, SampleMapOptions().waypoints);
}

std::string EditorSession::sampleMap(const std::string& name, int waypoints) const
{
    const std::string path = folder_.file(name);
    std::string error;
    SampleMapOptions options;
    options.waypoints = waypoints;
    EXPECT_TRUE(writeSampleClientMap(path, options, error)) << error;
    // Writing it loaded the sample item types; the editor starts without.
    itemTypes().clear();
    setLoadedClientReleaseId(0);
    return path;
}

MainFrame& EditorSession::start(const std::vector<std::string>& arguments)
{
    frame_ = startEditor(arguments);
    // Shown and laid out, as the user first sees it.
    runEventsUntil([this] { return !frameAlive() || frame_->IsShownOnScreen(); });
    settle();
    return *frame_;
}

MainMenuBar& EditorSession::menus() const
{
    return frame_->menuBar();
}

MapTabbook& EditorSession::tabs() const
{
    return *frame_->tabbook();
}

bool EditorSession::frameAlive() const
{
    // The pointer is looked up in the toolkit's list, not followed, so this also works after the
    // frame is deleted. A destroyed frame is deleted later, but counts as gone once scheduled.
    return frame_ && wxTopLevelWindows.Find(frame_) && !wxTheApp->IsScheduledForDestruction(frame_);
}

void EditorSession::choose(int actionId)
{
    // The event goes straight to the frame: whether the item is enabled is not asked, and a check
    // mark is not toggled, so a caller sets that first.
    wxCommandEvent event(wxEVT_MENU, MENU_ACTION_ID_BASE + actionId);
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
    settle();
}

void EditorSession::runEvents(int milliseconds)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxTimer stop;
    // A modal dialog the events opened runs a loop of its own: this one ends
    // once the dialog has been answered.
    stop.Bind(wxEVT_TIMER, [&loop, &stop](wxTimerEvent&) {
        // IsRunning holds only while this loop is the active one, and only then may it be ended;
        // otherwise the timer tries again every 10 ms.
        if (loop.IsRunning()) {
            loop.Exit();
        } else {
            stop.StartOnce(10);
        }
    });
    stop.StartOnce(milliseconds);
    loop.Run();
    wxTheApp->ProcessIdle();
}

bool EditorSession::runEventsUntil(const std::function<bool()>& condition)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    bool held = false;
    // Idle comes when nothing else waits; asking for more keeps the loop
    // turning while the condition does not hold yet.
    const auto onIdle = [&](wxIdleEvent& event) {
        // Skipping lets the application's other idle handlers run too.
        event.Skip();
        if (condition()) {
            held = true;
            loop.Exit();
        } else {
            event.RequestMore();
        }
    };
    // Unbind below recognises the handler by this same object, so it needs a name; it refers to
    // locals and must be unbound before they go.
    wxTheApp->Bind(wxEVT_IDLE, onIdle);
    // The toolkit turns idle only after some event; this one asks for it.
    wxWakeUpIdle();
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    // The wait lasts a minute at most, so a condition that never holds gives false instead of
    // hanging.
    giveUp.StartOnce(60000);
    loop.Run();
    wxTheApp->Unbind(wxEVT_IDLE, onIdle);
    // After a timeout the condition is asked once more, as it may have come true since the last
    // idle pass.
    return held || condition();
}

void EditorSession::settle()
{
    // The condition holds at once, so the loop ends at its first idle pass, when waiting events
    // have been handled.
    runEventsUntil([] { return true; });
}

PopupMenuCloser::PopupMenuCloser()
{
    // A filter sees events before their handlers do, whichever window they go to. The toolkit
    // keeps only the pointer, so the destructor has to remove it.
    wxEvtHandler::AddFilter(this);
    Start(50);
}

PopupMenuCloser::~PopupMenuCloser()
{
    Stop();
    wxEvtHandler::RemoveFilter(this);
}

int PopupMenuCloser::FilterEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU_OPEN) {
        menuShown_ = true;
    } else if (event.GetEventType() == wxEVT_MENU_CLOSE) {
        menuShown_ = false;
    }
    return Event_Skip;
}

void PopupMenuCloser::Notify()
{
    if (menuShown_) {
        // Sent as simulated keyboard input, and again on each tick until a close event clears the
        // flag.
        wxUIActionSimulator().Char(WXK_ESCAPE);
    }
}

void EditorSession::changeCurrentMap()
{
    // The map is edited directly, not through a document command, so the changed flag and the
    // titles are updated explicitly.
    Map& map = workbench().maps().getCurrentDocument()->getMap();
    map.getOrCreateTile(120, 120, 7);
    map.setChanged();
    workbench().maps().updateTitles();
}
