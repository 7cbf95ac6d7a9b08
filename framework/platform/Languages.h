/// The languages of the interface: the language files "Languages\*.xml", listed once per run,
/// and the selection of one of them, which copies it to "text.xml" in the user folder, has the
/// texts reloaded and sets the text encoding mode from the language's "ENCODING" text.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

/// One language file: its path as the folder listing gives it, and its name, the file name
/// with its extension in capitals (ENGLISH.XML). Nothing of it is saved.
class OneLang : public BaseClass {
public:
    _str Path;
    _str Name;

    REFLECTED_CLASS(OneLang) {}
};

/// The text manager lives above this layer; it installs its reload here.
struct LanguageHooks {
    /// Reads "text.xml" and the fallback language again; nothing without a hook.
    static inline void (*ReloadTexts)() = nullptr;
};

extern ClassArray<OneLang> Languages;
/// True once the language list has been built.
extern bool LangInit;

/// Builds the language list on the first call; later calls do nothing.
void InitLanguages();
/// The number of languages (the list is built first).
int GetAmountOfLanguages();
/// The name of language `index`; "" outside the list.
const char* GetLanguageName(int index);
/// Makes language `index` current; an index outside the list does nothing.
void SelectLanguage(int index);
