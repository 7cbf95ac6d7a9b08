/// `xmlQuote`: the class engine's XML element (name, text, ordered sub-elements) with the printer
/// and parser of its own dialect, through which options, presets, settings and layouts are saved.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/DString.h"

/// A name/value pair kept beside an element; neither printed nor parsed.
class CAttribute {
public:
    CAttribute(const char* name, const char* value);

    const char* GetName() const { return m_Name.GetText(); }
    const char* GetString() const { return m_Value.GetText(); }
    /// The value read as `xmlQuote::Get_int` reads a text.
    int GetInt() const;

private:
    DString m_Value;
    DString m_Name;
};

/// An all-zero `xmlQuote` is a valid empty element: sub-elements are zero-filled blocks of
/// `_POOL` on which no constructor needs to run.
class xmlQuote {
public:
    xmlQuote() = default;
    explicit xmlQuote(const char* name) { SetQuoteName(name); }
    ~xmlQuote();
    xmlQuote(const xmlQuote&) = delete;
    xmlQuote& operator=(const xmlQuote&) = delete;

    /// A new empty sub-element with this name in a block of `_POOL`, ready for `AddSubQuote`;
    /// null when memory is out.
    static xmlQuote* NewSubQuote(const char* name);

    /// The name, "" when empty (never null).
    const char* GetQuoteName() const { return m_Name.GetText(); }
    /// Null leaves the name unchanged, "" empties it.
    void SetQuoteName(const char* name) { m_Name.Assign(name); }
    /// The text, "" when empty (never null).
    const char* Get_string() const { return m_Text.GetText(); }
    /// The text read as a signed decimal number (leading blanks skipped, up to the first
    /// non-digit); 0 for an empty or unreadable text.
    int Get_int() const;
    void Assign_string(const char* text);
    void Assign_string(const DString& text);
    void Assign_int(int value);

    int GetNSubQuotes() const { return m_SubQuotes.NValues; }
    /// The sub-element at the index; null outside 0 .. count - 1 and for an empty slot.
    xmlQuote* GetSubQuote(int index) const;
    /// The first sub-element with exactly this name (case-sensitive), or null.
    xmlQuote* GetSubQuote(const char* name) const;
    /// Appends an element from `NewSubQuote` (or a zero-filled `_POOL` block of this size); the
    /// parent owns it from then on. False, with the element not taken, when memory is out.
    bool AddSubQuote(xmlQuote* element);
    /// Appends a new sub-element with the decimal text of the value; returns the new number of
    /// sub-elements, -1 when memory is out.
    int AddSubQuote(const char* name, int value);
    /// The same with a text.
    int AddSubQuote(const char* name, const char* text);
    /// Clears and frees the sub-element, closing the gap.
    void DelSubQuote(int index);
    /// Takes the sub-element out without freeing it and returns it (null for a bad index); the
    /// caller owns it, a `_POOL` block, from then on.
    xmlQuote* RemoveSubQuote(int index);
    /// Empties name, text and file buffer and frees every sub-element and attribute.
    void ClearAll();

    /// Appends the printed element at this depth (one space of indent per level) to `out`.
    void GetXMLSource(DString* out, int depth) const;
    /// Prints the element into a file (replaced only when complete); false when it cannot be
    /// written.
    bool WriteToFile(const char* path);
    /// Parses one element from the text into this element; returns the number of characters
    /// consumed, 0 for a null or empty source, -1 on failure (after a "XML parsing error!" box
    /// for a mismatched closing tag or a failed sub-element).
    int Load(const char* source);
    /// Reads and parses a whole file; false for a missing or empty file (silently) or for a text
    /// that does not parse (logged).
    bool ReadFromFile(const char* path);

    /// Appends a name/value pair (kept beside the element, never printed).
    void AddAtribute(const char* name, const char* value);
    int GetNAttribute() const { return m_Attributes.NValues; }
    /// The value of the attribute at the index or of the first one with that name; null when
    /// there is none.
    const char* GetAttributeStr(int index) const;
    const char* GetAttributeStr(const char* name) const;
    /// The same value read as `Get_int` reads a text; 0 when missing or empty.
    int GetAttributeInt(int index) const;
    int GetAttributeInt(const char* name) const;

    /// Deepest nesting `Load` accepts; deeper texts fail instead of exhausting the stack.
    static constexpr int kMaxDepth = 256;
    /// While false, parse failures show no message box; a reader that reports a damaged file
    /// once by its name clears it around its parse.
    static inline bool ShowParseErrors = true;

private:
    int LoadAt(const char* source, int depth);
    const CAttribute* FindAttribute(const char* name) const;
    static void DeleteSubQuote(xmlQuote* element);

    DString m_Name;
    DynArray<xmlQuote*, 15> m_SubQuotes;
    DString m_Text;
    DString m_FileBuffer;
    DynArray<CAttribute*, 15> m_Attributes;
};
