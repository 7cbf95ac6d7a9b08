/*
 * Gives `WriteMapFile` a stdio stream to fill; the result of closing counts too, since buffered
 * bytes may fail only at the last flush.
 */
#include "tools/io/ObjTextFile.h"

#include "tools/io/LayerMapFaces.h"

bool WriteObjText(const char* path, const char* caption, const std::function<bool(std::FILE* file)>& write) {
    return WriteMapFile(path, caption, [&](const char* side) {
        std::FILE* file = std::fopen(side, "wb");
        if (file == nullptr) return false;
        const bool written = write(file) && std::ferror(file) == 0;
        return std::fclose(file) == 0 && written;
    });
}
