/*
 * Joins the translated message and the path with a space and waits in a modal warning box until
 * the user answers.
 */
#include "ui/files/FileProblemBox.h"

#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

void ReportFileProblem(const char* textId, const std::string& path) {
    std::string text = TextManager::GetText(textId);
    if (!path.empty()) text += " " + path;
    ShowModalMessageBox(text.c_str(), TextManager::GetText("Warning"), Ok, 0, nullptr, nullptr, nullptr);
}
