// Number parsing and printing of comms::cStr, and the colour codes inside texts.
#include "framework/core/cStr.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cColor.h"
#include "framework/core/cMath.h"

#include <charconv>
#include <cstring>
#include <string>
#include <system_error>

namespace comms {

namespace {

constexpr const char* kNumberSeparators = " ,;\t";
constexpr int kColorCodeLength = 9;

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDecimalMark(char c) { return c == '.' || c == ','; }
inline bool IsExponentMark(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

inline bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool StartsWithColorCode(const char* text) {
    if (text[0] != '#') return false;
    for (int i = 1; i < kColorCodeLength; ++i) {
        if (!IsHexDigit(text[i])) return false;
    }
    return true;
}

// Prints each value with `format` and joins the pieces with the separator.
template <class T>
cStr PrintJoined(const T* values, int count, const char* format, const char* separator) {
    const int separatorLength = separator ? static_cast<int>(std::strlen(separator)) : 0;
    cStr text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text.Append(separator, 0, separatorLength);
        text.AppendFormat(format, values[i]);
    }
    return text;
}

// Empties the list, then parses every piece of the text with `parse`; false at the first piece
// that fails, keeping the values before it.
template <class T>
bool ParseList(const char* text, cList<T>* list, bool (*parse)(const char*, T*)) {
    list->SetCount(0);
    cList<cStr> pieces;
    cStr::Split(text, &pieces, kNumberSeparators);
    for (int i = 0; i < pieces.m_Count; ++i) {
        T value;
        if (!parse(pieces[i].m_Str, &value)) return false;
        list->Add(value);
    }
    return true;
}

// For a number that no float holds: whether it is too large (else it is too small). The digits
// are those of `ToFloat`, "123.45" say, to be scaled by ten to the exponent.
bool BeyondFloatRange(const std::string& digits, int exponent) {
    const size_t point = digits.find('.');
    const size_t integerEnd = point == std::string::npos ? digits.size() : point;
    const size_t firstNonZero = digits.find_first_not_of("0.");
    if (firstNonZero == std::string::npos) return false;
    // The decimal position of the leading digit: 1 for 1 to 9.99, 0 for 0.1 to 0.999 ...
    const long long leading = firstNonZero < integerEnd ? static_cast<long long>(integerEnd - firstNonZero)
                                                        : -static_cast<long long>(firstNonZero - integerEnd - 1);
    return leading + exponent > 0;
}

} // namespace

bool cStr::ToInt(const char* text, int* value) {
    *value = 0;
    if (text == nullptr) return false;
    enum { Start, Sign, Digits } state = Start;
    bool negative = false;
    bool clamped = false;
    long long v = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (state == Start && IsBlank(c)) continue;
        if (state == Start && (c == '+' || c == '-')) {
            negative = c == '-';
            state = Sign;
            continue;
        }
        if (!IsDigit(c)) break;
        state = Digits;
        if (clamped) continue;
        v = v * 10 + (c - '0');
        if (!negative && v >= cMath::IntMaxValue) {
            *value = cMath::IntMaxValue;
            clamped = true;
        } else if (negative && v >= -static_cast<long long>(cMath::IntMinValue)) {
            *value = cMath::IntMinValue;
            clamped = true;
        }
    }
    if (state != Digits) return false;
    if (!clamped) *value = static_cast<int>(negative ? -v : v);
    return true;
}

bool cStr::ToFloat(const char* text, float* value) {
    *value = 0.0f;
    if (text == nullptr) return false;
    enum { Start, Sign, Integer, Point, Fraction } state = Start;
    bool negative = false;
    // The digits as read, with '.' as the only decimal mark, for the C-locale reader below.
    std::string digits;
    int exponent = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (state == Start && IsBlank(c)) continue;
        if (state == Start && (c == '+' || c == '-')) {
            negative = c == '-';
            state = Sign;
            continue;
        }
        if (IsDigit(c)) {
            digits += c;
            if (state == Start || state == Sign) state = Integer;
            else if (state == Point) state = Fraction;
            continue;
        }
        if (IsDecimalMark(c) && (state == Start || state == Sign || state == Integer)) {
            digits += '.';
            state = state == Integer ? Fraction : Point;
            continue;
        }
        if (IsExponentMark(c) && (state == Integer || state == Fraction)) ToInt(p + 1, &exponent);
        break;
    }
    if (state != Integer && state != Fraction) return false;

    // Rounded once, to the nearest float: summing digits in single precision would round at
    // every step, and a number written out and read back would drift.
    const std::string number = digits + 'e' + std::to_string(exponent);
    float v = 0.0f;
    const std::from_chars_result read = std::from_chars(number.data(), number.data() + number.size(), v);
    if (read.ec == std::errc::result_out_of_range) v = BeyondFloatRange(digits, exponent) ? cMath::FloatMaxValue : 0.0f;
    *value = negative ? -v : v;
    return true;
}

cStr cStr::ToString(const int* values, int count, const char* separator) {
    return PrintJoined(values, count, "%d", separator);
}

// The format is built first: precision 3 gives "%.3f".
cStr cStr::ToString(const float* values, int count, int precision, const char* separator) {
    return PrintJoined(values, count, Format("%%.%df", precision).m_Str, separator);
}

cStr cStr::ToString(const double* values, int count, int precision, const char* separator) {
    return PrintJoined(values, count, Format("%%.%df", precision).m_Str, separator);
}

bool cStr::ToIntArray(const char* text, cList<int>* list) { return ParseList(text, list, ToInt); }

bool cStr::ToFloatArray(const char* text, cList<float>* list) {
    return ParseList(text, list, ToFloat);
}

void cStr::Split(const char* text, cList<cStr>* list, const char* delimiters) {
    list->SetCount(0);
    if (text == nullptr || text[0] == '\0') return;
    if (delimiters == nullptr || delimiters[0] == '\0') {
        list->Add(cStr(text));
        return;
    }
    auto isDelimiter = [delimiters](char c) { return std::strchr(delimiters, c) != nullptr; };
    for (const char* p = text; *p;) {
        while (*p && isDelimiter(*p)) ++p;
        if (*p == '\0') break;
        const char* word = p;
        while (*p && !isDelimiter(*p)) ++p;
        cStr entry;
        entry.Copy(word, 0, static_cast<int>(p - word));
        list->Add(entry);
    }
}

cStr cStr::Join(const char* separator, const cList<cStr>& list, int start, int count) {
    const int separatorLength = separator ? static_cast<int>(std::strlen(separator)) : 0;
    cStr text;
    for (int i = start; i < start + count; ++i) {
        if (i > start) text.Append(separator, 0, separatorLength);
        text.Append(list[i], 0, list[i].m_Length);
    }
    return text;
}

int cStr::LengthWithoutColors(const char* text) {
    if (text == nullptr) return 0;
    int length = 0;
    for (const char* p = text; *p;) {
        if (StartsWithColorCode(p)) {
            p += kColorCodeLength;
        } else {
            ++length;
            ++p;
        }
    }
    return length;
}

bool cStr::IsColor(const char* text, cColor* colour) {
    if (text == nullptr || !StartsWithColorCode(text)) return false;
    *colour = cColor::FromString(text);
    return true;
}

} // namespace comms
