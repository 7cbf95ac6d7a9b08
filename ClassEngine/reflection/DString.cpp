/*
 * Keeps a growable, zero-terminated text in one pool buffer and edits it in place. Growth goes
 * through Allocate and appending through AddRange, which both keep m_Length below m_Capacity and
 * the terminator at m_Length. Arguments may point into the string's own buffer, so the editing
 * methods check for that before they move or release it. The extraction methods consume the text
 * from the front, one word or line per call. Files are read whole, and written to a side file that
 * is then renamed over the target.
 */
#include "ClassEngine/reflection/DString.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/TotalPool.h"
#include "framework/core/CoreHooks.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFormatBytes = 4096;
// A short text assigned over a longer one than this gets a fresh, small buffer.
constexpr int kKeepBufferLength = 256;
constexpr char kWordDelimiters[] = " ,;:\t\n\r";
constexpr char kWord2Delimiters[] = " ,;:\t\n";

// Buffer size for a request of n bytes: the pool classes up to 128 (a request of exactly a class
// size takes the next one), then multiples of 16, and beyond 512 half again plus 128 as slack.
// 0 when the size does not fit in an int.
int BufferSizeFor(long long n) {
    // A request of 7 bytes gets 8 and one of 8 gets 16. Past the classes, 200 gives 208, while 600
    // rounds to 608 and then grows to 608 + 304 + 128 = 1040.
    for (int size = 8; size <= 128; size *= 2) {
        if (n < size) return size;
    }
    long long bytes = (n + 15) & ~15LL;
    if (bytes > 512) bytes = (bytes + bytes / 2 + 128) & ~15LL;
    return bytes > INT_MAX ? 0 : static_cast<int>(bytes);
}

// strchr also finds the terminator of the delimiter list, so without the first test a zero byte
// inside the text would count as a delimiter.
bool IsDelimiter(char c, const char* delimiters) { return c != 0 && std::strchr(delimiters, c) != nullptr; }

bool PointsInto(const char* text, const char* buffer, int capacity) {
    return buffer != nullptr && text >= buffer && text < buffer + capacity;
}

} // namespace

void DString::Free() {
    // The pool needs the block's size back, so m_Capacity must still be the allocated size here.
    if (m_Text != nullptr && _POOL != nullptr) _POOL->Free(m_Text, m_Capacity);
    m_Text = nullptr;
    m_Length = 0;
    m_Capacity = 0;
}

bool DString::Allocate(int n) {
    if (m_Capacity >= n) return true;
    const int size = BufferSizeFor(n);
    TotalPool* pool = EnsurePOOL();
    if (size == 0 || pool == nullptr) return false;
    unsigned char* moved = pool->Realloc(m_Text, m_Capacity, size);
    if (moved == nullptr) return false;
    m_Text = reinterpret_cast<char*>(moved);
    // A first buffer arrives with unset bytes; this makes it an empty text. For a grown buffer it
    // rewrites the terminator already there.
    m_Text[m_Length] = 0;
    m_Capacity = size;
    return true;
}

void DString::Assign(const char* text) {
    if (text == nullptr) return;
    if (text[0] == 0) {
        Free();
        return;
    }
    const int length = static_cast<int>(std::strlen(text));
    if (PointsInto(text, m_Text, m_Capacity)) {
        // A piece of our own text: it already fits where it is.
        std::memmove(m_Text, text, length + 1);
        m_Length = length;
        return;
    }
    if (m_Length > kKeepBufferLength) Free();
    // When memory is out the old text stays, unless it was over 256 characters and has just been
    // freed.
    if (!Allocate(length + 1)) return;
    std::memcpy(m_Text, text, length + 1);
    m_Length = length;
}

void DString::Assign(const int& value) {
    // The longest value, -2147483648, takes 11 characters and the terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    Assign(digits);
}

void DString::Assign(const DString& other) {
    if (other.m_Text != nullptr) {
        Assign(other.m_Text);
    } else {
        Clear();
    }
}

void DString::Limit(int n) {
    if (m_Text == nullptr || n >= m_Length) return;
    // The buffer is kept even at length 0, so GetBuffer() stays non-null, unlike after Clear().
    m_Length = n < 0 ? 0 : n;
    m_Text[m_Length] = 0;
}

void DString::AddRange(const char* text, int count) {
    if (count < 0) return;
    // The text may be part of this string, whose buffer can move while it grows.
    const bool own = PointsInto(text, m_Text, m_Capacity);
    // The position is kept as an offset because Allocate may move the buffer and leave the pointer
    // dangling.
    const long long offset = own ? text - m_Text : 0;
    if (static_cast<long long>(m_Length) + count + 1 > INT_MAX || !Allocate(m_Length + count + 1)) return;
    if (own) text = m_Text + offset;
    std::memmove(m_Text + m_Length, text, count);
    m_Length += count;
    // The source range need not end in a zero, and appending own text overwrites the old
    // terminator, so a new one is written.
    m_Text[m_Length] = 0;
}

void DString::Add(const char* text) {
    if (text != nullptr) AddRange(text, static_cast<int>(std::strlen(text)));
}

void DString::Add(char c) {
    if (c != 0) AddRange(&c, 1);
}

void DString::Add(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    Add(digits);
}

void DString::Add(const DString& other) {
    if (other.m_Text != nullptr) AddRange(other.m_Text, other.m_Length);
}

void DString::print(const char* format, ...) {
    // The result is complete in this separate buffer before the string grows, so an argument may
    // be this string's own text.
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Add(text);
}

void DString::Replace0(const char* find, const char* with) {
    if (m_Text == nullptr || find == nullptr || find[0] == 0) return;
    // Work on private copies when the arguments are pieces of this very text.
    DString findCopy, withCopy;
    if (PointsInto(find, m_Text, m_Capacity)) {
        findCopy.Assign(find);
        find = findCopy.GetText();
    }
    if (with == nullptr) with = "";
    if (PointsInto(with, m_Text, m_Capacity)) {
        withCopy.Assign(with);
        with = withCopy.GetText();
    }
    const std::string_view text(m_Text, m_Length);
    const std::string_view pattern(find);
    const std::string_view replacement(with);

    long long occurrences = 0;
    // Matches do not overlap: "aa" occurs once in "aaa". The loop that builds the result steps the
    // same way, so the computed length fits it.
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size())) {
        ++occurrences;
    }
    if (occurrences == 0) return;
    // Replacing "," by ", " in "a,b,c" gives 5 + 2 * (2 - 1) = 7 characters, so a single
    // allocation is enough.
    const long long newLength =
        m_Length + occurrences * (static_cast<long long>(replacement.size()) - static_cast<long long>(pattern.size()));
    if (newLength + 1 > INT_MAX) return;

    // Build the result beside the old text, then take over its buffer.
    DString result;
    if (!result.Allocate(static_cast<int>(newLength + 1))) return;
    size_t from = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, from)) {
        result.AddRange(m_Text + from, static_cast<int>(at - from));
        result.AddRange(with, static_cast<int>(replacement.size()));
        from = at + pattern.size();
    }
    result.AddRange(m_Text + from, static_cast<int>(m_Length - from));
    // The views and m_Text + from read the old buffer, so it can go only after the last piece is
    // copied.
    Free();
    m_Text = result.m_Text;
    m_Length = result.m_Length;
    m_Capacity = result.m_Capacity;
    // The buffer now belongs to this string; without the reset, result's destructor would return
    // it to the pool as well.
    result.m_Text = nullptr;
    result.m_Length = result.m_Capacity = 0;
}

void DString::Replace(const char* find, const char* format, ...) {
    char text[kFormatBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Replace0(find, text);
}

void DString::Replace(const char* find, int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    Replace0(find, digits);
}

void DString::Replace(const char* find, const DString& with) {
    // An empty string that still has a buffer, as after Limit(0), does delete the matches.
    if (with.m_Text != nullptr) Replace0(find, with.m_Text);
}

void DString::DeleteChars(int pos, int count) {
    if (m_Text == nullptr || pos < 0 || count < 0 || static_cast<long long>(pos) + count > m_Length) return;
    // The extra 1 moves the terminator along with the tail.
    std::memmove(m_Text + pos, m_Text + pos + count, m_Length - pos - count + 1);
    m_Length -= count;
}

void DString::RemoveQuotes() {
    if (m_Text == nullptr) return;
    if (m_Text[0] == '"') DeleteChars(0, 1);
    // The length is tested again because a text of a single quote is empty by now.
    if (m_Length > 0 && m_Text[m_Length - 1] == '"') DeleteChars(m_Length - 1, 1);
}

void DString::ExtractString(DString& out, const char* delimiters, bool quotes) {
    if (m_Length == 0) return;
    int start = 0;
    while (start < m_Length && IsDelimiter(m_Text[start], delimiters)) ++start;
    if (start == m_Length) return;
    int quoteCount = 0;
    for (int i = start; i < m_Length; ++i) {
        const char c = m_Text[i];
        if (quotes && c == '"') ++quoteCount;
        // With quotes on and a blank as delimiter, "b c" d in the text yields "b c" with its
        // quotes and leaves d. An unclosed quote takes the rest of the text.
        if (IsDelimiter(c, delimiters) && (quoteCount & 1) == 0) {
            out.AddRange(m_Text + start, i - start);
            DeleteChars(0, i + 1);
            return;
        }
    }
    out.AddRange(m_Text + start, m_Length - start);
    DeleteChars(0, m_Length);
}

bool DString::GetCmdLineArgument(DString& out) {
    // The argument is appended, so a loop over arguments must clear out before each call;
    // otherwise the old text keeps the result true.
    ExtractString(out, " \n", true);
    out.RemoveQuotes();
    return out.GetLength() != 0;
}

void DString::MoveWordToFront(DString& out, const char* delimiters, bool emptyWhenNoWord) {
    out.Clear();
    int start = 0;
    while (start < m_Length && IsDelimiter(m_Text[start], delimiters)) ++start;
    if (start == m_Length) {
        if (emptyWhenNoWord) DeleteChars(0, m_Length);
        return;
    }
    int end = start;
    while (end < m_Length && !IsDelimiter(m_Text[end], delimiters)) ++end;
    out.AddRange(m_Text + start, end - start);
    // Only one delimiter after the word goes: "a, b" gives "a" and leaves " b", whose blank the
    // next call skips.
    DeleteChars(0, end < m_Length ? end + 1 : m_Length);
}

void DString::ExtractWord(DString& out) { MoveWordToFront(out, kWordDelimiters, false); }

// A carriage return is part of the word here, so "a\r\n" gives "a\r".
void DString::ExtractWord2(DString& out) { MoveWordToFront(out, kWord2Delimiters, true); }

// In text with CR LF line ends the carriage return stays at the end of each line.
void DString::ExtractLine(DString& out) { MoveWordToFront(out, "\n", false); }

bool DString::ReadFromFile(const char* path) {
    Clear();
    if (path == nullptr) return false;
    const long long file = BinFile::Open(path);
    if (file == BinFile::kNoFile) return false;
    bool ok = false;
    const long long size = BinFile::Size(file);
    // An empty file is a success and leaves the string without a buffer.
    if (size == 0) {
        ok = true;
    } else if (size > 0 && size < INT_MAX && Allocate(static_cast<int>(size) + 1)) {
        m_Length = static_cast<int>(BinFile::Read(file, m_Text, size));
        m_Text[m_Length] = 0;
        // A read that delivers fewer bytes than the size counts as a failure, and the partial text
        // is cleared below.
        ok = m_Length == size;
    }
    BinFile::Close(file);
    if (!ok) Clear();
    return ok;
}

bool DString::WriteToFile(const char* path) const {
    if (path == nullptr) return false;
    const comms::cStr target = BinFile::SystemName(path);
    const comms::cStr temporary = BinFile::SideName(target.ToCharPtr());
    const int fd = open(temporary.ToCharPtr(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    // write may take only part of the text, so the loop continues from what was written. An empty
    // text skips it and produces an empty file.
    for (int written = 0; ok && written < m_Length;) {
        const ssize_t n = write(fd, m_Text + written, m_Length - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<int>(n);
    }
    if (fd >= 0) {
        // The data is flushed before the rename, so the target's name does not move to contents
        // still unwritten. The call stands before ok so that it, like close below, runs even after
        // a failed write.
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
    }
    ok = ok && std::rename(temporary.ToCharPtr(), target.ToCharPtr()) == 0;
    if (!ok) {
        // Without a descriptor this call did not open a side file, so there is none to remove.
        if (fd >= 0) std::remove(temporary.ToCharPtr());
        BinFile::LogUnwritable(path);
    }
    return ok;
}
