/// `TextManager`: turns text ids into the texts of the current language ("text.xml"), falling
/// back to English ("Languages/English.xml") and to the id itself; ids the current table lacks
/// are added to it and written back once per frame (`ProcessWriteText`). Also the word
/// replacements applied to hints ("Languages\replace.txt"), the two rules that shorten a text to
/// a pixel width, and the glyph list dump of the language files in "Symgen\". Main thread only.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/ReflectionGlue.h"
#include "ClassEngine/reflection/_str.h"

#include <utility>
#include <vector>

/// One entry of a language table: the id and its text, as the bytes of the language file.
class TextItem : public BaseClass {
public:
    _str ID;
    _str Text;

    REFLECTED_CLASS(TextItem) {
        REG_AUTO(ID);
        REG_AUTO(Text);
    }
};

/// One word replacement of hint texts.
class reps : public BaseClass {
public:
    char from[32] = {};
    char to[64] = {};

    REFLECTED_CLASS(reps) {}
};

/// All word replacements, in file order.
extern ClassArray<reps> RepStrings;

/// Platform cursor shapes of the widget cursor kinds 0 to 10 (-1: none); filled by the first
/// `TextManager::Init`.
extern int Cursors[11];

/// The hash index of one language table: 3517 chains of (hash, item index).
class TextHashIndex {
public:
    static constexpr unsigned kBuckets = 3517;
    void Clear() { m_Buckets.clear(); }
    /// Inserts at the end of the chain (`atHead` false) or at its front.
    void Insert(unsigned hash, int index, bool atHead);
    /// The index of the first item of the chain with that hash whose ID is `id`; -1 when none.
    int Find(const ClonesArray<TextItem>& table, unsigned hash, const char* id) const;

private:
    std::vector<std::vector<std::pair<unsigned, int>>> m_Buckets;
};

class TextManager {
public:
    static ClonesArray<TextItem> Text;
    static TextHashIndex TextIndex;
    static ClonesArray<TextItem> Text2;
    static TextHashIndex TextIndex2;

    /// The text to show for `id`; never null. Ids that are empty, begin with a blank or with
    /// "#" are answered without a lookup (the id, the id, the text after "#"). The pointer stays
    /// valid until the tables are reloaded.
    static const char* GetText(const char* id);
    /// The id of the first entry of the current table whose text is `text`; else `text`.
    static const char* GetID(const char* text);
    /// Loads everything on the first call only.
    static void Init();
    /// Reads both tables again and rebuilds both indexes.
    static void Reload();
    static void CreateTextIndex();
    static unsigned GetTextHash(const char* id);

    /// Pixel width of one character code; the glyph fonts' width unless a test fixes it.
    static int (*CharWidth)(unsigned short code);
};

/// Set when an id was added to the current table; cleared when "text.xml" was written.
extern bool MustWriteText;

/// Writes the current table to "text.xml" when it changed since the last write.
void ProcessWriteText();
/// (Re)reads the word pairs of "Languages\replace.txt"; words longer than their field are cut.
void LoadRepStrings();
/// Applies every replacement in file order; a replacement never rescans its own output.
void ReplaceAll(_str& text);
/// Copies `source` into `destination` (of `size` bytes, at least 6; smaller does nothing) and
/// ends it with the ellipsis byte 133 where it would be wider than `maxWidth` pixels.
void LimitString(const char* source, char* destination, int size, int maxWidth);
/// The same, shortening at the front behind "..."; 1 when the text was shortened, else 0.
int LimitStringBack(const char* source, char* destination, int size, int maxWidth);
/// Lists every character code the language files in "Symgen\" need into "Symgen\list.txt"
/// and appends a summary line to "Symgen\log.txt"; nothing without such files.
void DumpGlyphList();
