/// `comms::cXml`: one element of the framework's XML tree (name, text, owned children), with
/// the printer and parser of the framework's XML text form. Texts escape "<" and ">" as "&lt"
/// and "&gt"; one space of indent per level; no declaration, attributes or comments.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"

#include <type_traits>

namespace comms {

/// A name/value pair kept beside an element in memory; never printed or parsed.
class cXmlAttribute {
public:
    cXmlAttribute(const char* name, const char* value) : Value(value), Name(name) {}

    cStr Value;
    cStr Name;
};

class cXml {
public:
    cXml() = default;
    explicit cXml(const char* name) { SetQuoteName(name); }
    ~cXml();
    cXml(const cXml&) = delete;
    cXml& operator=(const cXml&) = delete;

    /// A new empty element in a pool block, the form `AddSubQuote(cXml*)` takes; null when
    /// memory is out.
    static cXml* New(const char* name);
    /// Destroys an element made by `New`; null is ignored.
    static void Delete(cXml* element);

    const char* GetQuoteName() const { return Name.ToCharPtr(); }
    /// A null or empty name empties it.
    void SetQuoteName(const char* name) { Name = name != nullptr ? name : ""; }
    const char* Get_string() const { return Text.ToCharPtr(); }
    void Assign_string(const char* text) { Text = text != nullptr ? text : ""; }
    void Assign_string(const cStr& text) { Text = text; }
    void Assign_int(int value) { Text = cStr::Format("%d", value); }

    int GetNSubQuotes() const { return Children.Count(); }
    /// The child at the index; null outside 0 .. count - 1.
    cXml* GetSubQuote(int index) const;
    /// The first child with exactly this name, or null.
    cXml* GetSubQuote(const char* name) const;
    /// Appends an element made by `New`, which the parent owns from then on; false (the element
    /// freed) when memory is out.
    bool AddSubQuote(cXml* element);
    /// Appends a new child with that name and text; returns the new child count, or -1 when
    /// memory is out.
    int AddSubQuote(const char* name, const char* text);
    int AddSubQuote(const char* name, int value);
    /// Frees the child and closes the gap; nothing for a bad index.
    void DelSubQuote(int index);
    /// Takes the child out without freeing it (the caller releases it with `Delete`); null for a
    /// bad index.
    cXml* RemoveSubQuote(int index);

    int GetNAttribute() const { return Attributes.Count(); }
    const char* GetAttributeStr(int index) const;
    const char* GetAttributeStr(const char* name) const;
    /// Returns the new attribute count (unchanged when memory is out).
    int AddAtribute(const char* name, const char* value);

    /// Empties name, text and source, frees all children and attributes, clears keep-leaves.
    void ClearAll();

    /// Appends the text form of the element at that depth.
    void GetXMLSource(cStr* out, int depth) const;
    /// Parses the first element of the text into this one (new children are appended); returns
    /// the characters consumed, 0 for an empty text, -1 when the text does not parse.
    int Load(const char* text);

    /// Logs the read, loads the file (warning "Can't load file" when missing) and parses it.
    bool ReadFromFile(const char* path);
    /// Logs the write and prints the document into the file through a temporary file; false,
    /// with the old file kept and a warning logged, when it cannot be written.
    bool WriteToFile(const char* path);
    /// Parses `size` bytes; false for an empty or unparsable text.
    bool ReadFromText(const char* text, int size);

    template <class File, class = std::enable_if_t<std::is_class_v<File>>>
    bool ReadFromFile(const File& file) {
        const int pos = file.Pos < 0 ? 0 : file.Pos;
        const int size = file.Count > pos ? file.Count - pos : 0;
        return ReadFromText(size > 0 ? reinterpret_cast<const char*>(file.Data) + pos : nullptr, size);
    }
    template <class File, class = std::enable_if_t<std::is_class_v<File>>>
    bool WriteToFile(File* file) {
        file->Clear();
        GetXMLSource(&Source, 0);
        const bool ok = Source.Length() == 0 || file->WriteBytes(Source.ToCharPtr(), Source.Length());
        Source.Free();
        return ok;
    }

    /// Deepest nesting the parser accepts; deeper texts fail instead of exhausting the stack.
    static constexpr int kMaxDepth = 256;

    cStr Name;
    cList<cXml*> Children;
    cStr Text;
    /// Work buffer holding a whole document while it is read or written.
    cStr Source;
    cList<cXmlAttribute*> Attributes;
    /// Set on the element of a list: the short form keeps the leaves directly below it.
    bool KeepLeaves = false;

private:
    int LoadAt(const char* text, int depth);
};

/// Reads a whole file into `text`; false, with "Can't load file" logged, when it cannot be read.
bool cXml_ReadTextFile(const char* path, cStr* text);
/// Writes the bytes through a temporary file beside the target, renamed over it only when
/// complete; false, with "Can't save file" logged and the old file kept, on any failure.
bool cXml_WriteTextFile(const char* path, const char* data, int size);

} // namespace comms
