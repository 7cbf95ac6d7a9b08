/*
 * Keeps a zero-terminated text in an inline buffer or a pooled block and does the editing,
 * comparing and formatting on it. Edits that may lengthen the text get their room through Reserve
 * or Resize before writing, so a failed allocation leaves the old text in place. Append goes
 * through Insert, and Trim through Copy; both of these use Holds to notice a source inside the
 * string's own text. m_Str, m_Length and m_Capacity must change together, because Free hands the
 * capacity back to the pool with the block.
 */
#include "framework/core/cStr.h"

#include "framework/core/cPool.h"

#include <cstdio>
#include <cstring>
#include <functional>

namespace comms {

namespace {
constexpr int kBlockGranularity = 32;
constexpr int kFormatBuffer = 10000;

int TextLength(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Works on signed values, so bytes from 128 up arrive negative and pass through unchanged.
inline int Fold(signed char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Shared walk of the comparisons: `map` turns a byte (taken as signed) into the value compared.
template <class Map>
int CompareMapped(const char* a, const char* b, int n, Map map) {
    // A negative n leaves the terminator as the only stop. A text that ends first compares as 0
    // against the other's next byte: "ab" is below "abc", but above "ab" followed by a byte of 128
    // or more, which counts as negative.
    for (int i = 0; n < 0 || i < n; ++i) {
        int ca = map(static_cast<signed char>(a[i]));
        int cb = map(static_cast<signed char>(b[i]));
        if (ca != cb) return ca > cb ? 1 : -1;
        if (ca == 0) return 0;
    }
    return 0;
}

int Same(signed char c) { return c; }
} // namespace

// The constexpr constructor makes this constant-initialised, so it is ready before dynamic
// initialisers in other source files run.
const cStr cStr::Empty;

// 32-126 and 128-255 except 152.
const unsigned char cStr::s_PrintableChars[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 16
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 32
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 48
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 64
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 80
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 96
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,  // 112
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 128
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1,  // 144
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 160
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 176
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 192
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 208
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 224
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 240
};

bool cStr::Holds(const char* p) const {
    // std::less_equal gives a total order even for pointers into unrelated objects, where the
    // built-in operator does not. The terminator's address counts as inside.
    std::less_equal<const char*> le;
    return le(m_Str, p) && le(p, m_Str + m_Length);
}

void cStr::Free() {
    if (!IsInline()) cPool::Free(reinterpret_cast<unsigned char*>(m_Str), m_Capacity);
    m_Str = m_Inline;
    m_Capacity = kInlineSize;
    m_Length = 0;
    m_Inline[0] = '\0';
}

bool cStr::Resize(int size, bool keep) {
    // Raising the size to the text plus its terminator keeps the memcpy below within the new
    // block, even when the caller asks for less.
    if (keep && size < m_Length + 1) size = m_Length + 1;
    // Sizes 1 to 32 give 32 and size 33 gives 64. There is no further headroom, so a text growing
    // one character at a time changes blocks about every 32 characters.
    int capacity = (size + kBlockGranularity - 1) / kBlockGranularity * kBlockGranularity;
    char* block = reinterpret_cast<char*>(cPool::Alloc(capacity));
    if (block == nullptr) return false;
    if (keep) {
        std::memcpy(block, m_Str, m_Length + 1);
    } else {
        block[0] = '\0';
        m_Length = 0;
    }
    // The old block goes back only after the new one exists and the text is copied; releasing it
    // earlier would lose the text on failure.
    if (!IsInline()) cPool::Free(reinterpret_cast<unsigned char*>(m_Str), m_Capacity);
    m_Str = block;
    m_Capacity = capacity;
    return true;
}

// Room for `bytes` bytes with the text kept; false when the pool had no block.
bool cStr::Reserve(int bytes) { return bytes <= m_Capacity || Resize(bytes, true); }

void cStr::SetLength(int length, char fill) {
    if (length <= 0) {
        Free();
        return;
    }
    if (!Reserve(length + 1)) return;
    std::memset(m_Str, fill, length);
    m_Str[length] = '\0';
    m_Length = length;
}

void cStr::Copy(const char* source, int start, int count) {
    if (source == nullptr) {
        Clear();
        return;
    }
    if (Holds(source)) {
        // Cutting the string to a part of itself: front to back never overwrites unread bytes.
        for (int i = 0; i < count; ++i) m_Str[i] = source[start + i];
    } else {
        // The old text need not survive, so nothing is copied across. This is only possible
        // because the source is known to lie outside the buffer that Resize releases.
        if (count + 1 > m_Capacity && !Resize(count + 1, false)) return;
        std::memcpy(m_Str, source + start, count);
    }
    m_Str[count] = '\0';
    m_Length = count;
}

void cStr::Copy(const char* text) { Copy(text, 0, TextLength(text)); }

void cStr::Append(const char* source, int start, int count) {
    Insert(m_Length, source, start, count);
}

void cStr::Append(const cStr& other, int start, int count) {
    Insert(m_Length, other.m_Str, start, count);
}

void cStr::Append(char c, int count) { Insert(m_Length, c, count); }

void cStr::Insert(int position, const char* source, int start, int count) {
    if (source == nullptr || count <= 0) return;
    if (Holds(source)) {
        // Growing or moving the text would change the source under our feet.
        cStr copy;
        copy.Copy(source, start, count);
        // A copy that found no block stays empty, so the length test turns that failure into no
        // change. The nested call sees a source outside this string and goes no deeper.
        if (copy.m_Length == count) Insert(position, copy.m_Str, 0, count);
        return;
    }
    if (!Reserve(m_Length + count + 1)) return;
    // The extra byte carries the terminator along. Inserting "cd" at 2 in "abef" moves "ef" and
    // its zero to index 4, leaving the gap at 2 and 3.
    std::memmove(m_Str + position + count, m_Str + position, m_Length - position + 1);
    std::memcpy(m_Str + position, source + start, count);
    m_Length += count;
}

void cStr::Insert(int position, const cStr& other, int start, int count) {
    Insert(position, other.m_Str, start, count);
}

void cStr::Insert(int position, char c, int count) {
    if (count <= 0 || !Reserve(m_Length + count + 1)) return;
    std::memmove(m_Str + position + count, m_Str + position, m_Length - position + 1);
    std::memset(m_Str + position, c, count);
    m_Length += count;
}

void cStr::Replace(char from, char to, int start, int count) {
    for (int i = start; i < start + count; ++i) {
        if (m_Str[i] == from) m_Str[i] = to;
    }
}

void cStr::ReplaceAny(const char* set, char to, int start, int count) {
    if (set == nullptr || set[0] == '\0') return;
    for (int i = start; i < start + count; ++i) {
        // strchr also finds the set's own terminator, so a zero byte in the range has to be
        // excluded separately.
        if (std::strchr(set, m_Str[i]) != nullptr && m_Str[i] != '\0') m_Str[i] = to;
    }
}

int cStr::Replace(const char* from, const char* to, int start, int count, bool noCase) {
    int f = TextLength(from);
    int t = TextLength(to);
    if (f == 0 || count <= 0) return 0;
    const int last = start + count - 1;
    auto matches = [&](const char* at) {
        return (noCase ? CompareNoCase(at, from, f) : Compare(at, from, f)) == 0;
    };

    cStr old(*this);
    if (old.m_Length != m_Length) return 0;  // no room for the copy: leave the text as it is
    int occurrences = 0;
    // This pass must step exactly as the rebuilding pass does, since its count sizes the buffer.
    // Skipping f characters after a match keeps matches from overlapping: "aaa" holds "aa" once.
    for (int p = start; p <= last;) {
        if (matches(m_Str + p)) {
            ++occurrences;
            p += f;
        } else {
            ++p;
        }
    }
    if (occurrences == 0) return 0;

    const int growth = occurrences * (t - f);
    // Replacing "X" by "YZ" in "aXbXc" gives a growth of 2, so 8 bytes are needed with the
    // terminator. Resize may drop the text here because `old` still holds it; if it fails, the
    // text is untouched.
    if (m_Length + growth + 1 > m_Capacity && !Resize(m_Length + growth + 1, false)) return 0;
    // The text is rebuilt from the copy, the part before the range included.
    std::memcpy(m_Str, old.m_Str, start);
    int replaced = 0;
    int p = start;
    int w = start;
    while (p <= last) {
        if (matches(old.m_Str + p)) {
            if (t > 0) std::memcpy(m_Str + w, to, t);
            p += f;
            w += t;
            ++replaced;
        } else {
            m_Str[w++] = old.m_Str[p++];
        }
    }
    // From where the copy pass stopped, so that an occurrence reaching past the range is not
    // copied a second time.
    std::memcpy(m_Str + w, old.m_Str + p, old.m_Length - p + 1);
    // w counts what was written and old.m_Length - p the tail just copied: in the example above, 7
    // + 5 - 5 = 7.
    m_Length = w + old.m_Length - p;
    return replaced;
}

void cStr::Trim(const char* set) {
    if (set == nullptr || set[0] == '\0') return;
    int first = 0;
    while (first < m_Length && std::strchr(set, m_Str[first]) != nullptr) ++first;
    int end = m_Length;
    while (end > first && std::strchr(set, m_Str[end - 1]) != nullptr) --end;
    // The source is this string's own buffer, so Copy shifts it in place without allocating. "  ab
    // " trimmed of blanks gives first = 2 and end = 4; a text made only of set characters gives a
    // count of 0.
    Copy(m_Str, first, end - first);
}

void cStr::EnsurePrintable() {
    int w = 0;
    for (int i = 0; i < m_Length; ++i) {
        // The cast keeps bytes from 128 up from becoming negative indexes where char is signed. w
        // never passes i, so no unread byte is overwritten.
        if (s_PrintableChars[static_cast<unsigned char>(m_Str[i])]) m_Str[w++] = m_Str[i];
    }
    m_Str[w] = '\0';
    m_Length = w;
}

void cStr::AppendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Formatting finishes in a separate string before this one changes, so an argument may point
    // into this text.
    cStr text = Formatv(format, arguments);
    va_end(arguments);
    Append(text.m_Str, 0, text.m_Length);
}

int cStr::Compare(const char* a, const char* b) { return CompareMapped(a, b, -1, Same); }

int cStr::Compare(const char* a, const char* b, int n) { return CompareMapped(a, b, n, Same); }

int cStr::CompareNoCase(const char* a, const char* b) { return CompareMapped(a, b, -1, Fold); }

int cStr::CompareNoCase(const char* a, const char* b, int n) {
    return CompareMapped(a, b, n, Fold);
}

// Compares up to the first zero byte; m_Length is not consulted.
bool cStr::Equals(const cStr* a, const cStr* b) { return Compare(a->m_Str, b->m_Str) == 0; }

bool cStr::EqualsNoCase(const cStr* a, const cStr* b) {
    return CompareNoCase(a->m_Str, b->m_Str) == 0;
}

cStr cStr::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    cStr text = Formatv(format, arguments);
    va_end(arguments);
    return text;
}

cStr cStr::Formatv(const char* format, va_list arguments) {
    char buffer[kFormatBuffer];
    // The size passed is 9999 with the terminator included, which leaves 9998 characters. Longer
    // output is cut and still returns a positive count, so only a real formatting error yields the
    // empty text.
    int written = std::vsnprintf(buffer, kFormatBuffer - 1, format, arguments);
    if (written < 0) buffer[0] = '\0';
    return cStr(buffer);
}

} // namespace comms
