/*
 * Edits paths held in `_str`, lists folders into arrays of `_str`, and inspects reflected objects.
 * Path edits are made on a copy and assigned back. The listers take names from `cIO`, sort them
 * and append new `_str` objects through `AppendEntry`; the recursive one carries a single
 * `WalkedFolders` through its whole descent. The class checks compare the first machine word of
 * two objects.
 */
#include "framework/platform/FileLists.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/RealFolders.h"
#include "framework/platform/cIO.h"

#include <cstring>
#include <new>

namespace {

constexpr int kBigExtSize = 260;

int ComparePaths(const comms::cStr* a, const comms::cStr* b) { return comms::cStr::ComparePath(a, b); }

// Whether the entry ends with the mask's suffix (the mask without its first character).
bool MatchesMask(const comms::cStr& entry, const char* mask) {
    if (std::strcmp(mask, "*.*") == 0) return true;
    // Mask "*.tga" leaves ".tga", which "Rock.TGA" ends with. An empty mask gives an empty suffix,
    // and that matches every entry.
    const char* suffix = mask[0] != '\0' ? mask + 1 : mask;
    const int length = static_cast<int>(std::strlen(suffix));
    // Without this test the pointer below would start before the text.
    if (entry.Length() < length) return false;
    return comms::cStr::CompareNoCase(entry.ToCharPtr() + entry.Length() - length, suffix) == 0;
}

void AppendEntry(ClassArray<_str>& list, const comms::cStr& text) {
    // The list takes the new object over. When memory runs out, the entry is left out and the
    // listing goes on.
    _str* entry = new (std::nothrow) _str(text.ToCharPtr());
    if (entry == nullptr) return;
    list.Add(entry);
}

// Runs `change` on a framework-string copy of the member's text and assigns the result back.
template <class Change>
void Trim(_str& path, Change change) {
    comms::cStr text(path.GetText());
    change(text);
    path.Assign(text.ToCharPtr());
}

// Each real folder is walked once: a link back up the tree would otherwise list the same files
// again at every depth until the path grows too long.
void AppendFilesBelow(const char* folder, const char* mask, ClassArray<_str>& list, comms::WalkedFolders& walked) {
    if (!walked.FirstVisit(folder)) return;
    CreateSortedFileList(folder, mask, list, false);
    ClassArray<_str> subfolders;
    CreateSortedFoldersList(folder, subfolders);
    for (int i = 0; i < subfolders.NValues; ++i) {
        if (subfolders[i] != nullptr) AppendFilesBelow(subfolders[i]->GetText(), mask, list, walked);
    }
}

} // namespace

void ConvToFileName(_str& path) {
    // Both buffers have the full size `_splitpath` may write, so they must not be made smaller
    // than that limit. "/maps/a/rock.tga" becomes "rock.tga".
    char name[kSplitPathBufferSize], extension[kSplitPathBufferSize];
    _splitpath(path.GetText(), nullptr, nullptr, name, extension);
    comms::cStr text(name);
    text.AppendFormat("%s", extension);
    path.Assign(text.ToCharPtr());
}

void CutOffExt(_str& path) {
    Trim(path, [](comms::cStr& text) { text.RemoveFileExtension(); });
}

void ConvertPathToFullForm(_str& path) {
    Trim(path, [](comms::cStr& text) { text = comms::cIO::EnsureAbsolutePath(text.ToCharPtr()); });
}

void ConvertPathToRelativeForm(_str& path) {
    Trim(path, [](comms::cStr& text) { text.RemoveFileAbsPath(comms::cIO::GetDefaultSourceFolder().ToCharPtr()); });
}

void ConvToRelative(_str&) {}

char* GetBigExt(const char* path) {
    static char buffer[kBigExtSize];
    char extension[kSplitPathBufferSize];
    _splitpath(path != nullptr ? path : "", nullptr, nullptr, nullptr, extension);
    // `strncpy` writes no terminator when the extension has 259 characters or more, hence the
    // explicit zero after it.
    std::strncpy(buffer, extension, kBigExtSize - 1);
    buffer[kBigExtSize - 1] = '\0';
    for (char* c = buffer; *c; ++c) {
        if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
    }
    return buffer;
}

void CreateSortedFileList(const char* folder, const char* mask, ClassArray<_str>& list, bool) {
    comms::cList<comms::cStr> found;
    comms::cIO::SearchFiles(folder, &found);
    found.Sort(ComparePaths);
    const char* pattern = mask != nullptr ? mask : "*.*";
    for (int i = 0; i < found.Count(); ++i) {
        if (MatchesMask(found[i], pattern)) AppendEntry(list, found[i]);
    }
}

void CreateSortedFoldersList(const char* folder, ClassArray<_str>& list) {
    comms::cList<comms::cStr> found;
    comms::cIO::SearchFolders(folder, &found);
    found.Sort(ComparePaths);
    for (int i = 0; i < found.Count(); ++i) AppendEntry(list, found[i]);
}

void CreateRecurrentSortedFileList(const char* folder, const char* mask, ClassArray<_str>& list) {
    // A new record for each call, so that listing the same folder again starts afresh.
    comms::WalkedFolders walked;
    AppendFilesBelow(folder, mask, list, walked);
}

// A sort passes the addresses of two array slots, each holding a pointer to `_str`, hence the
// double indirection. A null slot compares as an empty text.
int fl_compare(const void* a, const void* b) {
    const _str* first = *static_cast<_str* const*>(a);
    const _str* second = *static_cast<_str* const*>(b);
    return comms::cStr::CompareNoCase(first != nullptr ? first->GetText() : "",
                                      second != nullptr ? second->GetText() : "");
}

int GetClassHash(BaseClass* object) {
    if (object == nullptr) return 0;
    xmlQuote element;
    object->Save(element, object);
    DString text;
    element.GetXMLSource(&text, 0);
    unsigned int hash = 0;
    const char* c = text.GetText();
    // The text "ab" gives 1 * 97 + 2 * 98 = 293. The cast through `signed char` makes bytes above
    // 127 count as negative on every platform, and the unsigned sum wraps on overflow where a
    // signed one would be undefined.
    for (unsigned int k = 1; *c; ++c, ++k) hash += k * static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*c)));
    return static_cast<int>(hash);
}

namespace {

// The first word of a polymorphic object names its class. Only that word is read, so a stale
// pointer into released memory answers false instead of being followed further.
bool SameClassWord(const void* a, const void* b) {
    const void* first;
    const void* second;
    std::memcpy(&first, a, sizeof first);
    std::memcpy(&second, b, sizeof second);
    return first == second;
}

} // namespace

bool chkstr(void* object) {
    if (object == nullptr) return false;
    // A sample object, built once, supplies the class word to compare with. The cast takes the
    // address of its `BaseClass` part, so `object` has to point at that part too.
    static _str fresh;
    return SameClassWord(object, static_cast<BaseClass*>(&fresh));
}

bool CheckValidBC(BaseClass* object, void* data) {
    if (object == nullptr) return false;
    // Only for these objects is `data` looked at; for others even a null `data` gives true.
    if (object->CheckDirectCasting() || std::strcmp(object->GetClassName(), "_str") == 0) {
        if (data == nullptr) return false;
        return SameClassWord(data, object);
    }
    return true;
}
