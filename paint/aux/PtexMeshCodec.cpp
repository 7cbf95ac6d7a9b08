// Ptex maps of the paint mesh. A patch's texels form one grid of (grid columns x TexW) by (grid
// rows x TexH) texels; the Ptex face covering it has power-of-two sides, and every Ptex texel
// takes the patch texel at its place in that grid, so that each face's own grid is read and
// nothing beyond it. `AppOptions::FlipPtexQuads` on: Ptex u runs along the patch's columns and
// its edges are the patch edges in order; off: u runs down the rows and the edges are reversed.
#include "paint/aux/PtexMeshCodec.h"

#include "framework/meshes/PtexFile.h"
#include "framework/meshes/PtexZip.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"
#include "paint/aux/PtexResolutionReset.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Moves one channel group of the mesh's texels out to a Ptex file and back. Both directions view a
// patch through PatchGrid, which turns a sub-face list into a checked grid of faces. Encoding
// hashes the patch edges first, then for each patch builds the resolution and adjacency record,
// fills a texel buffer through TexelValues and writes both, ending with the topology as metadata.
// Decoding first resizes the faces to suit the file, then samples it for each texel through
// StoreTexel into the current layer, and recomposes and redraws last.
struct ModeInfo {
    int Type, Channels, Alpha;
};

// Indexed by mode. TexelValues must fill exactly Channels samples of Type for the same mode, since
// FaceTexels sizes its buffer from this table.
constexpr ModeInfo kModes[5] = {{comms::PtexUInt8, 4, 3},
                                {comms::PtexUInt8, 1, -1},
                                {comms::PtexFloat, 1, -1},
                                {comms::PtexFloat, 3, -1},
                                {comms::PtexFloat, 3, -1}};

// The faces of a patch that exist in the mesh, as a grid of `Columns` x `Rows`.
struct PatchGrid {
    const SubFaceList* List = nullptr;
    int Columns = 0, Rows = 0;
    int W0 = 0, H0 = 0;

    PatchGrid(PolyMesh& m, const SubFaceList& s) : List(&s) {
        const int n = s.SubFaces.Count();
        // Only whole rows count: CellsU = 4 with 10 faces gives 4 columns and 10 / 4 = 2 rows,
        // leaving the last two faces out. A CellsV of 0 means as many rows as CellsU.
        Columns = s.CellsU > 0 ? std::min(s.CellsU, n) : 0;
        Rows = Columns > 0 ? std::min(s.CellsV > 0 ? s.CellsV : s.CellsU, n / Columns) : 0;
        // One face index outside the mesh empties the whole grid, which also ends the loop, so
        // later code can index with Face(k) unchecked.
        for (int k = 0; k < Columns * Rows; ++k)
            if (Face(k) < 0 || Face(k) >= m.Faces.NValues) Columns = Rows = 0;
        if (Columns > 0) {
            W0 = std::max(1, int(m.Faces[Face(0)].TexW));
            H0 = std::max(1, int(m.Faces[Face(0)].TexH));
        }
    }
    bool Empty() const { return Columns == 0; }
    int Face(int k) const { return List->SubFaces[k]; }
    // Corner k (0-3) of the patch; -1 when the grid does not hold it.
    int Corner(int k) const {
        const int n = List->CellsU;
        // GridPos is read as rows of n + 1 points, and the corners go round the patch: n = 2 gives
        // points 0, 2, 8 and 6. Consecutive corners therefore bound an edge.
        const int at[4] = {0, n, (n + 1) * (n + 1) - 1, n * (n + 1)};
        return at[k] >= 0 && at[k] < List->GridPos.Count() ? List->GridPos[at[k]] : -1;
    }
};

// The values of a texel for the mode, in channel order.
void TexelValues(PolyMesh& m, int face, int point, int mode, unsigned char* out) {
    const SurfPoint3D& p = m.Faces[face].Points[point];
    if (mode == 0) {
        // Opacity 1.0 becomes 255 and 0.5 becomes 127, as the product is cut, not rounded.
        const unsigned char bytes[4] = {(unsigned char)(p.Color >> 16), (unsigned char)(p.Color >> 8),
                                        (unsigned char)p.Color, (unsigned char)(int(p.Opacity * 255.0f) & 0xFF)};
        std::memcpy(out, bytes, 4);
        return;
    }
    if (mode == 1) {
        out[0] = (unsigned char)(p.Color >> 24);
        return;
    }
    comms::cVec3 v = p.Pos + m.Shift;
    // Mode 3 keeps the shifted position; modes 2 and 4 take the unshifted position less the
    // displacement of layer 0.
    if (mode != 3) {
        const OneFaceLayer* base = m.GetSomeLayer(face, 0, true);
        v = p.Pos - base->Points[point].Disp;
    }
    if (mode == 2) {
        const float d = v.x * p.N.x + v.y * p.N.y + v.z * p.N.z;
        std::memcpy(out, &d, 4);
        return;
    }
    const float xyz[3] = {v.x, v.y, v.z};
    std::memcpy(out, xyz, 12);
}

// The Ptex face record of patch i: resolution and adjacency.
comms::PtexFaceInfo FaceRecord(PatchGrid& g, int patch, PtexEdgeHash& edges, bool flip) {
    comms::PtexFaceInfo info;
    if (g.Empty()) return info;
    // The record holds exponents, rounded up: 3 columns of 8 texels make 24, stored as 5 for a
    // side of 32.
    int u = GetPow2(g.W0 * g.Columns), v = GetPow2(g.H0 * g.Rows);
    if (!flip) swap2(u, v);
    info.ResU = (unsigned char)u;
    info.ResV = (unsigned char)v;
    for (int j = 0; j < 4; ++j) {
        // Without flip, Ptex edge j is patch edge 3 - j, and the neighbour's edge number is
        // reversed by the same rule. An edge shared with no other patch gets face -1 and edge 0.
        const int e = flip ? j : 3 - j;
        const bi_DWORD* n = getadj(edges, patch, g.Corner(e), g.Corner((e + 1) % 4));
        info.AdjFaces[j] = n != nullptr ? int(n->a) : -1;
        const int edge = n == nullptr ? 0 : flip ? int(n->b) : 3 - int(n->b);
        info.AdjEdges = (unsigned char)(info.AdjEdges | (edge << (2 * j)));
    }
    return info;
}

// The texels of a patch's Ptex face, rows one after another, u fastest.
std::vector<unsigned char> FaceTexels(PolyMesh& m, const PatchGrid& g, const comms::PtexFaceInfo& info, int mode,
                                      bool flip) {
    const ModeInfo& mi = kModes[mode];
    const size_t texel = size_t(mi.Channels * comms::PtexSampleSize(mi.Type));
    const int w = info.Width(), h = info.Height();
    // Zero filled, so an empty patch or a face without points yields zero texels.
    std::vector<unsigned char> out(size_t(w) * size_t(h) * texel, 0);
    if (g.Empty()) return out;
    const int cols = g.W0 * g.Columns, rows = g.H0 * g.Rows;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The Ptex side is at least as long as the grid side, so texels are repeated, not
            // dropped: with 24 columns on a side of 32, x = 1 gives 0, x = 2 gives 1 and x = 31
            // gives 23, still inside the grid.
            const int c = (flip ? x : y) * cols / (flip ? w : h), r = (flip ? y : x) * rows / (flip ? h : w);
            const int face = g.Face((r / g.H0) * g.Columns + c / g.W0);
            const OneFace& f = m.Faces[face];
            if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) continue;
            // A face whose grid differs from the first face's is read at the same relative place.
            const int px = (c % g.W0) * f.TexW / g.W0, py = (r % g.H0) * f.TexH / g.H0;
            TexelValues(m, face, py * f.TexW + px, mode, &out[(size_t(y) * size_t(w) + size_t(x)) * texel]);
        }
    return out;
}

// One sample of the face data as the mode takes it: a byte for modes 0 and 1, else a float.
struct Sample {
    comms::cFile* Data;
    int Type;
    int Size;
    unsigned char Byte(int at) const {
        // The index counts samples, not bytes: sample 3 of 4-byte data starts at byte 12.
        Data->Pos = at * Size;
        return comms::ReadDataItem(Data, Type);
    }
    float Float(int at) const {
        Data->Pos = at * Size;
        return comms::ReadFloatItem(Data, Type);
    }
};

void SetByte(unsigned int& word, int shift, unsigned char value) {
    word = (word & ~(0xFFu << shift)) | (unsigned(value) << shift);
}

// Writes one file texel into one layer point; `at` is the index of its first sample. Channels the
// mode has no use for are skipped, and those the file lacks leave the point's value alone: a
// three-channel colour file keeps the opacity. Modes 2 and 3 replace the displacement, while mode
// 4 adds to it.
void StoreTexel(PolyMesh& m, const SurfPoint3D& p, OneLayerPoint& t, const Sample& s, int at, int channels,
                int mode) {
    if (mode == 0 && channels == 1) {
        // A single channel is taken as grey: the multiplication repeats the byte, so 0x40 becomes
        // 0x404040.
        t.Color = unsigned(s.Byte(at)) * 0x10101u;
        t.Opacity = 1.0f;
        return;
    }
    for (int ch = 0; ch < channels; ++ch) {
        if (mode == 0) {
            static const int shifts[3] = {16, 8, 0};
            if (ch < 3) SetByte(t.Color, shifts[ch], s.Byte(at + ch));
            else if (ch == 3) t.Opacity = float(s.Byte(at + ch)) / 255.0f;
        } else if (mode == 1 && ch == 0) {
            SetByte(t.Color, 24, s.Byte(at));
        } else if (mode == 2 && ch == 0) {
            t.Disp = p.N * s.Float(at);
        } else if (mode == 3 && ch < 3) {
            float* d = &t.Disp.x;
            // Takes the mesh shift and the point's own position off the absolute position, leaving
            // the offset between them. The indexing relies on x, y and z lying next to each other.
            d[ch] = s.Float(at + ch) - (&m.Shift.x)[ch] - (&p.Pos.x)[ch];
        } else if (mode == 4 && ch < 3) {
            (&t.Disp.x)[ch] += s.Float(at + ch);
        }
    }
}

} // namespace

int GetPow2(int n) {
    // Values of 1 and below give 0, and 24 gives 5. The bound of 30 keeps the shift within a
    // positive int, so a larger n also yields 30.
    int k = 0;
    while (k < 30 && (1 << k) < n) ++k;
    return k;
}

bi_DWORD* getadj(PtexEdgeHash& hash, int patch, int a, int b) {
    DWORDS2 key{unsigned(a), unsigned(b)};
    key.sort();
    // Several patches can be stored under one edge; n steps through them, passing over the patch's
    // own entries, until get returns null.
    for (int n = 0;; ++n) {
        bi_DWORD* e = hash.get(key, n, false);
        if (e == nullptr || int(e->a) != patch) return e;
    }
}

int GetAdj(PolyMesh* mesh, int face, int other) {
    if (face < 0 || face >= mesh->Faces.NValues) return 0;
    const unsigned int* n = mesh->Faces[face].Neib;
    const unsigned o = unsigned(other);
    return n[3] == o ? 1 : n[1] == o ? 2 : n[2] == o ? 3 : 0;
}

bool cMeshPtex_Encode(PolyMesh* mesh, comms::cData* data, int mode) {
    // Copied before Clear, so the path stays usable whatever Clear does to data's own name.
    const std::string path = data->FilePn.ToCharPtr();
    data->Clear();
    if (mode < 0 || mode > 4) return false;
    const ModeInfo& mi = kModes[mode];
    const bool flip = AppOptions::FlipPtexQuads;
    const int patches = mesh->SubFaceLists.NValues;
    std::string error;
    comms::PtexWriter* w = comms::PtexWriter::open(path.c_str(), 1, mi.Type, mi.Channels, mi.Alpha, patches, error, true);
    if (w == nullptr) {
        comms::cLog::Warning("cMeshPtex_Encode(): %s: \"%s\".", error.c_str(), path.c_str());
        return false;
    }
    std::vector<PatchGrid> grids;
    PtexEdgeHash edges;
    // All edges are hashed before the first face record is made, because a patch may border one
    // with a higher number. Empty patches keep their place in `grids`, so that index, patch and
    // Ptex face share one number.
    for (int i = 0; i < patches; ++i) {
        grids.emplace_back(*mesh, *mesh->SubFaceLists[i]);
        if (grids.back().Empty()) continue;
        for (int e = 0; e < 4; ++e) {
            DWORDS2 key{unsigned(grids.back().Corner(e)), unsigned(grids.back().Corner((e + 1) % 4))};
            key.sort();
            edges.add(key, bi_DWORD{unsigned(i), unsigned(e)});
        }
    }
    std::vector<int> counts, indices;
    bool ok = true;
    for (int i = 0; i < patches; ++i) {
        PatchGrid& g = grids[size_t(i)];
        const comms::PtexFaceInfo info = FaceRecord(g, i, edges, flip);
        const std::vector<unsigned char> texels = FaceTexels(*mesh, g, info, mode, flip);
        // The call stands before && so that the remaining faces are still written after one has
        // failed.
        ok = w->writeFace(i, info, texels.data(), 0) && ok;
        counts.push_back(g.Empty() ? 0 : 4);
        if (g.Empty()) continue;
        // The corners run 0, 1, 2, 3 with flip and 0, 3, 2, 1 without, matching the exchange of u
        // and v in FaceRecord.
        for (int k : {0, flip ? 1 : 3, 2, flip ? 3 : 1}) indices.push_back(g.Corner(k));
    }
    const int last = indices.empty() ? -1 : *std::max_element(indices.begin(), indices.end());
    std::vector<float> positions;
    for (int v = 0; v <= last; ++v) {
        const bool in = v < mesh->Verts.NValues;
        positions.push_back(in ? mesh->Verts[v].x : 0.0f);
        positions.push_back(in ? mesh->Verts[v].y : 0.0f);
        positions.push_back(in ? mesh->Verts[v].z : 0.0f);
    }
    w->writeMeta("PtexFaceVertCounts", counts.data(), int(counts.size()));
    w->writeMeta("PtexFaceVertIndices", indices.data(), int(indices.size()));
    w->writeMeta("PtexVertPositions", positions.data(), int(positions.size()));
    if (!ok) error = "a face could not be stored";
    // A failed face skips close, which keeps the message set above; release follows in both cases.
    ok = ok && w->close(error);
    if (!ok) comms::cLog::Warning("cMeshPtex_Encode(): %s: \"%s\".", error.c_str(), path.c_str());
    w->release();
    return ok;
}

// `mesh` has to be the scene mesh PMS, because the resizing and the final update work on PMS's
// faces.
void cMeshPtex_Decode(PolyMesh* mesh, comms::cData& data, int mode) {
    const char* path = data.FilePn.ToCharPtr();
    if (mode < 0 || mode > 4) return;
    std::string error;
    comms::PtexTexture* t = comms::PtexTexture::open(path, error, false);
    if (t == nullptr) {
        comms::cLog::Warning("cMeshPtex_Decode(): %s: \"%s\".", error.c_str(), path);
        return;
    }
    const bool flip = AppOptions::FlipPtexQuads;
    const int count = std::min(t->numFaces(), mesh->SubFaceLists.NValues);
    const int channels = t->numChannels(), ss = comms::PtexSampleSize(t->dataType());
    DynArray<int, 15> faces;
    DynArray<comms::cVec<int, 3>, 15> sizes;
    std::vector<PatchGrid> grids;
    for (int k = 0; k < count; ++k) {
        grids.emplace_back(*mesh, *mesh->SubFaceLists[k]);
        const PatchGrid& g = grids.back();
        const comms::PtexFaceInfo& info = t->getFaceInfo(k);
        const int K = flip ? info.Width() : info.Height(), L = flip ? info.Height() : info.Width();
        for (int i = 0; i < g.Columns * g.Rows; ++i) {
            faces.Add(g.Face(i));
            // Each face asks for an even share of the Ptex side, at least 2: 32 texels over 3
            // columns give 10 per face. The third value is the level, 0.
            sizes.Add(comms::cVec<int, 3>(std::max(2, K / g.Columns), std::max(2, L / g.Rows), 0));
        }
    }
    // Has to come before any texel is stored, since it replaces the point arrays. No update is
    // asked for here, because UpdateSelFaces recomposes the faces once the values are in.
    ReSetPtexResolution(faces, sizes, false);
    for (int k = 0; k < count; ++k) {
        const PatchGrid& g = grids[size_t(k)];
        if (g.Empty()) continue;
        const comms::PtexFaceInfo& info = t->getFaceInfo(k);
        const int K = flip ? info.Width() : info.Height(), L = flip ? info.Height() : info.Width();
        std::vector<unsigned char> bytes(size_t(K) * size_t(L) * size_t(channels * ss));
        t->getData(k, bytes.data(), 0);
        comms::cFile buffer;
        if (!buffer.Copy(bytes.data(), int(bytes.size()), "")) continue;
        const Sample s{&buffer, t->dataType(), ss};
        for (int l = 0; l < g.Rows; ++l)
            for (int x = 0; x < g.Columns; ++x) {
                const int face = g.Face(l * g.Columns + x);
                const OneFace& f = mesh->Faces[face];
                if (f.Points == nullptr) continue;
                OneFaceLayer* layer = mesh->GetSomeLayer(face, mesh->CurrLayer, true);
                for (int r = 0; r < f.TexH; ++r)
                    for (int c = 0; c < f.TexW; ++c) {
                        // Uses the grid the face has now, which may differ from the requested
                        // size. With K = 32 and 3 columns of TexW = 10, x = 2 and c = 9 give 29 *
                        // 32 / 30 = 30, below K.
                        const int a = ((x * f.TexW + c) * K) / (g.Columns * f.TexW);
                        const int b = ((l * f.TexH + r) * L) / (g.Rows * f.TexH);
                        // A Ptex row is K texels long with flip and L without: K = 32, a = 5, b =
                        // 2 and 3 channels give (2 * 32 + 5) * 3 = 207.
                        const int at = (flip ? b * K + a : a * L + b) * channels;
                        StoreTexel(*mesh, f.Points[r * f.TexW + c], layer->Points[r * f.TexW + c], s, at, channels, mode);
                    }
            }
    }
    t->release();
    UpdateSelFaces(faces);
    if (PaintMeshHooks::OnChangeMtlList != nullptr) PaintMeshHooks::OnChangeMtlList();
}
