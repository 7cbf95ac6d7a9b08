/// `comms::cStr`, the framework's 8-bit character string: texts of up to 19 characters live in
/// the object, longer ones in blocks of the small-block pool. Also holds the path operations,
/// number and list parsing and printing, and the colour codes inside texts.
#pragma once

#include <cstdarg>

namespace comms {

template <class T> class cList;
class cColor;

class cStr {
public:
    // Construction, copying and destruction.
    constexpr cStr() : m_Str(m_Inline), m_Length(0), m_Capacity(kInlineSize), m_Inline{} {}
    cStr(const char* text) : cStr() { Copy(text); }
    cStr(const cStr& other) : cStr() { Copy(other.m_Str, 0, other.m_Length); }
    cStr& operator=(const cStr& other) { Copy(other.m_Str, 0, other.m_Length); return *this; }
    cStr& operator=(const char* text) { Copy(text); return *this; }
    ~cStr() { Free(); }

    const char* ToCharPtr() const { return m_Str; }
    int Length() const { return m_Length; }
    bool IsEmpty() const { return m_Length == 0; }
    char& operator[](int index) { return m_Str[index]; }
    char operator[](int index) const { return m_Str[index]; }
    bool operator==(const cStr& other) const { return Compare(m_Str, other.m_Str) == 0; }
    bool operator!=(const cStr& other) const { return !(*this == other); }

    // Editing. No operation reports an error and none checks indexes against the length; when
    // the pool cannot supply a larger block a growing operation leaves the text unchanged.

    /// Empties the text and keeps the buffer.
    void Clear() { m_Str[0] = '\0'; m_Length = 0; }
    /// Returns the pooled block, if any, and goes back to the empty inline state.
    void Free();
    /// Replaces the buffer by a pooled block of `size` rounded up to a multiple of 32, copying
    /// the text when `keep` is set. False (nothing changed) when no block could be obtained.
    bool Resize(int size, bool keep);
    /// Makes the text `length` copies of `fill`; a length of 0 or less acts as `Free`.
    void SetLength(int length, char fill);
    /// The text becomes the `count` characters at `source + start`; the source may lie inside
    /// this string (cutting it in place). A null source gives the empty text.
    void Copy(const char* source, int start, int count);
    void Copy(const char* text);
    void Append(const char* source, int start, int count);
    void Append(const cStr& other, int start, int count);
    void Append(char c, int count);
    /// Inserts before index `position` (0 to the length).
    void Insert(int position, const char* source, int start, int count);
    void Insert(int position, const cStr& other, int start, int count);
    void Insert(int position, char c, int count);
    /// Changes every `from` among indexes start .. start + count - 1 into `to`.
    void Replace(char from, char to, int start, int count);
    /// Changes every character of that range that occurs in `set` into `to`.
    void ReplaceAny(const char* set, char to, int start, int count);
    /// Replaces the non-overlapping occurrences of `from` that begin within the range, left to
    /// right; a null or empty `to` deletes them. Returns the number of replacements (0 for an
    /// empty `from`).
    int Replace(const char* from, const char* to, int start, int count, bool noCase);
    /// Removes the characters of `set` from both ends.
    void Trim(const char* set);
    /// Removes every byte that `s_PrintableChars` does not mark.
    void EnsurePrintable();
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Comparison of byte texts taken as signed bytes: -1, 0 or 1. The forms with `n` compare at
    // most n characters (n = 0 gives 0, a negative n sets no limit). NoCase folds A-Z only.
    static int Compare(const char* a, const char* b);
    static int Compare(const char* a, const char* b, int n);
    static int CompareNoCase(const char* a, const char* b);
    static int CompareNoCase(const char* a, const char* b, int n);
    static bool Equals(const cStr* a, const cStr* b);
    static bool EqualsNoCase(const cStr* a, const cStr* b);

    /// printf-style text, cut at 9,998 characters.
    static cStr Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static cStr Formatv(const char* format, va_list arguments);

    // Paths: '/' and '\' both separate; operations that write a separator write '\'. They work
    // on the text alone. Results are new strings, empty when the part is absent.

    /// The folder part up to and including the last separator (all of a text ending in one).
    cStr GetFilePath() const;
    /// The text after the last separator, the final character never counting as one.
    cStr GetFileName() const;
    /// The name up to its first '.'.
    cStr GetFileBase() const;
    /// The text after the last '.' that no separator follows; empty for a final dot.
    cStr GetFileExtension() const;
    /// Cuts at the last separator, separator included (only a final separator goes).
    void RemoveFileName();
    void RemoveFileExtension();
    /// Keeps only the text after the last separator.
    void RemoveFilePath();
    /// Replaces the extension ("obj" and ".obj" alike); an empty one leaves a final '.'.
    void SetFileExtension(const char* extension);
    /// Adds the extension only when the text has no extension dot.
    void SetFileDefaultExtension(const char* extension);
    /// The text becomes `folder` joined with the old file name.
    void SetFilePath(const char* folder);
    /// As `SetFilePath` with the whole text, only when the text has no folder part.
    void SetFileDefaultPath(const char* folder);
    /// Joins a component with '\', dropping one leading separator of it and writing '\' for its
    /// '/'; a null or empty component changes nothing.
    void AppendPath(const char* component);
    /// Appends '\' to a non-empty text that ends in no separator.
    void EnsureTrailingBackslash();
    void SlashesToBackSlashes();
    void BackSlashesToSlashes();
    /// Makes the path relative to the folder `base` (with ".." steps where they part); a path
    /// with no common root stays unchanged.
    void RemoveFileAbsPath(const char* base);

    /// Path order, case-insensitive with '/' equal to '\': where two paths part, the one that
    /// goes on into a deeper folder orders first. -1, 0 or 1.
    static int ComparePath(const char* a, const char* b);
    static int ComparePath(const char* a, const char* b, int n);
    static int ComparePath(const cStr* a, const cStr* b);
    static bool EqualsPath(const cStr* a, const cStr* b);

    // Numbers and lists. "." and "," are both decimal marks; number lists are separated by
    // blanks, commas, semicolons and tabs.

    /// Parses a decimal integer, clamped to the int range. False (value 0) without a digit.
    static bool ToInt(const char* text, int* value);
    /// Parses a decimal number with optional fraction and exponent as the float nearest to it,
    /// clamped to the finite float range. False (value 0) without a digit before the exponent.
    static bool ToFloat(const char* text, float* value);
    /// Fills the list with the numbers of the text; false at the first piece that is no number,
    /// keeping the values parsed before it.
    static bool ToIntArray(const char* text, cList<int>* list);
    static bool ToFloatArray(const char* text, cList<float>* list);
    static cStr ToString(const int* values, int count, const char* separator);
    /// Each value printed with `precision` decimals, joined by the separator.
    static cStr ToString(const float* values, int count, int precision, const char* separator);
    static cStr ToString(const double* values, int count, int precision, const char* separator);
    /// The words of the text between runs of delimiter characters; without delimiters, the
    /// whole text as one word.
    static void Split(const char* text, cList<cStr>* list, const char* delimiters);
    /// Entries start .. start + count - 1 with the separator between neighbours.
    static cStr Join(const char* separator, const cList<cStr>& list, int start, int count);
    /// The length of the text with every colour code ("#" and eight hex digits) left out.
    static int LengthWithoutColors(const char* text);
    /// True when the text begins with a colour code, which then goes into `colour`.
    static bool IsColor(const char* text, cColor* colour);

    static const cStr Empty;
    /// Nonzero for the bytes that `EnsurePrintable` keeps.
    static const unsigned char s_PrintableChars[256];

    // The characters (always zero-terminated) and their count, read directly by users.
    char* m_Str;
    int m_Length;
    // Bytes of the buffer, terminator included; for a pooled block also the size the pool needs.
    int m_Capacity;

private:
    static constexpr int kInlineSize = 20;

    bool IsInline() const { return m_Str == m_Inline; }
    bool Holds(const char* p) const;
    bool Reserve(int bytes);

    char m_Inline[kInlineSize];
};

} // namespace comms
