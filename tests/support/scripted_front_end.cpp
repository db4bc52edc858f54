/*
 * Records calls in public lists and counters, and takes the answers to questions from queues that
 * the test fills. A question is recorded before its answer is looked up, and an answer is used
 * once, from the front. The scoped helper installs such a front end in the workbench and puts the
 * previous one back on destruction.
 */
#include "support/scripted_front_end.h"

int ScriptedFrontEnd::showMessage(const std::string& caption, const std::string& message, long style)
{
    messages.push_back({caption, message, style});
    if (!messageAnswers.empty()) {
        const int answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // The mask is compared with the whole style value, so a style sharing only some of its bits is
    // not taken for Yes/No.
    return (style & DIALOG_STYLE_YES_NO) == DIALOG_STYLE_YES_NO ? DIALOG_NO : DIALOG_OK;
}

void ScriptedFrontEnd::showList(const std::string& title, const std::vector<std::string>& lines)
{
    lists.push_back({title, lines});
}

void ScriptedFrontEnd::openLoadBar(const std::string& text)
{
    ++loadBarsOpened;
    loadBarTexts.push_back(text);
}

void ScriptedFrontEnd::updateLoadBar(const std::string& text, int percent)
{
    // Opening texts share this list, so it can be longer than loadBarValues.
    loadBarTexts.push_back(text);
    loadBarValues.push_back(percent);
}

void ScriptedFrontEnd::closeLoadBar()
{
    ++loadBarsClosed;
}

void ScriptedFrontEnd::setStatusText(const std::string& text)
{
    statusTexts.push_back(text);
}

void ScriptedFrontEnd::postUpdateMenus()
{
    ++updateMenusPosted;
}

std::string ScriptedFrontEnd::chooseDirectory(const std::string& message, const std::string& /*startFolder*/)
{
    directoryQuestions.push_back(message);
    if (directoryAnswers.empty()) {
        return {};
    }
    std::string answer = directoryAnswers.front();
    directoryAnswers.pop_front();
    return answer;
}

ScopedScriptedFrontEnd::ScopedScriptedFrontEnd()
{
    auto frontEnd = std::make_unique<ScriptedFrontEnd>();
    // Taken before ownership moves to the workbench; it stays usable only while this front end
    // remains installed.
    frontEnd_ = frontEnd.get();
    previous_ = workbench().frontEnd().setFrontEnd(std::move(frontEnd));
}

ScopedScriptedFrontEnd::~ScopedScriptedFrontEnd()
{
    workbench().frontEnd().setFrontEnd(std::move(previous_));
}
