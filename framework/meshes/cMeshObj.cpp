// Reading OBJ files into the mesh container.
#include "framework/meshes/cMeshObj.h"

#include "framework/core/NumericHelpers.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "ui/tools/StoredToolData.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace comms {

namespace {

// Progress is shown only for data above 8,000,000 bytes, and then once more than 2,000,000 further
// bytes have been read.
constexpr int kProgressFileSize = 8000000;
constexpr int kProgressStep = 2000000;

// Returns the first object whose whole name matches, or -1, which DecodeObj takes as the sign to
// add a new one.
int FindObject(const cMeshConatainer& mesh, const char* name) {
    for (int i = 0; i < mesh.Objects.Count(); ++i)
        if (cStr::Compare(mesh.Objects[i].Name.ToCharPtr(), name) == 0) return i;
    return -1;
}

// Adds without looking for the name, so a caller that wants one object per name asks FindObject
// first. The returned index goes into the head records of the faces that follow.
int AddObject(cMeshConatainer& mesh, const char* name, const cMat4& transform) {
    cMeshConatainer::Object object;
    object.Name = name;
    object.Transform = transform;
    return mesh.Objects.Add(object);
}

// strtol clamped to the int range; `has` tells whether a digit was read.
int ReadIndex(const char* text, bool* has) {
    // strtol leaves `end` at the start of the text when it finds no digit, so the empty part in
    // "7//3" is told apart from a written 0.
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    *has = end != text;
    // Where long has 64 bits, a plain cast would keep only the low half of a huge number and could
    // turn it into a plausible index. The clamped value stays huge and fails the range check in
    // CornersInside.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A file number into a list index: n - 1 for positive n, n + count for negative n (relative
// to what was read so far), 0 stays 0, a missing part is -1.
int ToIndex(int n, bool present, int count) {
    if (!present) return -1;
    if (n > 0) return n - 1;
    // With 8 positions read so far, -1 becomes 7, the latest one, and -8 becomes 0, the first.
    if (n < 0) return static_cast<int>(static_cast<long long>(n) + count < INT_MIN ? INT_MIN : n + count);
    return 0;
}

// Position indices pass `optional` as false, because a corner may lack a texture coordinate or a
// normal but not a position.
bool Inside(int index, int count, bool optional) { return (optional && index == -1) || (index >= 0 && index < count); }

// Corner indices may name elements that follow later in the file, so they are checked once
// the whole file has been read.
bool CornersInside(const cMeshConatainer& mesh) {
    const cList<cVec<int, 3>>& raw = mesh.Raw;
    // Raw is one flat list: a head record with corner count, material and object, then that many
    // corner records. A triangle followed by a quad has its heads at 0 and 4, and the list ends at
    // 9.
    for (int i = 0; i < raw.Count(); i += raw[i][0] + 1) {
        for (int k = 1; k <= raw[i][0]; ++k) {
            const cVec<int, 3>& c = raw[i + k];
            if (!Inside(c[0], mesh.Positions.Count(), false) || !Inside(c[1], mesh.TexCoords.Count(), true) ||
                !Inside(c[2], mesh.Normals.Count(), true))
                return false;
        }
    }
    return true;
}

void AddMaterial(cMeshConatainer& mesh, const char* objPath, const char* mtlName, const char* name) {
    // The slots start empty because GetTextureFromMtl fills only those it finds. Its result is
    // ignored, so a material missing from the library is still added, just without maps.
    char maps[4][260] = {{0}, {0}, {0}, {0}};
    GetTextureFromMtl(objPath, mtlName, name, maps, false);
    cSurface surface;
    surface.Name = name;
    for (int s = 0; s < 4; ++s) surface.Maps[s].File = maps[s];
    mesh.Materials.Add(surface);
}

// Materials that share a diffuse texture share its texture name; otherwise the names are left
// to the registry, which takes the material names.
void AssignTextureNames(cMeshConatainer& mesh) {
    // Maps a material index to its entry in TextureNames, for the rewrite of the head records at
    // the end.
    std::vector<int> textureOf(static_cast<size_t>(mesh.Materials.Count()), 0);
    bool shared = false;
    for (int m = 0; m < mesh.Materials.Count(); ++m) {
        cStr name = mesh.Materials[m].Maps[0].File;
        name.RemoveFilePath();
        name.RemoveFileExtension();
        int found = -1;
        if (!name.IsEmpty())
            for (int t = 0; t < mesh.TextureNames.Count() && found < 0; ++t)
                if (mesh.TextureNames[t] == name) found = t;
        if (found >= 0) {
            shared = true;
        } else {
            // A material without a diffuse map gets an entry under its own name, so every material
            // has a texture index.
            found = mesh.TextureNames.Add(name.IsEmpty() ? mesh.Materials[m].Name : name);
        }
        textureOf[static_cast<size_t>(m)] = found;
    }
    // No two materials met on one entry, so the list is emptied again and the head records keep
    // their plain material index.
    if (!shared) {
        mesh.TextureNames.SetCount(0);
        return;
    }
    for (int i = 0; i < mesh.Raw.Count(); i += mesh.Raw[i][0] + 1) {
        const int material = cMeshConatainer::MaterialOf(mesh.Raw[i][1]);
        const int texture = material < mesh.Materials.Count() ? textureOf[static_cast<size_t>(material)] : 0;
        // The texture index goes above the 16 bits of the material: material 2 with texture 1
        // becomes 2 + 65536 = 65538. Code that reads this field afterwards has to go through
        // MaterialOf.
        mesh.Raw[i][1] = material | (texture << 16);
    }
}

} // namespace

// The caller owns the returned mesh. Null means no data, no memory or a damaged file; a partly
// filled mesh is deleted here, so DecodeObj may stop at any point without cleaning up.
cMeshConatainer* cMeshObj::Decode(cData& data) {
    if (data.IsEof()) return nullptr;
    cMeshConatainer* mesh = new (std::nothrow) cMeshConatainer;
    if (mesh == nullptr) return nullptr;
    mesh->Name = data.FilePn;
    if (DecodeObj(data, *mesh)) return mesh;
    delete mesh;
    return nullptr;
}

// Hands out bytes from ReadBuffer and refills it when it is used up. A failed or empty read sets
// ReadEnd back to 0, so a later call tries to read again instead of using old bytes.
bool cMeshObj::NextByte(cData& data, char* c) {
    if (ReadPos >= ReadEnd) {
        ReadPos = 0;
        ReadEnd = data.Read(ReadBuffer, ReadBufferSize);
        if (ReadEnd <= 0) {
            ReadEnd = 0;
            return false;
        }
    }
    *c = ReadBuffer[ReadPos++];
    return true;
}

// Line ends before the first character are skipped, which drops blank lines and also the line feed
// left over from a "\r\n" that ended the previous call. A last line without a line end is still
// delivered.
bool cMeshObj::ReadString(cData& data) {
    Line.clear();
    bool continuation = false, joining = false;
    char c;
    while (NextByte(data, &c)) {
        if (c == '\r' || c == '\n' || c == 0) {
            if (continuation) {
                // The last character is the backslash itself; a blank in its place keeps the words
                // on both sides apart. `joining` then lets the "\n" of a "\r\n" pass without
                // ending the line: "f 1 2\", "\r\n", "3" gives "f 1 2 3".
                Line.back() = ' ';
                continuation = false;
                joining = true;
            } else if (!Line.empty() && !joining) {
                break;
            }
            continue;
        }
        Line.push_back(c);
        continuation = c == '\\';
        joining = false;
    }
    const bool any = !Line.empty();
    Line.push_back(0);
    return any;
}

// LoadLine has written terminators into Line between the words, so the text for a message must be
// put together again from the tokens.
cStr cMeshObj::JoinedLine() const {
    cStr text;
    for (int i = 0; i < TokenCount; ++i) {
        if (i > 0) text.Append(' ', 1);
        text.Append(Tokens[static_cast<size_t>(i)], 0, static_cast<int>(std::strlen(Tokens[static_cast<size_t>(i)])));
    }
    return text;
}

int cMeshObj::LoadLine(cData& data) {
    if (!ReadString(data)) return -1;
    char* text = Line.data();
    // Everything from a '#' on is a comment, except on matrix lines, whose data DecodeObj reads
    // from the comment itself.
    if (std::strstr(text, "# matrix4x4") == nullptr) {
        char* hash = std::strchr(text, '#');
        if (hash != nullptr) *hash = 0;
    }
    Tokens.clear();
    char* p = text;
    while (true) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == 0) break;
        char* word = p;
        while (*p != 0 && *p != ' ' && *p != '\t') ++p;
        // Whether text follows must be noted before the terminator is written; otherwise the loop
        // would stop after the first word, or step past the end of the line.
        const bool more = *p != 0;
        *p = 0;
        if (p - word > MaxTokenLength) word[MaxTokenLength] = 0;
        // The pointer leads into Line, so the tokens are valid only until the next ReadString
        // call.
        Tokens.push_back(word);
        if (more) ++p;
    }
    // Only faces use words beyond the table of other statements, and they keep every corner.
    if (static_cast<int>(Tokens.size()) > MaxTokens && std::strcmp(Tokens[0], "f") != 0) Tokens.resize(MaxTokens);
    TokenCount = static_cast<int>(Tokens.size());
    return TokenCount > 0 ? 1 : 0;
}

cVec<int, 3> cMeshObj::GetIndices(const char* token, bool present[3]) {
    cVec<int, 3> n(0, 0, 0);
    const char* part = token;
    for (int k = 0; k < 3; ++k) {
        // For "7//3" the parts read are 7, nothing and 3, so `present` is true, false, true. A
        // plain "7" has no slash and marks the other two as missing.
        n[k] = ReadIndex(part, &present[k]);
        const char* slash = std::strchr(part, '/');
        if (slash == nullptr) {
            for (int j = k + 1; j < 3; ++j) present[j] = false;
            break;
        }
        part = slash + 1;
    }
    return n;
}

// Must run while the face line is current, because negative numbers count back from the elements
// read so far. On false the head and some corners are already in Raw, so the caller has to give up
// the mesh.
bool cMeshObj::AddFace(cMeshConatainer& mesh, int material, int object) {
    mesh.Raw.Add(cVec<int, 3>(TokenCount - 1, material, object));
    for (int w = 1; w < TokenCount; ++w) {
        bool present[3];
        const cVec<int, 3> n = GetIndices(Tokens[static_cast<size_t>(w)], present);
        if (present[0] && n[0] == 0) return false;
        mesh.Raw.Add(cVec<int, 3>(ToIndex(n[0], present[0], mesh.Positions.Count()),
                                  ToIndex(n[1], present[1], mesh.TexCoords.Count()),
                                  ToIndex(n[2], present[2], mesh.Normals.Count())));
    }
    return true;
}

bool cMeshObj::DecodeObj(cData& data, cMeshConatainer& mesh) {
    // Drops bytes buffered from an earlier file, so a codec object can be used again.
    ReadPos = ReadEnd = 0;
    // Faces before the first usemtl take material 0. The object stays -1 until a group, a matrix
    // line or the first face creates one.
    int object = -1, material = 0;
    cStr mtlName;
    const int size = static_cast<int>(data.Size());
    int reported = 0;
    const char* file = data.FilePn.ToCharPtr();
    while (true) {
        if (size > kProgressFileSize && data.GetPos() - reported > kProgressStep) {
            reported = data.GetPos();
            ShowGlobalProgress("READING_OBJ", reported / 256, size / 256);
        }
        const int got = LoadLine(data);
        if (got < 0) break;
        if (got == 0) continue;
        const char* key = Tokens[0];
        auto word = [&](int i) { return Tokens[static_cast<size_t>(i)]; };
        if (std::strcmp(key, "#") == 0) {
            // Word 3 is not used; the 16 matrix elements are words 5 to 20, hence at least 21
            // words.
            if (TokenCount < 21 || std::strcmp(word(1), "matrix4x4") != 0) continue;
            cStr a = word(2), b = word(4);
            a.Trim("\"");
            b.Trim("\"");
            cMat4 m;
            for (int e = 0; e < 16; ++e) m.m[e] = static_cast<float>(std::strtod(word(5 + e), nullptr));
            object = AddObject(mesh, cStr::Format("NewInstance|%s|%s", b.ToCharPtr(), a.ToCharPtr()).ToCharPtr(), m);
        } else if (std::strcmp(key, "g") == 0 || std::strcmp(key, "o") == 0) {
            if (TokenCount < 2) continue;
            // A name met again continues its earlier object, so the faces of one object need not
            // be adjacent in Raw.
            object = FindObject(mesh, word(1));
            if (object < 0) object = AddObject(mesh, word(1), cMat4::Identity);
        } else if (std::strcmp(key, "mtllib") == 0) {
            // The library is read when a usemtl adds a material, so this name affects only
            // materials first used after it.
            mtlName = TokenCount > 1 ? word(1) : "";
        } else if (std::strcmp(key, "v") == 0 || std::strcmp(key, "vn") == 0) {
            const bool normal = key[1] == 'n';
            if (TokenCount < 4) {
                cLog::Warning(normal ? "cMeshObj::DecodeObj(): Too few normal coordinates: \"%s\"."
                                     : "cMeshObj::DecodeObj(): Too few position coordinates: \"%s\".",
                              JoinedLine().ToCharPtr());
                return false;
            }
            (normal ? mesh.Normals : mesh.Positions).Add(cVec3(ToFloat(word(1)), ToFloat(word(2)), ToFloat(word(3))));
        } else if (std::strcmp(key, "vt") == 0) {
            if (TokenCount < 3) {
                cLog::Warning("cMeshObj::DecodeObj(): Too few texture coordinates: \"%s\".", JoinedLine().ToCharPtr());
                return false;
            }
            mesh.TexCoords.Add(cVec2(ToFloat(word(1)), ToFloat(word(2))));
        } else if (std::strcmp(key, "f") == 0) {
            // Fewer than three corners make no polygon; such a line is skipped without failing the
            // file.
            if (TokenCount < 4) continue;
            if (object < 0) object = AddObject(mesh, "default", cMat4::Identity);
            if (!AddFace(mesh, material, object)) {
                cLog::Warning("cMeshObj: Zero indices not allowed: \"%s\".", JoinedLine().ToCharPtr());
                return false;
            }
        } else if (std::strcmp(key, "usemtl") == 0) {
            if (TokenCount < 2) continue;
            // -1 is both the "not found" mark and the condition that ends the search at the first
            // match.
            material = -1;
            for (int m = 0; m < mesh.Materials.Count() && material < 0; ++m)
                if (cStr::Compare(mesh.Materials[m].Name.ToCharPtr(), word(1)) == 0) material = m;
            if (material < 0) {
                // The head record keeps the material in 16 bits.
                if (mesh.Materials.Count() > 0xFFFE) {
                    cLog::Warning("cMeshObj::DecodeObj(): Too many materials in \"%s\".", file);
                    return false;
                }
                AddMaterial(mesh, file, mtlName.ToCharPtr(), word(1));
                material = mesh.Materials.Count() - 1;
            }
        }
    }
    if (!CornersInside(mesh)) {
        cLog::Warning("cMeshObj::DecodeObj(): Index out of range in \"%s\".", file);
        return false;
    }
    // Faces without any usemtl carry material 0, so the list needs at least one entry for them to
    // point to.
    if (mesh.Materials.Count() == 0) {
        cSurface surface;
        surface.Name = "default";
        mesh.Materials.Add(surface);
    }
    AssignTextureNames(mesh);
    return true;
}

} // namespace comms
