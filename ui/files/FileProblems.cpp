#include "ui/files/FileProblems.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/cLog.h"
#include "ui/widgets/TextManager.h"

#include <string>

void ReportFileProblem(const char* textId, const char* path) {
    const std::string text = std::string(TextManager::GetText(textId)) + "\n" + (path != nullptr ? path : "");
    comms::cLog::Warning("%s", text.c_str());
    comms::cCoreHooks::ShowMessage(text.c_str(), " ", 0);
}
