/*
 * Builds the language list on demand and switches between its entries. The public functions go
 * through InitLanguages first, so callers need no set-up call, and an index is checked against the
 * finished list before an entry is read.
 */
#include "framework/platform/Languages.h"

#include "framework/core/TextEncodings.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/cLog.h"

#include <new>

ClassArray<OneLang> Languages;
bool LangInit = false;

void InitLanguages() {
    if (LangInit) return;
    // Set before the listing, so the folder is searched once per run even when it yields no files.
    LangInit = true;
    ClassArray<_str> files;
    CreateSortedFileList("Languages\\", "*.xml", files, false);
    for (int i = 0; i < files.NValues; ++i) {
        if (files[i] == nullptr) continue;
        OneLang* language = new (std::nothrow) OneLang;
        if (language == nullptr) return;
        language->Path.Assign(files[i]->GetText());
        language->Name.Assign(files[i]->GetText());
        // Only Name is shortened and capitalised; Path keeps the listed spelling, which the copy
        // in SelectLanguage needs.
        ConvToFileName(language->Name);
        if (char* c = language->Name.GetBuffer()) {
            for (; *c; ++c) {
                if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
            }
        }
        Languages.Add(language);
    }
}

int GetAmountOfLanguages() {
    InitLanguages();
    return Languages.NValues;
}

const char* GetLanguageName(int index) {
    if (index < 0 || index >= GetAmountOfLanguages() || Languages[index] == nullptr) return "";
    return Languages[index]->Name.GetText();
}

void SelectLanguage(int index) {
    if (index < 0 || index >= GetAmountOfLanguages() || Languages[index] == nullptr) return;
    if (!__copyfile(Languages[index]->Path.GetText(), "text.xml", false)) {
        comms::cLog::Warning("Can't copy language file \"%s\" to \"text.xml\"", Languages[index]->Path.GetText());
    }
    // The reload reads "text.xml", so it follows the copy, and the encoding comes last because it
    // depends on the reloaded texts.
    if (LanguageHooks::ReloadTexts != nullptr) LanguageHooks::ReloadTexts();
    SetEncodingFromLanguage();
}
