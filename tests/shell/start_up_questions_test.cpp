// The start-up steps before the first map: the web site opened once after an
// install asked for it, and the one question about update checks.
#include "shell/core/menu_enable_rules.h"
#include "shell/core/menu_action.h"
#include "shell/core/product_website.h"
#include "shell/core/update_check_consent.h"

#include "support/scoped_settings.h"
#include "support/scripted_front_end.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using S = SettingId;

// GoogleTest builds this fixture anew for each test. Members are destroyed in reverse order, so
// frontEnd_ goes before settings_.
class StartUpQuestions : public ::testing::Test {
protected:
    ScopedDefaultSettings settings_;
    ScopedScriptedFrontEnd frontEnd_;
};

// The adjacent literals join into one string with two line breaks; the test compares the whole
// text, so a changed word or break fails it.
const char* const UPDATE_QUESTION =
    "Do you want the editor to automatically check for updates?\nIt will connect to the internet if you choose "
    "yes.\nYou can change this setting in the preferences later.";

} // namespace

TEST_F(StartUpQuestions, OnlyGotoWebsiteOnBootOneOpensTheSiteOnceAndClearsIt)
{
    settings().setString(S::PRODUCT_WEBSITE, "https://editor.example.org/");
    struct Case {
        int onBoot;
        bool opens;
        int after;
    };
    // Exactly 1 opens the site, and the setting then drops to 0 so that the next start opens
    // nothing. The rows 2 and -1 show that not just any non-zero value counts: they open nothing
    // and keep their value.
    for (const Case& c : {Case{1, true, 0}, Case{0, false, 0}, Case{2, false, 2}, Case{-1, false, -1}}) {
        frontEnd_->openedWebPages.clear();
        settings().setInteger(S::GOTO_WEBSITE_ON_BOOT, c.onBoot);
        openProductWebsiteOnBoot(workbench().frontEnd());
        EXPECT_EQ(frontEnd_->openedWebPages,
                  c.opens ? std::vector<std::string>{"https://editor.example.org/"} : std::vector<std::string>{})
            << c.onBoot;
        EXPECT_EQ(settings().getInteger(S::GOTO_WEBSITE_ON_BOOT), c.after) << c.onBoot;
    }
}

TEST_F(StartUpQuestions, AnEmptyWebsiteOpensNothingAndGreysOutTheCommand)
{
    // Conditions and states are computed afresh on each call, because the test asks once with an
    // address and once without. A command absent from the list counts as not offered.
    const auto websiteOffered = [] {
        MenuConditions conditions = currentMenuConditions(workbench().maps(), workbench().brush().getEditMode());
        const auto states = menuEnableStates(conditions);
        const auto found = std::find_if(states.begin(), states.end(),
                                        [](const auto& state) { return state.first == MenuAction::GOTO_WEBSITE; });
        return found != states.end() && found->second;
    };
    EXPECT_TRUE(websiteOffered()); // the default address
    settings().setString(S::PRODUCT_WEBSITE, "");
    // Even with the flag at 1 an empty address opens nothing, but the flag is still used up and
    // falls to 0. The second call does not go by the flag and opens nothing either.
    settings().setInteger(S::GOTO_WEBSITE_ON_BOOT, 1);
    openProductWebsiteOnBoot(workbench().frontEnd());
    openProductWebsite(workbench().frontEnd());
    EXPECT_TRUE(frontEnd_->openedWebPages.empty());
    EXPECT_EQ(settings().getInteger(S::GOTO_WEBSITE_ON_BOOT), 0);
    EXPECT_FALSE(websiteOffered());
}

TEST_F(StartUpQuestions, TheUpdateQuestionIsAskedOnlyWhileUnansweredAndKeepsTheAnswer)
{
    struct Case {
        int before;
        int answer; // the button pressed, when asked
        bool asked;
        int after;
    };
    // Here -1 means unanswered. Yes stores 1; No and Cancel both store 0, so dismissing the
    // question also settles it. The rows starting at 0 and 1 script the opposite answer, which
    // would change the stored value if the question were asked after all.
    const Case cases[] = {
        {-1, DIALOG_YES, true, 1}, {-1, DIALOG_NO, true, 0}, {-1, DIALOG_CANCEL, true, 0},
        {0, DIALOG_YES, false, 0}, {1, DIALOG_NO, false, 1},
    };
    for (const Case& c : cases) {
        frontEnd_->messages.clear();
        frontEnd_->messageAnswers = {c.answer};
        settings().setInteger(S::USE_UPDATER, c.before);
        askAboutUpdateChecksOnce();
        // Stops the test on a wrong count, since messages[0] is read next.
        ASSERT_EQ(frontEnd_->messages.size(), c.asked ? 1u : 0u) << c.before;
        if (c.asked) {
            EXPECT_EQ(frontEnd_->messages[0].caption, "Notice");
            EXPECT_EQ(frontEnd_->messages[0].text, UPDATE_QUESTION);
            EXPECT_EQ(frontEnd_->messages[0].style, DIALOG_STYLE_YES_NO);
        }
        EXPECT_EQ(settings().getInteger(S::USE_UPDATER), c.after) << c.before << " " << c.answer;
        // A later start asks nothing more.
        askAboutUpdateChecksOnce();
        EXPECT_EQ(frontEnd_->messages.size(), c.asked ? 1u : 0u);
    }
}

TEST_F(StartUpQuestions, UpdatesAreCheckedOnlyWhenOnAndTheEndpointIsAWebAddress)
{
    struct Case {
        int useUpdater;
        const char* endpoint;
        bool wanted;
    };
    // An unanswered -1 counts as off, so no check is wanted before the question is settled. An
    // address without a scheme is refused even with checks on.
    const Case cases[] = {
        {1, "https://updates.example.org/qiv/", true}, {1, "", false}, {1, "updates.example.org", false},
        {0, "https://updates.example.org/qiv/", false}, {-1, "https://updates.example.org/qiv/", false},
    };
    for (const Case& c : cases) {
        settings().setInteger(S::USE_UPDATER, c.useUpdater);
        settings().setString(S::UPDATE_URL, c.endpoint);
        EXPECT_EQ(updateCheckWanted(), c.wanted) << c.useUpdater << " " << c.endpoint;
    }
    // As shipped the endpoint is empty: even a user who said yes is not checked.
    settings().reset();
    settings().setInteger(S::USE_UPDATER, 1);
    EXPECT_FALSE(updateCheckWanted());
}
