#include "tools/io/SubdividedObj.h"

#include "framework/meshes/MeshFloatText.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/FaceSampling.h"
#include "tools/io/ObjTextFile.h"
#include "ui/tools/StoredToolData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// A point on a face side: the side's two ends (vertex or corner record indices) in ascending
// order and its place along the side in eighths, measured from the first end. A side whose two
// ends are one (the closing side of a triangle) belongs to its face alone.
struct SideKey {
    unsigned a, b;
    int t;
    int face;
    bool operator==(const SideKey& o) const { return a == o.a && b == o.b && t == o.t && face == o.face; }
};
struct SideKeyHash {
    size_t operator()(const SideKey& k) const {
        return (size_t(k.a) * 73856093u) ^ (size_t(k.b) * 19349663u) ^ (size_t(k.t) * 83492791u) ^ size_t(k.face);
    }
};
using SideTable = std::unordered_map<SideKey, int, SideKeyHash>;

SideKey MakeKey(unsigned a, unsigned b, int t, int face) {
    if (a > b) return {b, a, 8 - t, -1};
    return {a, b, t, a == b ? face : -1};
}

// A face as the writer walks it: its four corner records (a triangle's closing repeat counts as
// corner 3) and their vertices.
struct GridFace {
    int index;
    std::array<unsigned, 4> corner;
    std::array<unsigned, 4> vertex;
};

std::vector<GridFace> WritableFaces(PolyMesh& m) {
    std::vector<GridFace> faces;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = texelwalk::FaceRing(&m, f);
        if (ring.size() != 4 && ring.size() != 5) continue;
        GridFace g{f, {}, {}};
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            g.corner[size_t(k)] = ring[size_t(k)];
            ok = ring[size_t(k)] < unsigned(m.UVVerts.NValues) && m.UVVerts[int(ring[size_t(k)])].PosIndex >= 0 &&
                 m.UVVerts[int(ring[size_t(k)])].PosIndex < m.Verts.NValues;
            if (ok) g.vertex[size_t(k)] = unsigned(m.UVVerts[int(ring[size_t(k)])].PosIndex);
        }
        if (ok) faces.push_back(g);
    }
    return faces;
}

// The face coordinates of corners 0 to 3.
constexpr float kCornerU[4] = {0, 1, 1, 0};
constexpr float kCornerV[4] = {0, 0, 1, 1};

// The sides of step 4.3 in their order of writing: first pass the sides u = 0 (corner 0 to 3)
// and u = 1 (corner 1 to 2), second pass v = 0 (corner 0 to 1) and v = 1 (corner 3 to 2).
struct Side {
    int from, to;
    bool alongV;  // t runs along v (u fixed), else along u
    float fixed;
};
constexpr Side kSides[2][2] = {{{0, 3, true, 0.0f}, {1, 2, true, 1.0f}}, {{0, 1, false, 0.0f}, {3, 2, false, 1.0f}}};

// Calls point(side, t, key ends) for every side point of the face in the order of writing.
template <class F>
void ForSidePoints(int step, F point) {
    for (const auto& pass : kSides)
        for (int t = step; t <= 8 - step; t += step)
            for (const Side& s : pass) point(s, t);
}

comms::cVec2 CornerTex(PolyMesh& m, unsigned corner) {
    const VertexUV& c = m.UVVerts[int(corner)];
    return PolyMesh::UseOriginalUVforExport ? comms::cVec2(c.U0, c.V0) : comms::cVec2(c.u, c.v);
}


class HiPolyWriter {
public:
    HiPolyWriter(PolyMesh& m, int level, std::FILE* file)
        : m_(m), step_(1 << level), k_(8 >> level), file_(file), faces_(WritableFaces(m)),
          total_(4 * long(faces_.size()) * k_ * k_) {
        const size_t buckets = size_t(2 * m.Verts.NValues + 10);
        positions_.reserve(buckets);
        texcoords_.reserve(buckets);
    }

    bool Write(const std::string& mtlName) {
        Line("mtllib %s\n", mtlName.c_str());
        WritePositions();
        WriteTexCoords();
        WriteNormals();
        WriteFaces();
        return std::ferror(file_) == 0;
    }

private:
    int Inner() const { return (k_ - 1) * (k_ - 1); }

    template <class... A>
    void Line(const char* format, A... args) {
        std::fprintf(file_, format, args...);
        if (++lines_ - reported_ > 10000) {
            reported_ = lines_;
            ShowGlobalProgress("EXPORT_PROGRESS", int(std::min(lines_, total_)), int(total_));
        }
    }
    void Vec3(const char* tag, const comms::cVec3& p) { Line("%s %s\n", tag, Write3Floats(p.x, p.y, p.z)); }
    void Position(const comms::cVec3& p) { Vec3("v", p + m_.Shift); }

    // Each vertex pulled towards the painted surface at its quad corners: a copy, so that the
    // scene's own vertices stay where they are.
    std::vector<comms::cVec3> SmoothedVertices() {
        std::vector<comms::cVec3> sum(size_t(m_.Verts.NValues));
        std::vector<float> weight(sum.size(), 1.0f);
        for (int v = 0; v < m_.Verts.NValues; ++v) sum[size_t(v)] = comms::cVec3(m_.Verts[v].x, m_.Verts[v].y, m_.Verts[v].z);
        for (const GridFace& g : faces_) {
            if (texelwalk::FaceRing(&m_, g.index).size() != 5) continue;
            for (int k = 0; k < 4; ++k) {
                sum[g.vertex[size_t(k)]] += m_.GetInterpPointPos(g.index, kCornerU[k], kCornerV[k]) * 1024.0f;
                weight[g.vertex[size_t(k)]] += 1024.0f;
            }
        }
        for (size_t v = 0; v < sum.size(); ++v) sum[v] = sum[v] / weight[v];
        return sum;
    }

    // The inner grid points of a face, rows by v, within a row by u.
    template <class F>
    void ForInner(F point) const {
        for (int i = step_; i < 8; i += step_)
            for (int j = step_; j < 8; j += step_) point(float(j) / 8.0f, float(i) / 8.0f);
    }

    // Runs emit(face, u, v, number) for each side point met first under its key in `table`,
    // numbering them from `next`; `ends` gives the key ends of a corner.
    template <class Ends, class F>
    void ForNewSidePoints(SideTable& table, int next, Ends ends, F emit) {
        table.clear();
        for (const GridFace& g : faces_)
            ForSidePoints(step_, [&](const Side& s, int t) {
                const SideKey key = MakeKey(ends(g, s.from), ends(g, s.to), t, g.index);
                if (!table.emplace(key, next).second) return;
                ++next;
                const float along = float(t) / 8.0f;
                emit(g, s, s.alongV ? s.fixed : along, s.alongV ? along : s.fixed, along);
            });
    }
    static unsigned VertexEnd(const GridFace& g, int k) { return g.vertex[size_t(k)]; }
    static unsigned CornerEnd(const GridFace& g, int k) { return g.corner[size_t(k)]; }

    void WritePositions() {
        for (const comms::cVec3& p : SmoothedVertices()) Position(p);
        for (const GridFace& g : faces_)
            ForInner([&](float u, float v) { Position(m_.GetInterpPointPos(g.index, u, v)); });
        ForNewSidePoints(positions_, m_.Verts.NValues + int(faces_.size()) * Inner(), VertexEnd,
                         [&](const GridFace& g, const Side&, float u, float v, float) {
                             Position(m_.GetInterpPointPos(g.index, u, v));
                         });
    }

    void TexCoord(const comms::cVec2& c) { Line("vt %s\n", Write2Floats(c.x, c.y)); }

    void WriteTexCoords() {
        for (int c = 0; c < m_.UVVerts.NValues; ++c) TexCoord(CornerTex(m_, unsigned(c)));
        for (const GridFace& g : faces_) {
            comms::cVec2 c[4];
            for (int k = 0; k < 4; ++k) c[k] = CornerTex(m_, g.corner[size_t(k)]);
            ForInner([&](float u, float v) {
                TexCoord(c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v + (c[0] + c[2] - c[1] - c[3]) * (u * v));
            });
        }
        ForNewSidePoints(texcoords_, m_.UVVerts.NValues + int(faces_.size()) * Inner(), CornerEnd,
                         [&](const GridFace& g, const Side& s, float, float, float t) {
                             const comms::cVec2 a = CornerTex(m_, g.corner[size_t(s.from)]);
                             const comms::cVec2 b = CornerTex(m_, g.corner[size_t(s.to)]);
                             TexCoord(a + (b - a) * t);
                         });
    }

    void WriteNormals() {
        std::vector<comms::cVec3> sum(size_t(m_.Verts.NValues), comms::cVec3::Zero);
        for (const GridFace& g : faces_)
            for (int k = 0; k < 4; ++k)
                sum[g.vertex[size_t(k)]] += GetInterpPointN(m_, g.index, kCornerU[k], kCornerV[k]);
        for (comms::cVec3& n : sum) {
            const float length = n.Length();
            Vec3("vn", length > 0 ? n / length : n);
        }
        for (const GridFace& g : faces_)
            ForInner([&](float u, float v) { Vec3("vn", GetInterpPointN(m_, g.index, u, v)); });
        ForNewSidePoints(positions_, m_.Verts.NValues + int(faces_.size()) * Inner(), VertexEnd,
                         [&](const GridFace& g, const Side&, float u, float v, float) {
                             Vec3("vn", GetInterpPointN(m_, g.index, u, v));
                         });
    }

    // The position and texture coordinate numbers of the grid point (u, v) in eighths.
    std::pair<int, int> Numbers(const GridFace& g, int ordinal, int u, int v) {
        const bool uEdge = u == 0 || u == 8, vEdge = v == 0 || v == 8;
        if (uEdge && vEdge) {
            const int k = v == 0 ? (u == 0 ? 0 : 1) : (u == 0 ? 3 : 2);
            return {int(g.vertex[size_t(k)]), int(g.corner[size_t(k)])};
        }
        if (uEdge || vEdge) {
            // The side and the place along it, as `ForSidePoints` numbered them.
            const Side& s = uEdge ? kSides[0][u == 0 ? 0 : 1] : kSides[1][v == 0 ? 0 : 1];
            const int t = uEdge ? v : u;
            const int p = positions_.at(MakeKey(g.vertex[size_t(s.from)], g.vertex[size_t(s.to)], t, g.index));
            const int c = texcoords_.at(MakeKey(g.corner[size_t(s.from)], g.corner[size_t(s.to)], t, g.index));
            return {p, c};
        }
        const int offset = ordinal * Inner() + (v / step_ - 1) * (k_ - 1) + (u / step_ - 1);
        return {m_.Verts.NValues + offset, m_.UVVerts.NValues + offset};
    }

    void WriteFaces() {
        // The side tables hold the position and texture coordinate numbers again (the normals
        // refilled the position table with the same numbers).
        const char* lastMtl = nullptr;
        const char* lastObj = nullptr;
        for (size_t ordinal = 0; ordinal < faces_.size(); ++ordinal) {
            const GridFace& g = faces_[ordinal];
            const OneFace& face = m_.Faces[g.index];
            for (int i = 0; i < 8; i += step_)
                for (int j = 0; j < 8; j += step_) {
                    if (PolyMesh::UseOriginalUVforExport) {
                        const char* mtl = UVSetName(face.UVSetIdx);
                        const char* obj = ObjectName(face.ObjIdx);
                        if (lastMtl == nullptr || std::strcmp(mtl, lastMtl) != 0) Line("usemtl %s\n", mtl);
                        if (lastObj == nullptr || std::strcmp(obj, lastObj) != 0) Line("g %s\n", obj);
                        lastMtl = mtl;
                        lastObj = obj;
                    }
                    const int cu[4] = {j, j + step_, j + step_, j};
                    const int cv[4] = {i, i, i + step_, i + step_};
                    std::string line = "f ";
                    char number[48];
                    for (int k = 0; k < 4; ++k) {
                        const std::pair<int, int> n = Numbers(g, int(ordinal), cu[k], cv[k]);
                        std::snprintf(number, sizeof number, "%d/%d/%d ", n.first + 1, n.second + 1, n.first + 1);
                        line += number;
                    }
                    line += '\n';
                    Line("%s", line.c_str());
                }
        }
    }

    const char* UVSetName(int index) {
        return index >= 0 && index < m_.UVSets.NValues && m_.UVSets[index] != nullptr ? m_.UVSets[index]->Name.GetText() : "";
    }
    const char* ObjectName(int index) {
        return index >= 0 && index < m_.SubObjects.NValues && m_.SubObjects[index] != nullptr
                   ? m_.SubObjects[index]->Name.GetText()
                   : "";
    }

    PolyMesh& m_;
    const int step_, k_;
    std::FILE* file_;
    std::vector<GridFace> faces_;
    const long total_;
    long lines_ = 0, reported_ = 0;
    SideTable positions_, texcoords_;
};

} // namespace

bool SaveHiPolyObjFile(PolyMesh& mesh, const char* path, int level, bool flag) {
    if (level < 0 || level > 3 || path == nullptr) return false;
    std::string mtlName;
    return WriteObjText(path, "EXPORT_CAPTION", [&](std::FILE* file) {
        SaveMtlFile(mesh, path, mtlName, flag);
        return HiPolyWriter(mesh, level, file).Write(mtlName);
    });
}
