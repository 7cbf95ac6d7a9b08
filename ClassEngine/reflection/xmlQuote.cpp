/*
 * Builds, prints and parses trees of XML elements in which a parent owns its sub-elements.
 * Printing and parsing both recurse: GetXMLSource appends a whole subtree to one string, while
 * Load passes its text to LoadAt, which creates a sub-element for a nested tag and lets that
 * element parse itself. Sub-elements are blocks of _POOL and go back through DeleteSubQuote,
 * whereas attributes use ordinary new and delete. ReadFromFile and WriteToFile share m_FileBuffer
 * for the text of the whole file.
 */
#include "ClassEngine/reflection/xmlQuote.h"

#include "ClassEngine/reflection/TotalPool.h"
#include "framework/core/CoreHooks.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int kErrorBoxBytes = 512;
constexpr int kErrorExcerpt = 150;

// Null counts as empty, so the attribute getters can pass on a missing value. The clamp matters
// where long is wider than int: "3000000000" gives INT_MAX instead of a wrapped negative number.
int ReadInt(const char* text) {
    if (text == nullptr || text[0] == 0) return 0;
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Shows the start of the source that one level of the parser was given.
void ShowParseError(const char* source) {
    if (!xmlQuote::ShowParseErrors) return;
    // The zero fill ends the string, because strncpy adds no terminator when the source has 150
    // characters or more.
    char excerpt[kErrorBoxBytes] = {};
    std::strncpy(excerpt, source, kErrorExcerpt);
    comms::cCoreHooks::ShowMessage(excerpt, "XML parsing error!", 0);
}

// Reverses the escaping of GetXMLSource, whose entities have no semicolon: "a<b" is printed as
// "a&ltb" and read back as "a<b".
void Unescape(DString& text) {
    if (text.GetLength() == 0) return;
    text.Replace0("&lt", "<");
    text.Replace0("&gt", ">");
}

void AddIndent(DString* out, int depth) {
    for (int i = 0; i < depth; ++i) out->Add(' ');
}

void AddCloseTag(DString* out, const char* name) {
    out->Add("</");
    out->Add(name);
    out->Add(">\n");
}

} // namespace

CAttribute::CAttribute(const char* name, const char* value) {
    m_Name.Assign(name);
    m_Value.Assign(value);
}

int CAttribute::GetInt() const { return ReadInt(m_Value.GetText()); }

xmlQuote::~xmlQuote() { ClearAll(); }

xmlQuote* xmlQuote::NewSubQuote(const char* name) {
    TotalPool* pool = EnsurePOOL();
    unsigned char* block = pool != nullptr ? pool->Allocate(sizeof(xmlQuote)) : nullptr;
    if (block == nullptr) return nullptr;
    std::memset(block, 0, sizeof(xmlQuote));
    xmlQuote* element = new (block) xmlQuote;
    element->SetQuoteName(name);
    return element;
}

// The destructor runs ClearAll, so the whole subtree is released before its root block. The size
// given to the pool must be the one NewSubQuote allocated with.
void xmlQuote::DeleteSubQuote(xmlQuote* element) {
    if (element == nullptr) return;
    element->~xmlQuote();
    _POOL->Free(element, sizeof(xmlQuote));
}

int xmlQuote::Get_int() const { return ReadInt(m_Text.GetText()); }

void xmlQuote::Assign_string(const char* text) {
    m_Text.Clear();
    m_Text.Add(text);
}

void xmlQuote::Assign_string(const DString& text) {
    m_Text.Clear();
    m_Text.Add(text);
}

void xmlQuote::Assign_int(int value) {
    m_Text.Clear();
    m_Text.Add(value);
}

xmlQuote* xmlQuote::GetSubQuote(int index) const {
    if (index < 0 || index >= m_SubQuotes.NValues) return nullptr;
    return m_SubQuotes[index];
}

xmlQuote* xmlQuote::GetSubQuote(const char* name) const {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < m_SubQuotes.NValues; ++i) {
        xmlQuote* element = m_SubQuotes[i];
        if (element != nullptr && std::strcmp(element->GetQuoteName(), name) == 0) return element;
    }
    return nullptr;
}

bool xmlQuote::AddSubQuote(xmlQuote* element) { return element != nullptr && m_SubQuotes.Add(element) >= 0; }

// The result is a count, not an index: the first sub-element added returns 1 and sits at index 0.
int xmlQuote::AddSubQuote(const char* name, int value) {
    xmlQuote* element = NewSubQuote(name);
    if (element == nullptr) return -1;
    element->Assign_int(value);
    if (!AddSubQuote(element)) {
        DeleteSubQuote(element);
        return -1;
    }
    return m_SubQuotes.NValues;
}

int xmlQuote::AddSubQuote(const char* name, const char* text) {
    xmlQuote* element = NewSubQuote(name);
    if (element == nullptr) return -1;
    element->Assign_string(text);
    if (!AddSubQuote(element)) {
        DeleteSubQuote(element);
        return -1;
    }
    return m_SubQuotes.NValues;
}

void xmlQuote::DelSubQuote(int index) {
    if (index < 0 || index >= m_SubQuotes.NValues) return;
    DeleteSubQuote(m_SubQuotes[index]);
    m_SubQuotes.Del(index, 1);
}

xmlQuote* xmlQuote::RemoveSubQuote(int index) {
    if (index < 0 || index >= m_SubQuotes.NValues) return nullptr;
    xmlQuote* element = m_SubQuotes[index];
    m_SubQuotes.Del(index, 1);
    return element;
}

// Also the body of the destructor. Emptying both lists after their elements are freed lets it run
// again without freeing anything twice.
void xmlQuote::ClearAll() {
    m_Name.Free();
    m_Text.Free();
    m_FileBuffer.Free();
    for (int i = 0; i < m_SubQuotes.NValues; ++i) DeleteSubQuote(m_SubQuotes[i]);
    m_SubQuotes.Clear();
    for (int i = 0; i < m_Attributes.NValues; ++i) delete m_Attributes[i];
    m_Attributes.Clear();
}

// A leaf stays on one line, while an element with sub-elements puts its text, sub-elements and
// closing tag on lines of their own. "pos" holding "x" with text 3 prints at depth 0 as "<pos>",
// then " <x>3</x>", then "</pos>".
void xmlQuote::GetXMLSource(DString* out, int depth) const {
    if (out == nullptr) return;
    const bool hasSubQuotes = m_SubQuotes.NValues > 0;
    AddIndent(out, depth);
    out->Add('<');
    out->Add(m_Name);
    out->Add('>');
    if (hasSubQuotes) out->Add('\n');
    if (m_Text.GetLength() != 0) {
        if (hasSubQuotes) AddIndent(out, depth + 1);
        // Escaping works on a copy, so printing leaves the element's own text unchanged.
        DString escaped(m_Text.GetText());
        escaped.Replace0("<", "&lt");
        escaped.Replace0(">", "&gt");
        out->Add(escaped);
        if (hasSubQuotes) out->Add('\n');
    }
    if (!hasSubQuotes) {
        AddCloseTag(out, GetQuoteName());
        return;
    }
    for (int i = 0; i < m_SubQuotes.NValues; ++i) {
        if (m_SubQuotes[i] != nullptr) m_SubQuotes[i]->GetXMLSource(out, depth + 1);
    }
    AddIndent(out, depth);
    AddCloseTag(out, GetQuoteName());
}

bool xmlQuote::WriteToFile(const char* path) {
    m_FileBuffer.Clear();
    GetXMLSource(&m_FileBuffer, 0);
    const bool written = m_FileBuffer.WriteToFile(path);
    m_FileBuffer.Clear();
    return written;
}

int xmlQuote::Load(const char* source) { return LoadAt(source, 0); }

// Returns the characters used, counted from source, so the caller can step over them. For
// "<a>hi<b>2</b></a>" the sub-element receives "hi<b>2</b></a>", skips to its own "<" and returns
// 10; position moves from 3 to 13, finds "</a>", and the outer call returns 17. Existing
// sub-elements are kept, so loading into a filled element appends to them.
int xmlQuote::LoadAt(const char* source, int depth) {
    if (source == nullptr || source[0] == 0) {
        Unescape(m_Text);
        return 0;
    }
    m_Name.Clear();
    const char* open = std::strchr(source, '<');
    if (open == nullptr || open[1] == '/') return -1;
    const char* close = std::strchr(open + 1, '>');
    if (close == nullptr) return -1;
    // Everything between the brackets, attributes included, is the name.
    m_Name.AddRange(open + 1, static_cast<int>(close - open - 1));
    const int nameLength = m_Name.GetLength();

    const char* position = close + 1;
    for (;;) {
        const char* tag = std::strchr(position, '<');
        if (tag == nullptr) return -1;

        const char* first = position;
        const char* last = tag;
        while (first < last && IsBlank(*first)) ++first;
        while (last > first && IsBlank(last[-1])) --last;
        if (first < last) {
            // A later run of text replaces an earlier one: "<a>x<b></b>y</a>" ends with "y". Blank
            // runs are ignored, so the printer's line breaks and indents do not erase the text.
            m_Text.Clear();
            m_Text.AddRange(first, static_cast<int>(last - first));
        }

        if (tag[1] == '/') {
            // Because the name includes attributes, a tag opened as "<a k=1>" has to be closed as
            // "</a k=1>".
            if (std::strncmp(tag + 2, GetQuoteName(), nameLength) != 0) {
                ShowParseError(source);
                return -1;
            }
            const char* end = std::strchr(tag + 2, '>');
            if (end == nullptr) return -1;
            Unescape(m_Text);
            return static_cast<int>(end + 1 - source);
        }

        // The outermost element has depth 0, so the deepest one accepted has depth 255, which
        // makes 256 levels.
        if (depth + 1 >= kMaxDepth) {
            ShowParseError(source);
            return -1;
        }
        xmlQuote* element = NewSubQuote(nullptr);
        if (element == nullptr) return -1;
        // Attached before it is parsed, so after a failure the half-read sub-element already
        // belongs to this tree and is freed with it.
        if (!AddSubQuote(element)) {
            DeleteSubQuote(element);
            return -1;
        }
        const int consumed = element->LoadAt(position, depth + 1);
        if (consumed == -1) {
            // The enclosing levels repeat this as the failure travels up, so one deep error shows
            // a box per level, innermost first.
            ShowParseError(source);
            return -1;
        }
        position += consumed;
    }
}

bool xmlQuote::ReadFromFile(const char* path) {
    m_FileBuffer.ReadFromFile(path);
    if (m_FileBuffer.GetLength() == 0) return false;
    if (Load(m_FileBuffer.GetText()) == -1) {
        comms::cCoreHooks::LogMessage("XML Load Error! XML: %s", path);
        return false;
    }
    return true;
}

// When memory is out the pair is silently dropped. Duplicate names are kept, but a lookup by name
// finds the first one.
void xmlQuote::AddAtribute(const char* name, const char* value) {
    CAttribute* attribute = new (std::nothrow) CAttribute(name, value);
    if (attribute != nullptr && m_Attributes.Add(attribute) < 0) delete attribute;
}

const CAttribute* xmlQuote::FindAttribute(const char* name) const {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < m_Attributes.NValues; ++i) {
        if (std::strcmp(m_Attributes[i]->GetName(), name) == 0) return m_Attributes[i];
    }
    return nullptr;
}

const char* xmlQuote::GetAttributeStr(int index) const {
    if (index < 0 || index >= m_Attributes.NValues) return nullptr;
    return m_Attributes[index]->GetString();
}

const char* xmlQuote::GetAttributeStr(const char* name) const {
    const CAttribute* attribute = FindAttribute(name);
    return attribute != nullptr ? attribute->GetString() : nullptr;
}

int xmlQuote::GetAttributeInt(int index) const { return ReadInt(GetAttributeStr(index)); }

int xmlQuote::GetAttributeInt(const char* name) const { return ReadInt(GetAttributeStr(name)); }
