// Path operations of comms::cStr: they read '/' and '\' alike and write '\'.
#include "framework/core/cStr.h"

#include <cstring>

namespace comms {

namespace {

inline bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Folds ASCII case and turns '/' into '\' so that ComparePath treats such spellings as equal. The
// signed argument makes bytes from 0x80 up negative, so they order before the terminator and all
// ASCII characters.
inline int MapPathChar(signed char c) {
    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    if (c == '/') return '\\';
    return c;
}

bool HasSeparator(const char* text) {
    for (; *text; ++text) {
        if (IsSeparator(*text)) return true;
    }
    return false;
}

// Start of the file name: the final character never counts as a separator.
int NameStart(const cStr& s) {
    // The scan first tests the character before the last one, so "a\b\" gives 2 and the name "b\".
    // An empty string starts at -1, which is returned as 0.
    int i = s.m_Length - 1;
    while (i > 0 && !IsSeparator(s.m_Str[i - 1])) --i;
    return i < 0 ? 0 : i;
}

// Length of the folder part, its last separator included.
int FolderEnd(const cStr& s) {
    int n = s.m_Length;
    if (n > 0 && IsSeparator(s.m_Str[n - 1])) return n;
    while (n > 0 && !IsSeparator(s.m_Str[n - 1])) --n;
    return n;
}

// Index of the last '.' that no separator follows, or -1.
int ExtensionDot(const cStr& s) {
    for (int i = s.m_Length - 1; i >= 0; --i) {
        // A separator met first means that any dot further left belongs to a folder: "a.b\c" has
        // no extension.
        if (IsSeparator(s.m_Str[i])) return -1;
        if (s.m_Str[i] == '.') return i;
    }
    return -1;
}

int LastSeparator(const cStr& s) {
    for (int i = s.m_Length - 1; i >= 0; --i) {
        if (IsSeparator(s.m_Str[i])) return i;
    }
    return -1;
}

cStr Part(const cStr& s, int start, int count) {
    cStr part;
    part.Copy(s.m_Str, start, count);
    return part;
}

// One component of a path between separators.
struct Component {
    // Points into the scanned path and is not terminated at `length`, so it holds only while that
    // buffer is unchanged.
    const char* start = nullptr;
    int length = 0;

    bool SameNoCase(const Component& other) const {
        // The length test keeps "ab" from matching the start of "abc".
        return length == other.length && cStr::CompareNoCase(start, other.start, length) == 0;
    }
};

// Steps `p` to the next non-empty component; false at the end of the path.
bool NextComponent(const char*& p, Component& component) {
    while (IsSeparator(*p)) ++p;
    // Runs of separators are skipped as one, and a trailing separator yields no empty component.
    if (*p == '\0') return false;
    component.start = p;
    while (*p && !IsSeparator(*p)) ++p;
    component.length = static_cast<int>(p - component.start);
    return true;
}

} // namespace

cStr cStr::GetFilePath() const { return Part(*this, 0, FolderEnd(*this)); }

cStr cStr::GetFileName() const {
    int start = NameStart(*this);
    return Part(*this, start, m_Length - start);
}

cStr cStr::GetFileBase() const {
    int start = NameStart(*this);
    // The base ends at the first dot, while the extension starts after the last: "a.tar.gz" gives
    // "a" and "gz".
    int end = start;
    while (end < m_Length && m_Str[end] != '.') ++end;
    return Part(*this, start, end - start);
}

cStr cStr::GetFileExtension() const {
    int dot = ExtensionDot(*this);
    if (dot < 0) return Empty;
    return Part(*this, dot + 1, m_Length - dot - 1);
}

void cStr::RemoveFileName() {
    // A path ending in a separator loses only that separator: "a\b\" becomes "a\b", and a second
    // call leaves "a".
    if (m_Length > 0 && IsSeparator(m_Str[m_Length - 1])) {
        Copy(m_Str, 0, m_Length - 1);
        return;
    }
    int separator = LastSeparator(*this);
    Copy(m_Str, 0, separator < 0 ? 0 : separator);
}

void cStr::RemoveFileExtension() {
    int dot = ExtensionDot(*this);
    // The source is the string's own buffer, as in the other Remove methods, so Copy has to accept
    // overlapping ranges.
    if (dot >= 0) Copy(m_Str, 0, dot);
}

void cStr::RemoveFilePath() {
    int separator = LastSeparator(*this);
    if (separator >= 0) Copy(m_Str, separator + 1, m_Length - separator - 1);
}

void cStr::SetFileExtension(const char* extension) {
    RemoveFileExtension();
    // The dot is added only when missing, so "png" and ".png" both turn "a.txt" into "a.png".
    if (extension == nullptr || extension[0] != '.') Append('.', 1);
    Append(extension, 0, extension ? static_cast<int>(std::strlen(extension)) : 0);
}

void cStr::SetFileDefaultExtension(const char* extension) {
    if (ExtensionDot(*this) >= 0) return;
    if (extension == nullptr || extension[0] != '.') Append('.', 1);
    Append(extension, 0, extension ? static_cast<int>(std::strlen(extension)) : 0);
}

void cStr::SetFilePath(const char* folder) {
    cStr path(folder);
    // The join happens in a separate string because the file name is still read from the old
    // value.
    path.AppendPath(GetFileName().m_Str);
    *this = path;
}

void cStr::SetFileDefaultPath(const char* folder) {
    // One separator anywhere counts as a folder, so the relative "sub\f.txt" is left alone too.
    if (FolderEnd(*this) > 0) return;
    cStr path(folder);
    path.AppendPath(m_Str);
    *this = path;
}

void cStr::AppendPath(const char* component) {
    if (component == nullptr || component[0] == '\0') return;
    int length = static_cast<int>(std::strlen(component));
    // If the room can't be reserved, the path is left without even the joining separator.
    if (!Reserve(m_Length + length + 2)) return;
    if (m_Length > 0 && !IsSeparator(m_Str[m_Length - 1])) Append('\\', 1);
    // One leading separator is dropped because the join supplies its own. Replace then starts at
    // `start`, so earlier slashes survive: "a/b" with "/c/d" gives "a/b\c\d".
    int skip = IsSeparator(component[0]) ? 1 : 0;
    int start = m_Length;
    Append(component, skip, length - skip);
    Replace('/', '\\', start, m_Length - start);
}

void cStr::EnsureTrailingBackslash() {
    // An empty path stays empty, since a lone '\' would name the root.
    if (m_Length > 0 && !IsSeparator(m_Str[m_Length - 1])) Append('\\', 1);
}

void cStr::SlashesToBackSlashes() { Replace('/', '\\', 0, m_Length); }

void cStr::BackSlashesToSlashes() { Replace('\\', '/', 0, m_Length); }

void cStr::RemoveFileAbsPath(const char* base) {
    if (base == nullptr) base = "";
    int baseLength = static_cast<int>(std::strlen(base));
    if (CompareNoCase(m_Str, base, baseLength) == 0) {
        int cut = baseLength;
        if (cut < m_Length && IsSeparator(m_Str[cut])) ++cut;
        Copy(m_Str, cut, m_Length - cut);
        return;
    }

    const char* pathAt = m_Str;
    const char* baseAt = base;
    Component inPath, inBase;
    bool morePath = NextComponent(pathAt, inPath);
    bool moreBase = NextComponent(baseAt, inBase);
    if (!morePath || !moreBase || !inPath.SameNoCase(inBase)) return;  // no common root
    do {
        morePath = NextComponent(pathAt, inPath);
        moreBase = NextComponent(baseAt, inBase);
    } while (morePath && moreBase && inPath.SameNoCase(inBase));

    // Built apart from *this because inPath and pathAt point into m_Str until the last component
    // is appended.
    cStr relative;
    // Each base component left over costs one step up. From base "C:\a\c\d", the path
    // "C:\a\b\f.txt" shares "C:" and "a", so it becomes "..\..\b\f.txt".
    for (; moreBase; moreBase = NextComponent(baseAt, inBase)) relative.AppendPath("..");
    for (; morePath; morePath = NextComponent(pathAt, inPath)) {
        cStr component;
        component.Copy(inPath.start, 0, inPath.length);
        relative.AppendPath(component.m_Str);
    }
    *this = relative;
}

int cStr::ComparePath(const char* a, const char* b) { return ComparePath(a, b, -1); }

int cStr::ComparePath(const char* a, const char* b, int n) {
    // A negative n sets no limit, and n = 0 makes any two paths equal.
    for (int i = 0; n < 0 || i < n; ++i) {
        int ca = MapPathChar(static_cast<signed char>(a[i]));
        int cb = MapPathChar(static_cast<signed char>(b[i]));
        if (ca == cb) {
            // Both paths ended together; this also ends the loop when there is no limit.
            if (ca == 0) return 0;
            continue;
        }
        // Where the paths part, the one that goes on into a folder orders first.
        bool aDeeper = HasSeparator(a + i);
        bool bDeeper = HasSeparator(b + i);
        // "z\a" orders before "b" although 'z' is greater, because only the first still has a
        // separator ahead. The characters decide when both or neither have one.
        if (aDeeper != bDeeper) return aDeeper ? -1 : 1;
        return ca > cb ? 1 : -1;
    }
    return 0;
}

int cStr::ComparePath(const cStr* a, const cStr* b) { return ComparePath(a->m_Str, b->m_Str); }

bool cStr::EqualsPath(const cStr* a, const cStr* b) { return ComparePath(a, b) == 0; }

} // namespace comms
