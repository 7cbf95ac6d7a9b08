#include "framework/core/MeshCodecLists.h"

#include <cstring>

namespace {

bool Valid(int i) { return i >= 0 && i < GetCodecsNum(); }

void AddCodecsString(char* text, const char* before, const char* after, bool (*qualifies)(int)) {
    const int n = GetCodecsNum();
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        if (!qualifies(i)) continue;
        std::strcat(text, before);
        std::strcat(text, GetCodecExt(i));
        std::strcat(text, after);
    }
    const size_t len = std::strlen(text);
    if (len > 0) text[len - 1] = 0;
}

} // namespace

int GetCodecsNum() {
    return cMeshCodecRegistry::Installed != nullptr ? cMeshCodecRegistry::Installed->Count() : 0;
}

const char* GetCodecExt(int i) { return Valid(i) ? cMeshCodecRegistry::Installed->Ext(i) : ""; }

bool CodecCanExport(int i) { return Valid(i) && cMeshCodecRegistry::Installed->CanEncode(i); }

bool CodecCanImport(int i) { return Valid(i) && cMeshCodecRegistry::Installed->CanDecode(i); }

void AddCodecsStringImport(char* text, const char* before, const char* after) {
    AddCodecsString(text, before, after, CodecCanImport);
}

void AddCodecsStringExport(char* text, const char* before, const char* after) {
    AddCodecsString(text, before, after, CodecCanExport);
}
