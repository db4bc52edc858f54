#pragma once
// The editor as a user meets it, inside the test process: a portable sample
// client folder as the working directory, the real start-up with the real
// windows, and a watcher that answers every modal dialog the editor opens
// (recording its title and message), so that none is left waiting.
#include "support/scoped_environment.h"

#include <wx/eventfilter.h>
#include <wx/timer.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MainFrame;
class MainMenuBar;
class MapTabbook;
class wxDialog;

// Answers modal dialogs while it lives: the dialog in front (the innermost
// modal one) gets the next answer (a button id), or Cancel when none is left.
// A dialog of the test's own can be filled first: the first filler is offered
// the dialog in front and, when it takes it (answers true), is used up; it
// presses the dialog's buttons with press().
class DialogAnswerer : public wxTimer {
public:
    struct Shown {
        std::string title;
        std::string message;
        // The rows of a list dialog, the text of a text dialog.
        std::vector<std::string> rows;
        std::string text;
    };

    DialogAnswerer();
    ~DialogAnswerer() override;
    void Notify() override;
    // A click on the dialog's button, handled once this turn of the answerer
    // is over; nothing is answered before the click has been handled.
    void press(wxDialog& dialog, int buttonId);

    std::deque<int> answers;
    std::deque<std::function<bool(DialogAnswerer& answerer, wxDialog& dialog)>> fillers;
    // Work the next modal dialogs in turn, as a user would, before any
    // answer is taken; a dialog an action leaves open gets the next answer.
    std::deque<std::function<void(wxDialog&)>> actions;
    std::vector<Shown> shown;
    std::vector<std::string> titles() const;

private:
    class ModalRuns;
    wxDialog* modalDialog() const;

    std::unique_ptr<ModalRuns> modalRuns_;
    bool pressing_ = false;
};

// A popup menu runs its own loop until it is closed: while this lives, a
// press of Escape closes the one that is open, once the toolkit has shown it
// (a key pressed before would go to the window with the focus).
class PopupMenuCloser : public wxTimer, public wxEventFilter {
public:
    PopupMenuCloser();
    ~PopupMenuCloser() override;
    void Notify() override;
    int FilterEvent(wxEvent& event) override;

private:
    bool menuShown_ = false;
};

class EditorSession {
public:
    // The sample client of a release (8.60 unless told) with the program's
    // menubar.xml; a highest item id above the sample's makes it cover real
    // items too.
    explicit EditorSession(uint16_t highestItemId = 0, int releaseId = 20);
    ~EditorSession();

    const TempDir& folder() const { return folder_; }
    std::string sampleMap(const std::string& name) const;
    // The sample map with that many waypoints ("Waypoint 0" and on).
    std::string sampleMap(const std::string& name, int waypoints) const;

    // Runs the editor's start-up with these arguments.
    MainFrame& start(const std::vector<std::string>& arguments = {});
    MainFrame& frame() const { return *frame_; }
    MainMenuBar& menus() const;
    MapTabbook& tabs() const;
    bool frameAlive() const;

    // Chooses the menu item of the action, as a click on it does.
    void choose(int actionId);
    // Lets the event loop run for a while.
    static void runEvents(int milliseconds = 100);
    // Runs the event loop as the application does until it is idle (every
    // event handled) at a moment the condition holds; false when that never
    // came (after a minute, so that a fault fails instead of hanging).
    static bool runEventsUntil(const std::function<bool()>& condition);
    // Runs the event loop until every event waiting has been handled.
    static void settle();
    // Gives the current map something to lose.
    void changeCurrentMap();

    DialogAnswerer dialogs;

private:
    ScopedUserFolders userFolders_;
    TempDir folder_;
    ScopedWorkingDirectory inFolder_;
    MainFrame* frame_ = nullptr;
};
