// The paint shift of square quad grids: surface point arrays and layer records move between
// faces by pointer; only faces whose texture orientation differs from their source's are copied
// texel by texel.
#include "paint/aux/WrapTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

WrapTool m_WrapTool;

namespace {

using comms::cVec3;

// Differences within the tolerance of `diffuv` give 0, so rounding noise in the coordinates does
// not pass for a direction.
int Sign(float a, float b) {
    if (!diffuv(a, b)) return 0;
    return a > b ? 1 : -1;
}

void NotSquare() {
    ClassArray<_str> buttons;
    buttons.Add(new _str("OK"));
    ShowModalMessageBox(TextManager::GetText("NO_SQUARE"), TextManager::GetText("NO_SQUARE_CAP"), buttons, 0, nullptr,
                        nullptr, nullptr);
}

// How a face's texel axes lie in the texture: `su1` and `sv1` are the signs of the change in u and
// v from corner 0 to corner 1, `su3` and `sv3` those from corner 0 to corner 3. A face whose u
// rises towards corner 1 and v towards corner 3 has `su1` = `sv3` = 1 and zeros elsewhere.
struct Signs {
    int su1 = 0, su3 = 0, sv1 = 0, sv3 = 0;
    bool operator==(const Signs& o) const { return su1 == o.su1 && su3 == o.su3 && sv1 == o.sv1 && sv3 == o.sv3; }
};

// The destination texel (x, y), both from 1, takes the source texel this returns (from 0).
int SourceTexel(const Signs& d, const Signs& s, int x, int y, int w, int h) {
    // The destination's signs turn (x, y) into p along u and q along v; a negative value is
    // counted from the far end. The source's signs, applied transposed, lead back to its own x and
    // y. With w = h = 4, a destination of `su1` -1, `sv3` 1 and a source of `su1` 1, `sv3` 1,
    // texel (1, 2) gives p = -1 + 5 = 4, q = 2, then xs = 4, ys = 2 and index 7.
    int p = d.su1 * x + d.su3 * y;
    if (p < 0) p += w + 1;
    int q = d.sv1 * x + d.sv3 * y;
    if (q < 0) q += w + 1;
    int xs = s.su1 * p + s.sv1 * q;
    if (xs < 0) xs += w + 1;
    int ys = s.su3 * p + s.sv3 * q;
    if (ys < 0) ys += h + 1;
    // Signs that are not one clean axis each can sum to 0 or beyond the edge; the clamp keeps the
    // index inside the array.
    xs = std::min(std::max(xs, 1), w);
    ys = std::min(std::max(ys, 1), h);
    return (ys - 1) * w + (xs - 1);
}

template <class T>
void Reorder(T* texels, const Signs& d, const Signs& s, int w, int h) {
    if (texels == nullptr) return;
    // The array is rewritten in place, so the reads need a copy: a texel may be overwritten before
    // another one takes it.
    const std::vector<T> source(texels, texels + size_t(w) * size_t(h));
    for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) texels[(y - 1) * w + (x - 1)] = source[size_t(SourceTexel(d, s, x, y, w, h))];
}

} // namespace

// Compares squares, so the tolerance is about 0.00001 in u or v.
bool diffuv(float a, float b) { return (a - b) * (a - b) > 1e-10f; }

// Shifts by whole faces. The checks, the dialog and the cell table all come before the first
// write, so a refusal or a cancel leaves the mesh as it was.
void WrapTool::PerformShift(float u, float v, bool interactive) {
    PolyMesh& m = PMS;
    const int n = m.Faces.NValues;
    const int side = int(std::sqrt(double(n)));
    bool square = n > 0 && side * side == n;
    std::vector<std::array<unsigned, 4>> rings(static_cast<size_t>(n));
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < n && square; ++f) {
        const OneFace& face = m.Faces[f];
        ring.NValues = 0;
        square = m.GetFaceVerts(unsigned(f), ring) == 4 && face.TexW == face.TexH && face.TexW != 0 &&
                 face.TexW == m.Faces[0].TexW && face.Points != nullptr;
        for (int k = 0; k < 4 && square; ++k) rings[size_t(f)][size_t(k)] = ring[k];
    }
    if (!square) {
        NotSquare();
        return;
    }
    if (interactive) {
        uv_shift shift;
        ClassArray<_str> buttons;
        buttons.Add(new _str("OK"));
        buttons.Add(new _str("Cancel"));
        // Only result 1 goes on; the values are then read from the static members of `uv_shift`
        // and replace the arguments.
        if (ShowModalMessageBox(TextManager::GetText("SHIFT_UV_MSG"), TextManager::GetText("SHIFT_UV_HDR"), buttons, 0,
                                &shift, nullptr, nullptr) != 1)
            return;
        u = uv_shift::inv_shift ? -uv_shift::u_shift : uv_shift::u_shift;
        v = uv_shift::inv_shift ? -uv_shift::v_shift : uv_shift::v_shift;
    }
    // Entry k of the corner ring; entry 4 closes it on entry 0.
    const auto corner = [&](int f, int k) -> const VertexUV& { return m.UVVerts[int(rings[size_t(f)][size_t(k % 4)])]; };
    std::vector<int> table(static_cast<size_t>(n), -1);
    std::vector<Signs> signs(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f) {
        // The mean of the corners lies inside the cell, away from its borders, so rounding does
        // not tip it into a neighbour. With side 4, a centre of (0.375, 0.625) gives column 1, row
        // 2 and cell 9.
        float au = 0, av = 0;
        for (int k = 1; k <= 4; ++k) {
            au += corner(f, k).u / 4;
            av += corner(f, k).v / 4;
        }
        const int r = int(std::floor(float(side) * av)), c = int(std::floor(float(side) * au));
        if (r < 0 || r >= side || c < 0 || c >= side) {
            NotSquare();
            return;
        }
        table[size_t(r * side + c)] = f;
        signs[size_t(f)] = Signs{Sign(corner(f, 1).u, corner(f, 0).u), Sign(corner(f, 3).u, corner(f, 0).u),
                                 Sign(corner(f, 1).v, corner(f, 0).v), Sign(corner(f, 3).v, corner(f, 0).v)};
    }
    // There are as many cells as faces, so a cell left empty means two faces met in another. Past
    // this loop each cell has exactly one face.
    for (int cell : table)
        if (cell < 0) {
            NotSquare();
            return;
        }
    if (interactive) Offset_Undo::Drop(u, v);

    // Every layer record but the first leaves its face, keyed by (face, record index - 1).
    std::unordered_map<long long, OneFaceLayer> kept;
    kept.reserve(65536);
    std::vector<SurfPoint3D*> points(static_cast<size_t>(n));
    for (int f = 0; f < n; ++f) {
        OneFace& face = m.Faces[f];
        // The face number sits above the low 16 bits and the record index below; the limit of
        // 10000 keeps the index from running into the face bits. Record 1 of face 3 gets the key 3
        // * 65536 + 0.
        for (int k = 1; k < face.NumLayers && k <= 10000; ++k) kept[(long long)f << 16 | (k - 1)] = face.Layers[k];
        face.NumLayers = std::min(face.NumLayers, 1);
        // The pointers are noted for all faces first, because the loop below overwrites `Points`
        // on faces that are still to serve as sources.
        points[size_t(f)] = face.Points;
    }
    cVec3 average = cVec3::Zero;
    for (int i = 0; i < m.Normals.NValues; ++i) average += m.Normals[i];
    // Normals that cancel out leave the zero vector instead of being divided by zero.
    if (average.Length() > 0) average = average / average.Length();

    const int w = m.Faces[0].TexW, h = m.Faces[0].TexH;
    // The cast cuts towards zero, so opposite shifts give opposite counts: with side 8, 0.3 gives
    // 2 and -0.3 gives -2. Undo relies on this; rounding down would give -3.
    const int du = int(float(side) * u), dv = int(float(side) * v);
    std::vector<int> renormal;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const int d = table[size_t(r * side + c)];
            // `%` keeps the sign of a negative sum, hence the second step: with side 4, column 1
            // and `du` -3, -2 becomes 2.
            const int s = table[size_t(((r + dv) % side + side) % side * side + ((c + du) % side + side) % side)];
            OneFace& to = m.Faces[d];
            to.Points = points[size_t(s)];
            // A source with 0xFFFFFFFF among its neighbours puts the destination face on the list
            // once; its normals are made after the positions are final.
            for (unsigned nb : m.Faces[s].Neib)
                if (nb == 0xFFFFFFFFu) {
                    renormal.push_back(d);
                    break;
                }
            const bool same = signs[size_t(d)] == signs[size_t(s)];
            // Round 0 runs even without a kept record, since the surface points need their base
            // normal and perhaps reordering. Later rounds end at the first missing key, which
            // works because the keys of a face have no gaps.
            for (int k = 0;; ++k) {
                const auto found = kept.find((long long)s << 16 | k);
                if (found == kept.end() && k > 0) break;
                if (found != kept.end()) InsertFaceLayer(to, to.NumLayers, found->second);
                if (same) {
                    if (k == 0)
                        for (int i = 0; i < w * h; ++i) to.Points[i].BaseN = average;
                    continue;
                }
                if (found != kept.end()) Reorder(found->second.Points, signs[size_t(d)], signs[size_t(s)], w, h);
                if (k == 0) {
                    // Each source serves one destination, so reordering the array just taken over
                    // disturbs no other face.
                    Reorder(to.Points, signs[size_t(d)], signs[size_t(s)], w, h);
                    for (int i = 0; i < w * h; ++i) to.Points[i].BaseN = average;
                }
            }
        }
    // Positions again from the visible layers.
    for (int f = 0; f < n; ++f) {
        OneFace& face = m.Faces[f];
        for (int i = 0; i < w * h; ++i) {
            SurfPoint3D& p = face.Points[i];
            // The sum starts from zero, so hidden layers and the old position add nothing.
            cVec3 pos = cVec3::Zero;
            for (int k = 0; k < face.NumLayers; ++k) {
                const OneLayerInfo* info = face.Layers[k].Layer;
                OneLayerPoint* values = face.Layers[k].Points;
                if (info == nullptr || !info->Visible || values == nullptr) continue;
                pos += values[i].Disp * info->DepthTransparency;
                // Power 0.5, opacity 0.5 and scale 1 give 0.5 * 0.5 * 2 / 1 = 0.5 along the base
                // normal.
                const float t = info->EmbossPower * values[i].Opacity * 2 / m.Scale;
                values[i].Emboss = t;
                pos += p.BaseN * t;
            }
            p.Pos = pos;
        }
    }
    for (int f : renormal) m.CreateFaceNormals(f, false);
    for (int i = 0; i < m.Verts.NValues; ++i) m.InvalidatePosVertex(unsigned(i));
    // Entry k - 1 is the place of ring corner k within the face, with corner 4 closing on corner 0
    // at (0, 0). This matches `Signs`: corner 1 lies along x, corner 3 along y.
    const float at[4][2] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int f = 0; f < n; ++f)
        for (int k = 1; k <= 4; ++k) {
            const cVec3 p = m.GetInterpPointPos(f, at[k - 1][0], at[k - 1][1]);
            // A position shared by several faces is written once for each of them, and the last
            // one stands.
            VertexPos& vp = m.Verts[corner(f, k).PosIndex];
            vp.x = p.x;
            vp.y = p.y;
            vp.z = p.z;
        }
    m.SetAllDirty();
}

// Records only the shift, since the opposite shift brings the faces back.
void Offset_Undo::Drop(float u, float v) {
    MemoryBinStream s;
    s.WriteDWORD(UndoMaster::Tag("OFST"));
    s.Write(&u, 4);
    s.Write(&v, 4);
    UndoMaster::SaveUndoInfo(s);
}

void Offset_Undo::Undo(BinStream& stream) {
    float u = 0, v = 0;
    if (stream.BytesLeft() < 8) return;
    stream.Read(&u, 4);
    stream.Read(&v, 4);
    // The record holds the opposite shift about to be made, so undoing it shifts forward again.
    // `false` then skips the dialog and a second record.
    Drop(-u, -v);
    m_WrapTool.PerformShift(-u, -v, false);
}
