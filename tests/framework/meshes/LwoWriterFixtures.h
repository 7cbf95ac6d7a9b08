// Small meshes for the LWO writer tests, the writer run into bytes, and a walk over the chunks
// and sub-chunks of what it wrote.
#pragma once

#include "MeshTestFiles.h"

#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshLwo.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace lwotest {

/// The file the writer makes of `mesh`.
inline std::string Encode(comms::cMeshConatainer& mesh) {
    meshtest::TempDir dir;
    const std::string path = dir.File("out.lwo");
    {
        comms::cData data;
        data.SetFilePn(path.c_str(), true);
        comms::cMeshLwo().Encode(mesh, &data);
        data.Finish();
    }
    return meshtest::Read(path);
}

inline uint32_t U4(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<unsigned char>(b[at + 3]);
}
inline uint32_t U2(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}
inline float F4(const std::string& b, size_t at) {
    const uint32_t bits = U4(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

struct Chunk {
    std::string id;
    std::string body;
};

/// The chunks of a FORM body (from byte 12 of the file), or of a sub-chunk list with 2-byte
/// sizes when `sub` is set.
inline std::vector<Chunk> Chunks(const std::string& bytes, size_t from, bool sub) {
    std::vector<Chunk> out;
    const size_t head = sub ? 6 : 8;
    for (size_t at = from; at + head <= bytes.size();) {
        const size_t size = sub ? U2(bytes, at + 4) : U4(bytes, at + 4);
        out.push_back({bytes.substr(at, 4), bytes.substr(at + head, size)});
        at += head + size;
    }
    return out;
}

inline std::vector<Chunk> FileChunks(const std::string& file) { return Chunks(file, 12, false); }

/// The chunks with the id, in file order.
inline std::vector<std::string> Bodies(const std::vector<Chunk>& chunks, const std::string& id) {
    std::vector<std::string> out;
    for (const Chunk& c : chunks)
        if (c.id == id) out.push_back(c.body);
    return out;
}

inline std::string Ids(const std::vector<Chunk>& chunks) {
    std::string out;
    for (const Chunk& c : chunks) out += (out.empty() ? "" : " ") + c.id;
    return out;
}

/// The length of the padded string at `at`.
inline size_t S0Size(const std::string& b, size_t at) {
    const size_t n = std::strlen(b.c_str() + at) + 1;
    return n + (n & 1);
}

/// The sub-chunks of a "SURF" body, after its name and source strings.
inline std::vector<Chunk> SurfaceParts(const std::string& surf) {
    const size_t name = S0Size(surf, 0);
    return Chunks(surf, name + S0Size(surf, name), true);
}

using Rec = comms::cVec<int, 3>;

/// Appends a polygon with the corners' positions and texture coordinates (-1 for none).
inline void Polygon(comms::cMeshConatainer& m, int material, int texture, int object,
                    std::initializer_list<int> positions, std::initializer_list<int> uvs = {}) {
    m.Raw.Add(Rec(static_cast<int>(positions.size()), material | (texture << 16), object));
    auto uv = uvs.begin();
    for (int p : positions) m.Raw.Add(Rec(p, uv != uvs.end() ? *uv++ : -1, -1));
}

inline void AddObject(comms::cMeshConatainer& m, const char* name) {
    comms::cMeshConatainer::Object o;
    o.Name = name;
    m.Objects.Add(o);
}

inline void AddSurface(comms::cMeshConatainer& m, const char* name) {
    comms::cSurface s;
    s.Name = name;
    m.Materials.Add(s);
}

/// One object A, one surface S, three points, one triangle without texture coordinates.
inline void Triangle(comms::cMeshConatainer& m) {
    AddObject(m, "A");
    AddSurface(m, "S");
    m.Positions.Add(comms::cVec3(1, 2, 3));
    m.Positions.Add(comms::cVec3(0, 0, 0));
    m.Positions.Add(comms::cVec3(0, 1, 0));
    Polygon(m, 0, 0, 0, {0, 1, 2});
}

} // namespace lwotest
