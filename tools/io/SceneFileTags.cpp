/*
 * Turns a packed block tag into a geometry version or into printable text, without keeping any
 * state.
 */
#include "tools/io/SceneFileTags.h"

namespace scenetags {

int GeometryVersion(unsigned tag) {
    if (tag == kSURF) return 0;
    if (tag == kSUR1) return 1;
    for (int v = 2; v <= 9; ++v) {
        const char name[5] = {'S', 'U', 'R', char('0' + v), 0};
        if (tag == TagWord(name)) return v;
    }
    for (int v = 5; v <= 7; ++v) {
        const char name[5] = {'S', 'A', 'R', char('0' + v), 0};
        if (tag == TagWord(name)) return v;
    }
    return -1;
}

std::string TagText(unsigned tag) {
    std::string text;
    // The first character sits in the top byte, hence 24 down to 0; unprintable bytes show as '?'.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((tag >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

} // namespace scenetags
