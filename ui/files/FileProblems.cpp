/*
 * Builds one text from the message and the optional path, then logs it before showing it through
 * the core's message hook.
 */
#include "ui/files/FileProblems.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"

#include <string>

void ReportFileProblem(const char* textId, const char* path) {
    std::string text = TextManager::GetText(textId);
    if (path != nullptr && *path != '\0') text += std::string("\n") + path;
    // The text is passed as an argument, not as the format, so a percent sign in a path is printed
    // as it is.
    comms::cLog::Warning("%s", text.c_str());
    comms::cCoreHooks::ShowMessage(text.c_str(), " ", 0);
}
