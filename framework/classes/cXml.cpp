/*
 * Parses and prints a tree of XML elements and carries the text to and from files. Reading runs
 * from cXml_ReadTextFile to ReadFromText, which holds the document in Source while LoadAt builds
 * the children recursively; writing prints into Source with GetXMLSource and hands it to
 * cXml_WriteTextFile. Children live in pool blocks and attributes on the ordinary heap, and
 * ClearAll releases each the matching way. A failed parse leaves the children added so far in the
 * tree.
 */
#include "framework/classes/cXml.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/cPool.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace comms {

namespace {

// Appends with geometric growth: the string itself grows only to the exact size, which would
// make printing a large document quadratic.
void AppendGrowing(cStr* out, const char* text, int count) {
    if (count <= 0) return;
    // The extra byte is for the terminator. With capacity 64, length 60 and count 10, 71 bytes are
    // needed, so the string grows to 128.
    const int needed = out->Length() + count + 1;
    if (needed > out->m_Capacity) {
        const int doubled = out->m_Capacity * 2;
        if (!out->Resize(doubled > needed ? doubled : needed, true)) return;
    }
    out->Append(text, 0, count);
}

void AppendSpaces(cStr* out, int count) {
    static const char kSpaces[] = "                                ";
    constexpr int kChunk = sizeof(kSpaces) - 1;
    for (; count > 0; count -= kChunk) AppendGrowing(out, kSpaces, count < kChunk ? count : kChunk);
}

// Copies unescaped runs whole and puts an entity between them: "a<b" is appended as "a", "&lt" and
// "b". The entities have no semicolon, which is the form Unescape looks for.
void AppendEscaped(cStr* out, const cStr& text) {
    const char* p = text.ToCharPtr();
    const char* run = p;
    for (; *p != '\0'; ++p) {
        if (*p != '<' && *p != '>') continue;
        AppendGrowing(out, run, static_cast<int>(p - run));
        AppendGrowing(out, *p == '<' ? "&lt" : "&gt", 3);
        run = p + 1;
    }
    AppendGrowing(out, run, static_cast<int>(p - run));
}

void Unescape(cStr* text) {
    text->Replace("&lt", "<", 0, text->Length(), false);
    text->Replace("&gt", ">", 0, text->Length(), false);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

cXml::~cXml() {
    ClearAll();
}

cXml* cXml::New(const char* name) {
    void* block = cPool::Alloc(sizeof(cXml));
    if (block == nullptr) return nullptr;
    return new (block) cXml(name);
}

void cXml::Delete(cXml* element) {
    if (element == nullptr) return;
    // The destructor frees the whole subtree through ClearAll before the block returns to the
    // pool. The size must equal the one New allocated, so an element from the stack or plain new
    // must not come here.
    element->~cXml();
    cPool::Free(reinterpret_cast<unsigned char*>(element), sizeof(cXml));
}

cXml* cXml::GetSubQuote(int index) const {
    return index >= 0 && index < Children.Count() ? Children[index] : nullptr;
}

cXml* cXml::GetSubQuote(const char* name) const {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < Children.Count(); ++i) {
        if (Children[i] != nullptr && std::strcmp(Children[i]->GetQuoteName(), name) == 0) return Children[i];
    }
    return nullptr;
}

bool cXml::AddSubQuote(cXml* element) {
    if (element == nullptr) return false;
    if (Children.Add(element) < 0) {
        Delete(element);
        return false;
    }
    return true;
}

int cXml::AddSubQuote(const char* name, const char* text) {
    cXml* child = New(name);
    if (child == nullptr) return -1;
    child->Assign_string(text);
    // The result is the new count, so the added child's index is one less.
    return AddSubQuote(child) ? Children.Count() : -1;
}

int cXml::AddSubQuote(const char* name, int value) {
    return AddSubQuote(name, cStr::Format("%d", value).ToCharPtr());
}

void cXml::DelSubQuote(int index) {
    // A bad index yields null, which Delete ignores.
    Delete(RemoveSubQuote(index));
}

cXml* cXml::RemoveSubQuote(int index) {
    if (index < 0 || index >= Children.Count()) return nullptr;
    cXml* child = Children[index];
    // Later children move down by one, so a loop that removes while counting up must not advance
    // after a removal.
    Children.RemoveAt(index, 1);
    return child;
}

const char* cXml::GetAttributeStr(int index) const {
    return index >= 0 && index < Attributes.Count() ? Attributes[index]->Value.ToCharPtr() : nullptr;
}

const char* cXml::GetAttributeStr(const char* name) const {
    if (name == nullptr) return nullptr;
    for (int i = 0; i < Attributes.Count(); ++i) {
        if (std::strcmp(Attributes[i]->Name.ToCharPtr(), name) == 0) return Attributes[i]->Value.ToCharPtr();
    }
    return nullptr;
}

// Names are not checked for duplicates: a lookup by name finds the first, and a later one is
// reachable only by index.
int cXml::AddAtribute(const char* name, const char* value) {
    cXmlAttribute* attribute = new (std::nothrow) cXmlAttribute(name, value);
    if (attribute != nullptr && Attributes.Add(attribute) < 0) delete attribute;
    return Attributes.Count();
}

void cXml::ClearAll() {
    Name.Free();
    Text.Free();
    Source.Free();
    for (int i = 0; i < Children.Count(); ++i) Delete(Children[i]);
    Children.Free();
    for (int i = 0; i < Attributes.Count(); ++i) delete Attributes[i];
    Attributes.Free();
    KeepLeaves = false;
}

// An element without children prints on one line; one with children puts its text and each child
// on lines of their own. Element "a" with text "x" and child "b" holding "y" gives "<a>", " x", "
// <b>y</b>" and "</a>".
void cXml::GetXMLSource(cStr* out, int depth) const {
    const bool container = Children.Count() > 0;
    AppendSpaces(out, depth);
    AppendGrowing(out, "<", 1);
    AppendGrowing(out, Name.ToCharPtr(), Name.Length());
    AppendGrowing(out, ">", 1);
    if (container) AppendGrowing(out, "\n", 1);
    if (!Text.IsEmpty()) {
        if (container) AppendSpaces(out, depth + 1);
        AppendEscaped(out, Text);
        if (container) AppendGrowing(out, "\n", 1);
    }
    for (int i = 0; i < Children.Count(); ++i) {
        if (Children[i] != nullptr) Children[i]->GetXMLSource(out, depth + 1);
    }
    if (container) AppendSpaces(out, depth);
    AppendGrowing(out, "</", 2);
    AppendGrowing(out, Name.ToCharPtr(), Name.Length());
    AppendGrowing(out, ">\n", 2);
}

int cXml::Load(const char* text) {
    return LoadAt(text, 0);
}

// Returns the length consumed from the start of `text`, including anything skipped before the tag,
// so the caller can advance by it. For "<a>x</a>" the last ">" is at offset 7 and the result is 8.
int cXml::LoadAt(const char* text, int depth) {
    if (text == nullptr || text[0] == '\0') {
        if (!Text.IsEmpty()) Unescape(&Text);
        return 0;
    }
    if (depth > kMaxDepth) return -1;
    Name.Clear();
    const char* open = std::strchr(text, '<');
    if (open == nullptr || open[1] == '/') return -1;
    const char* close = std::strchr(open + 1, '>');
    if (close == nullptr) return -1;
    // Everything between the brackets becomes the name, spaces included; nothing is split off as
    // an attribute.
    Name.Copy(open + 1, 0, static_cast<int>(close - open - 1));

    const char* at = close + 1;
    for (;;) {
        const char* lt = std::strchr(at, '<');
        if (lt == nullptr) return -1;
        // The text is the last run of content that is not only blanks.
        const char* first = at;
        while (first < lt && IsBlank(*first)) ++first;
        // Each later non-blank run replaces the earlier one: "<a>x<b></b>y</a>" leaves "y" as the
        // text of "a".
        if (first < lt) {
            // The backward scan needs no lower bound, because the character at `first` is known
            // not to be blank.
            const char* last = lt - 1;
            while (IsBlank(*last)) --last;
            Text.Copy(first, 0, static_cast<int>(last - first + 1));
        }
        if (lt[1] == '/') {
            if (std::strncmp(lt + 2, Name.ToCharPtr(), Name.Length()) != 0) return -1;
            const char* end = std::strchr(lt + 2, '>');
            if (end == nullptr) return -1;
            // Entities are decoded only after the tags have been found, so an escaped "<" is never
            // taken for markup.
            if (!Text.IsEmpty()) Unescape(&Text);
            return static_cast<int>(end - text + 1);
        }
        cXml* child = New(nullptr);
        // The child is attached before it is parsed, so the tree owns it even if its parse fails.
        // When attaching fails, AddSubQuote has already freed it.
        if (child == nullptr || !AddSubQuote(child)) return -1;
        // The child starts at `at`, not at `lt`; it skips the text before its tag and counts it in
        // `used`. A "<" is known to follow, so the result is not the 0 of an empty text.
        const int used = child->LoadAt(at, depth + 1);
        if (used == -1) return -1;
        at += used;
    }
}

bool cXml::ReadFromText(const char* text, int size) {
    // A null pointer or a size of zero or less gives an empty Source, which is reported as
    // failure. Content after the first element is ignored, since only a result of -1 counts as a
    // parse error.
    Source.Copy(text, 0, text != nullptr && size > 0 ? size : 0);
    // A zero byte ends the document: what follows it is not text.
    const bool ok = !Source.IsEmpty() && Source.ToCharPtr()[0] != '\0' && Load(Source.ToCharPtr()) != -1;
    Source.Free();
    return ok;
}

bool cXml::ReadFromFile(const char* path) {
    cCoreHooks::LogMessage(" # Loading xml file \"%s\"...", path != nullptr ? path : "");
    cStr text;
    if (!cXml_ReadTextFile(path, &text)) return false;
    if (ReadFromText(text.ToCharPtr(), text.Length())) return true;
    cCoreHooks::LogMessage("Damaged or empty xml file \"%s\"", path);
    return false;
}

bool cXml::WriteToFile(const char* path) {
    cCoreHooks::LogMessage(" # Saving xml file \"%s\"...", path != nullptr ? path : "");
    // GetXMLSource appends, so Source has to be empty here; each user of the buffer frees it
    // afterwards.
    GetXMLSource(&Source, 0);
    const bool ok = cXml_WriteTextFile(path, Source.ToCharPtr(), Source.Length());
    Source.Free();
    return ok;
}

bool cXml_ReadTextFile(const char* path, cStr* text) {
    text->Clear();
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fseek(file, 0, SEEK_END) == 0;
        const long size = ok ? std::ftell(file) : -1;
        // The upper limit keeps the size plus its terminator within the int that the string's
        // Resize takes.
        ok = ok && size >= 0 && size < 0x7FFFFFF0L && std::fseek(file, 0, SEEK_SET) == 0;
        // An empty file is read successfully as empty text; ReadFromFile then reports it as
        // damaged or empty.
        if (ok && size > 0) {
            ok = text->Resize(static_cast<int>(size) + 1, false);
            ok = ok && std::fread(text->m_Str, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
            if (ok) {
                // fread fills the buffer directly, so the terminator and the length are set by
                // hand.
                text->m_Str[size] = '\0';
                text->m_Length = static_cast<int>(size);
            } else {
                text->Clear();
            }
        }
        std::fclose(file);
    }
    if (!ok) cCoreHooks::LogMessage("Can't load file \"%s\"", path != nullptr ? path : "");
    return ok;
}

bool cXml_WriteTextFile(const char* path, const char* data, int size) {
    if (path == nullptr || path[0] == '\0') {
        cCoreHooks::LogMessage("Can't save file \"%s\"", "");
        return false;
    }
    cStr temporary(path);
    temporary.Append(".tmp", 0, 4);
    // The temporary file sits beside the target so that the rename stays within one directory;
    // truncation drops any leftover from an earlier write.
    const int fd = ::open(temporary.ToCharPtr(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    bool ok = fd >= 0;
    // A write may accept only part of the data, so the loop continues from `done`; a result of
    // zero or less ends it as a failure.
    for (int done = 0; ok && done < size;) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        ok = n > 0;
        done += ok ? static_cast<int>(n) : 0;
    }
    if (fd >= 0) {
        // The calls stand before `&& ok` so that the descriptor is synced and closed even after a
        // failed write. The rename follows only when both succeed, so the old file is not replaced
        // by partial data.
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temporary.ToCharPtr(), path) == 0;
    if (!ok) {
        // Without a descriptor this call opened no temporary file, so there is nothing of its own
        // to remove.
        if (fd >= 0) std::remove(temporary.ToCharPtr());
        cCoreHooks::LogMessage("Can't save file \"%s\"", path);
    }
    return ok;
}

} // namespace comms
