// The Live menu as a user meets it: the join dialog, its one connection
// error and no connection made; and the log page of a session in the tab
// book, before and after the session ends.
#include "editor_session.h"

#include "editing/map_document.h"
#include "live/core/live_client.h"
#include "live/live_join_dialog.h"
#include "live/live_log_tab.h"
#include "shell/core/menu_action.h"
#include "shell/core/workbench.h"
#include "shell/main_frame.h"
#include "shell/main_menu_bar.h"
#include "view/map_tabbook.h"

#include <wx/aui/auibook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace MenuAction;

// A TCP port of the test's own on 127.0.0.1 that notices any connection.
class Listener {
public:
    // The address keeps port 0, so the system picks a free port and parallel runs do not collide;
    // getsockname then tells which one it was. The checks are EXPECT because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    Listener() : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
        // Nobody calls accept: the system completes a connection on its own and keeps it in the
        // backlog, which is enough for connectionWaiting() to see it.
        EXPECT_EQ(::listen(socket_, 4), 0);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(socket_); }
    int port() const { return port_; }
    // A listening socket becomes readable when a connection waits to be accepted. The poll allows
    // 200 ms for a late one, so the answer false takes that long; a poll error also reads as
    // false.
    bool connectionWaiting() const
    {
        pollfd waiting{socket_, POLLIN, 0};
        return ::poll(&waiting, 1, 200) > 0;
    }

private:
    int socket_;
    int port_ = 0;
};

// The inodes of the internet sockets the system knows.
std::set<std::string> internetSocketInodes()
{
    std::set<std::string> inodes;
    // A table the system lacks, for example without IPv6, fails to open and adds nothing.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6", "/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream file(table);
        std::string line;
        // Drops the row of column titles.
        std::getline(file, line);
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string field;
            // The empty body is intended: each turn overwrites field, so after ten turns it holds
            // the tenth column, which is the inode in these tables.
            for (int index = 0; index < 10 && fields >> field; ++index) {
            }
            inodes.insert(field);
        }
    }
    return inodes;
}

// How many of this process's open files are internet sockets.
int openInternetSockets()
{
    const std::set<std::string> inodes = internetSocketInodes();
    int count = 0;
    // The iterator's own descriptor appears in this listing too, but it points to a folder and is
    // not counted.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        // A descriptor may be gone by the time its link is read. The overload with an error code
        // then gives an empty path, which fails the prefix test, instead of throwing.
        std::error_code ignored;
        const std::string target = fs::read_symlink(entry.path(), ignored).string();
        // A link reads like "socket:[12345]", 14 characters: substr(8, 14 - 9) cuts out "12345".
        // Unix domain sockets have the same form, but their inodes are not in the tables, so a
        // display connection does not disturb the count.
        if (target.rfind("socket:[", 0) == 0 && inodes.count(target.substr(8, target.size() - 9))) {
            ++count;
        }
    }
    return count;
}

TEST(LiveJoin, OkReportsOneConnectionErrorAndConnectsNowhere)
{
    EditorSession editor;
    editor.start({editor.sampleMap("live.otbm")});
    ASSERT_TRUE(editor.menus().isItemEnabled(LIVE_JOIN));
    EXPECT_FALSE(editor.menus().isItemEnabled(LIVE_START));
    EXPECT_FALSE(editor.menus().isItemEnabled(LIVE_CLOSE));
    const size_t historySize = workbench().maps().getCurrentDocument()->getActionQueue().size();
    // The listener has to exist before the first count, so that its own socket is in both counts
    // and only a socket left open by joining would make them differ.
    Listener listener;
    const int socketsBefore = openInternetSockets();
    // One action for two answers: it fills in the join dialog, and the error box after it needs
    // only its OK. The ASSERT inside returns from the lambda alone, not from the test.
    editor.dialogs.actions = {[&listener](wxDialog& dialog) {
        auto* join = dynamic_cast<LiveJoinDialog*>(&dialog);
        ASSERT_NE(join, nullptr);
        join->hostField()->SetValue("127.0.0.1");
        join->portField()->SetValue(listener.port());
        join->passwordField()->SetValue("secret");
    }};
    editor.dialogs.answers = {wxID_OK, wxID_OK};
    editor.choose(LIVE_JOIN);
    // Events run until both dialogs are recorded, as the error need not have been shown when the
    // menu command returns. The ASSERT on the titles guards the index shown[1] below.
    editor.runEventsUntil([&] { return editor.dialogs.shown.size() >= 2; });

    ASSERT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Join Live Server", "Connection Error"}));
    EXPECT_EQ(editor.dialogs.shown[1].message, "A general connection error occured.");
    // Together with the socket count this covers both ends: nothing reached the port that was
    // typed in, and the process holds no additional internet socket.
    EXPECT_FALSE(listener.connectionWaiting());
    EXPECT_EQ(openInternetSockets(), socketsBefore);
    EXPECT_EQ(editor.tabs().getTabCount(), 1);
    EXPECT_FALSE(workbench().maps().getCurrentDocument()->getMap().hasChanged());
    EXPECT_EQ(workbench().maps().getCurrentDocument()->getActionQueue().size(), historySize);

    // Cancel shows nothing more; closing has no session to end.
    editor.dialogs.shown.clear();
    editor.dialogs.answers = {wxID_CANCEL};
    editor.choose(LIVE_JOIN);
    editor.choose(LIVE_CLOSE);
    editor.settle();
    // The single title covers both commands: neither the cancelled join nor the close without a
    // session put up another box.
    EXPECT_EQ(editor.dialogs.titles(), (std::vector<std::string>{"Join Live Server"}));
}

TEST(LiveJoin, TheDialogOffersLocalhostAndAPortFrom1To65535)
{
    EditorSession editor;
    MainFrame& frame = editor.start();
    LiveJoinDialog dialog(&frame);
    EXPECT_EQ(dialog.GetTitle(), "Join Live Server");
    EXPECT_EQ(dialog.hostField()->GetValue(), "localhost");
    EXPECT_EQ(dialog.portField()->GetValue(), 31313);
    EXPECT_EQ(dialog.portField()->GetMin(), 1);
    EXPECT_EQ(dialog.portField()->GetMax(), 65535);
    EXPECT_TRUE(dialog.passwordField()->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(dialog.passwordField()->GetValue().empty());
    // The first pair is spelled out so that the element type of the list can be deduced. Values
    // outside the range move to the nearer end, 0 and -5 to 1 and 65536 to 65535, while the ends
    // themselves stay.
    for (const auto& [typed, kept] : {std::pair{0, 1}, {-5, 1}, {65536, 65535}, {1, 1}, {65535, 65535}}) {
        dialog.portField()->SetValue(typed);
        EXPECT_EQ(dialog.portField()->GetValue(), kept) << typed;
    }
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
}

// Closes a page with its close button; false when the tab book refused.
bool closeWithButton(MapTabbook& tabs, int page)
{
    // Sends the event the notebook raises for its close button, which lets the handlers veto it.
    wxAuiNotebookEvent event(wxEVT_AUINOTEBOOK_PAGE_CLOSE, tabs.notebook()->GetId());
    event.SetSelection(page);
    event.SetEventObject(tabs.notebook());
    tabs.notebook()->GetEventHandler()->ProcessEvent(event);
    if (!event.IsAllowed()) {
        return false;
    }
    // An event made by hand only asks for permission; the notebook does not remove the page after
    // it, so that is done here.
    tabs.deleteTab(page);
    return true;
}

TEST(LiveLog, APageShowsTheSessionAndStaysDisconnectedAfterIt)
{
    EditorSession editor;
    editor.start();
    MapTabbook& tabs = editor.tabs();
    const int pagesBefore = tabs.getTabCount();
    auto* client = new LiveClient({"localhost", 31313}, nullptr);
    // The fixed clock makes the time stamps predictable; 9, 5, 3 must come out padded as 09:05:03.
    LiveLogTab* tab = LiveLogTab::openFor(&tabs, *client, [] { return TimeOfDay{9, 5, 3}; });
    const int page = tabs.getPageIndex(tab);
    ASSERT_EQ(tabs.getTabCount(), pagesBefore + 1);
    EXPECT_EQ(tabs.getSelection(), page);
    EXPECT_EQ(tabs.notebook()->GetPageText(page), "Live Log - localhost");
    EXPECT_EQ(tab->logText()->GetValue().utf8_string(),
              ">> 09:05:03 Server: New Live mapping session started.\n"
              ">> 09:05:03 Server: Joined server localhost:31313.\n");
    EXPECT_TRUE(tab->inputLine()->IsEditable());
    // The page refuses to close while its session runs. It therefore stays in the book, and the
    // index in page remains good for the steps below.
    EXPECT_FALSE(closeWithButton(tabs, page));

    client->closeSession();
    // The title changes only once events have run. The result of the wait is not checked; the
    // EXPECT after it reports the title actually found if time runs out.
    editor.runEventsUntil([&] { return tabs.notebook()->GetPageText(page) == "Live Log - Disconnected"; });
    EXPECT_EQ(tabs.notebook()->GetPageText(page), "Live Log - Disconnected");
    EXPECT_EQ(tab->getTitle(), "Live Log - Disconnected");
    EXPECT_FALSE(tab->inputLine()->IsEditable());
    EXPECT_TRUE(tab->logText()->GetValue().EndsWith(">> 09:05:03 Server: Disconnected from server.\n"));
    EXPECT_TRUE(closeWithButton(tabs, page));
    EXPECT_EQ(tabs.getTabCount(), pagesBefore);
}

} // namespace
