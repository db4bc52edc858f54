// The update check: the request, the answer's fields, what may be offered to
// the browser, and a whole check against a web server of the test's own.
#include "shell/core/update_answer.h"
#include "shell/core/update_check.h"

#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A web server on 127.0.0.1 that answers each request with the body it was
// given and remembers the request line.
class LocalWebServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname reads it back. The
    // socket listens before the thread starts, so a client may connect as soon as the constructor
    // returns; the connection waits in the queue until serve() accepts it.
    explicit LocalWebServer(std::string body, int delayMilliseconds = 0)
        : body_(std::move(body)), delayMilliseconds_(delayMilliseconds)
    {
        listening_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        EXPECT_EQ(::listen(listening_, 4), 0);
        thread_ = std::thread([this] { serve(); });
    }
    // Shutting the socket down wakes an accept() blocked in serve(), which then returns a negative
    // value and ends the loop. The join waits for a request still being answered, delay included,
    // before the members the thread uses are destroyed.
    ~LocalWebServer()
    {
        ::shutdown(listening_, SHUT_RDWR);
        ::close(listening_);
        thread_.join();
    }

    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/qiv/"; }
    std::string requestLine()
    {
        std::lock_guard<std::mutex> lock(guard_);
        return requestLine_;
    }

private:
    void serve()
    {
        for (;;) {
            const int peer = ::accept(listening_, nullptr, nullptr);
            if (peer < 0) {
                return;
            }
            std::string request;
            char chunk[1024];
            // TCP may deliver the headers in pieces, so reading goes on until the blank line that
            // ends them, or until the peer closes or fails.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t received = ::recv(peer, chunk, sizeof chunk, 0);
                if (received <= 0) {
                    break;
                }
                request.append(chunk, std::size_t(received));
            }
            {
                // The lock ends with this block, before the sleep, so requestLine() need not wait
                // out the delay.
                std::lock_guard<std::mutex> lock(guard_);
                requestLine_ = request.substr(0, request.find("\r\n"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds_));
            // With no Content-Length, the close after sending marks the end of the body.
            const std::string response = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body_;
            ::send(peer, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(peer);
        }
    }

    std::string body_;
    int delayMilliseconds_;
    int listening_ = -1;
    unsigned short port_ = 0;
    std::mutex guard_;
    std::string requestLine_;
    std::thread thread_;
};

// A whole check as start-up runs it: the worker's answer, if any, and the
// question it leads to.
struct CheckResult {
    bool answered = false;
    std::string answer;
};

CheckResult runCheck(const std::string& endpoint, std::chrono::milliseconds patience)
{
    // The callback holds shared ownership of the lock, the result and the flag, so one that comes
    // after the patience has run out still finds them alive.
    auto state = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto result = std::make_shared<CheckResult>();
    auto finished = std::make_shared<bool>(false);
    const bool started = startUpdateCheck(endpoint, [state, result, finished](const std::string& answer) {
        std::lock_guard<std::mutex> lock(state->first);
        result->answered = true;
        result->answer = answer;
        *finished = true;
        state->second.notify_all();
    });
    EXPECT_TRUE(started);
    // The callback needs this mutex to set the flag, and the wait tests the flag first, so an
    // answer that came before this point is not missed.
    std::unique_lock<std::mutex> lock(state->first);
    // A check that ends without an answer delivers nothing at all.
    state->second.wait_for(lock, patience, [&] { return *finished; });
    return *result;
}

TEST(UpdateAnswerParser, SplitsAtTheFirstTwoColons)
{
    // The text after the second colon is the address, so a port such as 8443 stays part of it. Two
    // colons suffice: "::" parses into three empty fields, while "yes:2.2" with its one colon is
    // refused.
    const struct {
        std::string text;
        bool parsed;
        std::string word, version, address;
    } cases[] = {
        {"yes:2.2:https://host/get", true, "yes", "2.2", "https://host/get"},
        {"yes:2.2:https://host:8443/a:b", true, "yes", "2.2", "https://host:8443/a:b"},
        {"yes:2.2:", true, "yes", "2.2", ""},
        {"no:2.1:", true, "no", "2.1", ""},
        {"::", true, "", "", ""},
        {"yes", false, "", "", ""},
        {"yes:2.2", false, "", "", ""},
        {"", false, "", "", ""},
    };
    for (const auto& testCase : cases) {
        const std::optional<UpdateAnswer> answer = parseUpdateAnswer(testCase.text);
        ASSERT_EQ(answer.has_value(), testCase.parsed) << testCase.text;
        if (answer) {
            EXPECT_EQ(answer->word, testCase.word);
            EXPECT_EQ(answer->version, testCase.version);
            EXPECT_EQ(answer->address, testCase.address);
        }
    }
}

TEST(UpdateAnswerParser, OffersOnlySecureAddressesOnTheEndpointsHost)
{
    const std::string endpoint = "https://Updates.Example.org/qiv/";
    // Hosts compare without regard to case, and the port may differ from the endpoint's. What
    // stands before an @ is user information, so the host of that row is elsewhere.example.org;
    // the row after it merely begins with the endpoint's host. A space or line break is refused
    // even on the right host.
    const struct {
        std::string address;
        bool offered;
    } cases[] = {
        {"https://updates.example.org/download/2.2", true},
        {"https://UPDATES.example.org:8443/x", true},
        {"http://updates.example.org/download", false},
        {"https://elsewhere.example.org/download", false},
        {"https://updates.example.org@elsewhere.example.org/", false},
        {"https://updates.example.org.elsewhere.org/", false},
        {"https://updates.example.org/a b", false},
        {"https://updates.example.org/\n", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(isOfferedDownloadAddress(testCase.address, endpoint), testCase.offered) << testCase.address;
    }
}

TEST(UpdateAnswerParser, AsksOnlyAboutAnOfferedUpdate)
{
    const std::string endpoint = "https://updates.example.org/";
    ScopedScriptedFrontEnd frontEnd;
    // One answer for each of the two offers below: Yes returns the address, with its own colon
    // kept, and No returns an empty string.
    frontEnd->messageAnswers = {DIALOG_YES, DIALOG_NO};
    EXPECT_EQ(askAboutUpdate("yes:2.2:https://updates.example.org/get:it", endpoint),
              "https://updates.example.org/get:it");
    EXPECT_EQ(askAboutUpdate("yes:2.3:https://updates.example.org/get", endpoint), "");
    ASSERT_EQ(frontEnd->messages.size(), 2u);
    EXPECT_EQ(frontEnd->messages[0].caption, "Update Notice");
    EXPECT_EQ(frontEnd->messages[0].text,
              "There is a newd update available (2.2). Do you want to go to the website and download it?\n\n"
              "https://updates.example.org/get:it");

    for (const char* answer : {"no:2.2:https://updates.example.org/get", "yes", "yes:2.2:",
                               "yes:2.2:http://updates.example.org/get", "yes:2.2:https://other.org/get", "YES:2.2:x"}) {
        EXPECT_EQ(askAboutUpdate(answer, endpoint), "") << answer;
    }
    // Still two: the refused answers in the loop returned without asking, so they needed no
    // scripted reply.
    EXPECT_EQ(frontEnd->messages.size(), 2u);
}

TEST(UpdateCheck, RequestNamesTheSystemAndBuild)
{
    // A slash is added only where the endpoint lacks one, so both spellings give the same URL.
    EXPECT_EQ(updateRequestUrl("https://updates.example.org/qiv"),
              "https://updates.example.org/qiv/update.php?os=linux&verid=20100000");
    EXPECT_EQ(updateRequestUrl("https://updates.example.org/qiv/"),
              "https://updates.example.org/qiv/update.php?os=linux&verid=20100000");
    for (const char* endpoint : {"", "updates.example.org", "ftp://updates.example.org/", "file:///tmp/"}) {
        EXPECT_EQ(updateRequestUrl(endpoint), "") << endpoint;
        EXPECT_FALSE(startUpdateCheck(endpoint, [](const std::string&) { FAIL() << "no check may run"; }));
    }
}

TEST(UpdateCheck, AnswerOfTheServerReachesTheReceiver)
{
    LocalWebServer server("yes:2.2:https://127.0.0.1/download");
    const CheckResult result = runCheck(server.endpoint(), std::chrono::seconds(10));
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.answer, "yes:2.2:https://127.0.0.1/download");
    EXPECT_EQ(server.requestLine(), "GET /qiv/update.php?os=linux&verid=20100000 HTTP/1.1");

    ScopedScriptedFrontEnd frontEnd;
    frontEnd->messageAnswers = {DIALOG_YES};
    EXPECT_EQ(askAboutUpdate(result.answer, server.endpoint()), "https://127.0.0.1/download");
    ASSERT_EQ(frontEnd->messages.size(), 1u);
    EXPECT_NE(frontEnd->messages[0].text.find("(2.2)"), std::string::npos);
    EXPECT_NE(frontEnd->messages[0].text.find("https://127.0.0.1/download"), std::string::npos);
}

TEST(UpdateCheck, OversizedSlowOrMissingServerGivesNoAnswer)
{
    {
        // The prefix comes on top of UPDATE_ANSWER_LIMIT characters, so the body exceeds the limit
        // whatever its value.
        LocalWebServer server("yes:2.2:https://127.0.0.1/" + std::string(UPDATE_ANSWER_LIMIT, 'x'));
        std::string answer;
        EXPECT_FALSE(fetchUpdateAnswer(updateRequestUrl(server.endpoint()), 2000, answer));
    }
    {
        // The server holds its reply for 1000 ms and the fetch is given 300. Returning within 900
        // ms shows that the fetch gave up by itself rather than waiting for the reply.
        LocalWebServer server("yes:2.2:https://127.0.0.1/", 1000);
        std::string answer;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(fetchUpdateAnswer(updateRequestUrl(server.endpoint()), 300, answer));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    }
    // Kept outside the block so that it outlives the server: once the destructor has closed the
    // socket, that server no longer listens on the port.
    std::string endpoint;
    {
        LocalWebServer gone("");
        endpoint = gone.endpoint();
    }
    // The check does start, as runCheck expects, because the endpoint is well formed. A failure
    // calls no receiver, so runCheck waits the full second before it reports no answer.
    EXPECT_FALSE(runCheck(endpoint, std::chrono::milliseconds(1000)).answered);
}

} // namespace
