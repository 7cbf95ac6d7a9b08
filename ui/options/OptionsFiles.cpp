#include "ui/options/OptionsFiles.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/WidgetHooks.h"

std::string UserOptionsPath(const char* name) { return GetSafeUserFolder(name); }

bool ReadOptionsFile(BaseClass& object, const char* path) {
    // The parser would show a box for every level of a damaged file; the reader's one log line
    // names the file instead.
    const bool boxes = xmlQuote::ShowParseErrors;
    xmlQuote::ShowParseErrors = false;
    const bool read = object.ReadFromFile(path);
    xmlQuote::ShowParseErrors = boxes;
    return read;
}

int OptionsTextureID(const char* name) { return IRS != nullptr ? IRS->GetTextureID(name, false) : -1; }

bool ShowOptionsFileDialog(BasicFileDialog& dialog, const char* start) {
    if (WidgetMemberHooks::ShowFileDialog != nullptr) return WidgetMemberHooks::ShowFileDialog(dialog, start);
    dialog.SetDefaultName(start);
    return dialog.Show();
}
