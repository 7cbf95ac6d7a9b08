/*
 * Judges displacement map files by their extension alone, without opening them: whether the format
 * is accepted and how many bits a value takes.
 */
#include "tools/io/DispMapFiles.h"

#include "framework/platform/FileLists.h"

#include <cstring>

bool CheckDispExt(const char* path) {
    const char* ext = GetBigExt(path != nullptr ? path : "");
    return ext != nullptr && (std::strstr(ext, ".TIF") != nullptr || std::strstr(ext, ".EXR") != nullptr);
}

int GetDispBits(const char* path) {
    const char* ext = GetBigExt(path != nullptr ? path : "");
    return ext != nullptr && std::strcmp(ext, ".TIF") == 0 ? 16 : 32;
}

void SaveBigObjFile(PolyMesh&, const char*, int, bool) {}
