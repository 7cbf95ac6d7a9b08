#include "ClassEngine/containers/Str_for_hash.h"

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstring>

namespace {
const char* TextOf(const char* s) { return s != nullptr ? s : ""; }
} // namespace

Str_for_hash& Str_for_hash::operator=(Str_for_hash&& other) noexcept {
    if (&other != this) {
        Release();
        owns = other.owns;
        str = other.str;
        other.Forget();
    }
    return *this;
}

unsigned int Str_for_hash::hash() const {
    unsigned int sum = 0;
    for (const char* c = TextOf(str); *c != '\0'; ++c) sum += static_cast<unsigned int>(static_cast<signed char>(*c));
    return sum;
}

bool Str_for_hash::copy(const Str_for_hash& other) {
    const char* text = TextOf(other.str);
    const std::size_t length = std::strlen(text);
    if (length >= static_cast<std::size_t>(INT_MAX)) return false;
    char* own = static_cast<char*>(_ExMalloc(static_cast<int>(length + 1)));
    if (own == nullptr) return false;
    std::memcpy(own, text, length + 1);
    Release();
    owns = 1;
    str = own;
    return true;
}

bool Str_for_hash::operator==(const Str_for_hash& other) const {
    return std::strcmp(TextOf(str), TextOf(other.str)) == 0;
}

void Str_for_hash::Release() {
    if (owns != 0 && str != nullptr) _ExFree(const_cast<char*>(str));
    Forget();
}
