/*
 * Keeps a first-in, first-out queue of texts that stand in for what a user would enter in dialogs.
 * Each `Answer` call logs and uses up one text, even when that text cancels the dialog.
 */
#include "framework/platform/cDialogScript.h"

#include "framework/platform/cLog.h"

#include <deque>
#include <string>

namespace comms {

namespace {
std::deque<std::string> s_Answers;
} // namespace

void cDialogScript::ScriptAnswers(std::initializer_list<const char*> answers) {
    // A null answer is stored as an empty text, so it cancels its dialog.
    for (const char* answer : answers) s_Answers.emplace_back(answer ? answer : "");
}

void cDialogScript::ClearScript() { s_Answers.clear(); }

bool cDialogScript::HasAnswers() { return !s_Answers.empty(); }

bool cDialogScript::Answer(const char* title, cStr* out) {
    std::string answer;
    if (!s_Answers.empty()) {
        answer = s_Answers.front();
        s_Answers.pop_front();
    }
    cLog::Message("%s: %s", title ? title : "", answer.c_str());
    if (answer.empty()) return false;
    *out = answer.c_str();
    return true;
}

} // namespace comms
