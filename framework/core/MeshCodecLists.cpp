#include "framework/core/MeshCodecLists.h"

#include <cstring>

namespace {

bool Valid(int i) { return i >= 0 && i < GetCodecsNum(); }

// Whole pieces only: a piece that does not fit in the buffer is left out, so the text is never
// cut in the middle of a mask and never overruns `size` bytes (terminator included).
void AddCodecsString(char* text, int size, const char* before, const char* after,
                     bool (*qualifies)(int)) {
    if (text == nullptr || size <= 0) return;
    size_t len = strnlen(text, static_cast<size_t>(size));
    if (len >= static_cast<size_t>(size)) return;  // not a terminated text of that buffer
    bool appended = false;
    const int n = GetCodecsNum();
    for (int i = 0; i < n; ++i) {
        if (!qualifies(i)) continue;
        const char* ext = GetCodecExt(i);
        const size_t piece = std::strlen(before) + std::strlen(ext) + std::strlen(after);
        if (len + piece + 1 > static_cast<size_t>(size)) continue;
        std::memcpy(text + len, before, std::strlen(before));
        len += std::strlen(before);
        std::memcpy(text + len, ext, std::strlen(ext));
        len += std::strlen(ext);
        std::memcpy(text + len, after, std::strlen(after));
        len += std::strlen(after);
        text[len] = 0;
        appended = true;
    }
    // The trailing separator is ours to drop; the caller's own text is never cut.
    if (appended) text[len - 1] = 0;
}

} // namespace

int GetCodecsNum() {
    return cMeshCodecRegistry::Installed != nullptr ? cMeshCodecRegistry::Installed->Count() : 0;
}

const char* GetCodecExt(int i) { return Valid(i) ? cMeshCodecRegistry::Installed->Ext(i) : ""; }

bool CodecCanExport(int i) { return Valid(i) && cMeshCodecRegistry::Installed->CanEncode(i); }

bool CodecCanImport(int i) { return Valid(i) && cMeshCodecRegistry::Installed->CanDecode(i); }

void AddCodecsStringImport(char* text, int size, const char* before, const char* after) {
    AddCodecsString(text, size, before, after, CodecCanImport);
}

void AddCodecsStringExport(char* text, int size, const char* before, const char* after) {
    AddCodecsString(text, size, before, after, CodecCanExport);
}
