// Texture maps of OBJ materials, looked up in the MTL library beside the OBJ file.
#include "framework/meshes/cMeshObj.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace comms {

namespace {

// Keywords and the map slot each fills; "disp " comes after "bump " and wins slot 2.
const char* const mtl_tags[5] = {"map_Kd ", "map_Ks ", "bump ", "map_bump ", "disp "};
// Slot for each row of mtl_tags, so both tables must keep the same order and length.
const int mtl_idx[5] = {0, 1, 2, 3, 2};

constexpr long kLargestMtl = 64L << 20;

// Text beyond the size limit is cut off, not refused: the result is false only if the file cannot
// be opened.
bool ReadWhole(const char* path, std::string* text) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0 && static_cast<long>(text->size()) < kLargestMtl)
        text->append(chunk, got);
    std::fclose(f);
    return true;
}

bool Opens(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// Cuts the value to 259 characters and always ends it with a zero.
void SetSlot(char (&slot)[260], const std::string& value) {
    std::snprintf(slot, sizeof(slot), "%s", value.c_str());
}

// Without this test a search for "newmtl wood" would also stop at "newmtl wood2". The zero stands
// for the end of the text.
bool EndsName(char c) { return c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A library name from the file stays in the OBJ's folder: climbing or absolute names keep only
// their file name.
cStr LibraryName(const char* mtlName) {
    cStr name = mtlName;
    if (name[0] == '/' || name[0] == '\\' || std::strstr(mtlName, "..") != nullptr) return name.GetFileName();
    return name;
}

} // namespace

bool GetTextureFromMtl(const char* objPath, const char* mtlName, const char* material, char (&maps)[4][260], bool) {
    if (objPath == nullptr || mtlName == nullptr || material == nullptr || *mtlName == 0) return false;
    const cStr folder = cStr(objPath).GetFilePath();
    cStr path = folder;
    const cStr library = LibraryName(mtlName);
    path.Append(library, 0, library.Length());
    std::string text;
    if (!ReadWhole(path.ToCharPtr(), &text)) return false;

    const std::string head = std::string("newmtl ") + material;
    size_t start = 0;
    while ((start = text.find(head, start)) != std::string::npos) {
        if (EndsName(start + head.size() < text.size() ? text[start + head.size()] : 0)) break;
        start += head.size();
    }
    if (start == std::string::npos) return false;
    start += head.size();
    // The next "newmtl" limits the search, so a map missing here is not taken from the following
    // material.
    size_t end = text.find("newmtl", start);
    if (end == std::string::npos) end = text.size();

    for (int row = 0; row < 5; ++row) {
        const size_t at = text.find(mtl_tags[row], start);
        // The underscore test keeps the "bump " inside "map_bump " from filling slot 2.
        if (at == std::string::npos || at >= end || (at > 0 && text[at - 1] == '_')) continue;
        const size_t from = at + std::strlen(mtl_tags[row]);
        const size_t stop = text.find_first_of("\r\n", from);
        std::string value = text.substr(from, (stop == std::string::npos ? text.size() : stop) - from);
        char (&slot)[260] = maps[mtl_idx[row]];
        const cStr v = value.c_str();
        const bool hasFolder = !v.GetFilePath().IsEmpty();
        // A path with a folder is kept if it opens. Otherwise only its file name is used, beside
        // the OBJ, so "D:/art/wood.png" from another machine becomes "wood.png" in the OBJ's
        // folder. A value with "-bm " holds an option before the name, is no plain path and is
        // kept as written.
        if ((!hasFolder || !Opens(value.c_str())) && value.find("-bm ") == std::string::npos) {
            cStr local = folder;
            const cStr fileName = v.GetFileName();
            local.Append(fileName, 0, fileName.Length());
            value = local.ToCharPtr();
        }
        SetSlot(slot, value);
    }
    return false;
}

} // namespace comms
