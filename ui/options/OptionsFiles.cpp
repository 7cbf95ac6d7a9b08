#include "ui/options/OptionsFiles.h"

#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstring>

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

bool WriteOptionsFile(BaseClass& object, const char* path) {
    if (path == nullptr || !object.CheckDirectCasting()) return false;
    // The same text `BaseClass::WriteToFile` writes, made in memory first.
    xmlQuote element;
    BaseClass::CurrentSaveFile = path;
    BaseClass::SaveInShortForm = object.ShouldSaveInShortForm();
    object.Save(element, &object, nullptr);
    BaseClass::SaveInShortForm = false;
    BaseClass::CurrentSaveFile = nullptr;
    DString text;
    element.GetXMLSource(&text, 0);
    // Most starts and closes change nothing: a sync and a rename per file would only cost time.
    DString stored;
    if (stored.ReadFromFile(path) && stored.GetLength() == text.GetLength() &&
        std::memcmp(stored.GetText(), text.GetText(), static_cast<size_t>(text.GetLength())) == 0)
        return true;
    return text.WriteToFile(path);
}

int OptionsTextureID(const char* name) { return IRS != nullptr ? IRS->GetTextureID(name, false) : -1; }

bool ShowOptionsFileDialog(BasicFileDialog& dialog, const char* start) {
    if (WidgetMemberHooks::ShowFileDialog != nullptr) return WidgetMemberHooks::ShowFileDialog(dialog, start);
    dialog.SetDefaultName(start);
    return dialog.Show();
}
