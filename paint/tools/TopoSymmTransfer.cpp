// Carrying the current layer across the topological symmetry: whole-layer copies and flips, the
// resampling of a face's grid onto its counterpart, and the texel-by-texel copy of faces whose
// paint lives in a render target's texel store.
#include "paint/tools/TopoSymmTransfer.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/tools/CopyFaceToFace.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"

#include "framework/core/cVec4.h"

#include <algorithm>
#include <utility>

namespace topo {

// Moves the current layer's values from faces to their matched counterparts along two routes. Grid
// faces are copied texel for texel when both grids fit the pair's shift and otherwise pass through
// resampled buffers, while faces with texel stores are mapped through UV triangles into a list of
// pending writes. Operate drives both routes: it completes layer records, gathers values, writes
// them, and lets FinishFaces settle the vertices that TouchCorners marked. The mesh PMS and its
// CurrLayer are shared by these steps, so Operate sets the stores' current layer before it reads
// from them.
ShiftFlags FlagsOf(unsigned t) {
    switch (t) {
    case 0: return {true, false, false};
    case 1: return {false, false, true};
    case 2: return {false, true, false};
    case 3: return {true, true, true};
    default: return {false, false, false};
    }
}

// The parity of t matters because odd shifts exchange the axes: an 8 x 4 grid needs a 4 x 8
// partner for t = 1 but another 8 x 4 for t = 2. Operate relies on this check to index the target
// grid without a bounds test.
bool KeepsSizeRule(const OneFace& a, const OneFace& b, unsigned t) {
    if (a.Points == nullptr || b.Points == nullptr) return false;
    return t % 2 == 0 ? a.TexW == b.TexW && a.TexH == b.TexH : a.TexW == b.TexH && a.TexH == b.TexW;
}

// The swap must come before the flips, since W and H are the target's sizes. With t = 3, texel (6,
// 1) of an 8 x 4 grid becomes (1, 6) and then (2, 1) in the 4 x 8 target.
void TargetTexel(int& x, int& y, int W, int H, ShiftFlags f) {
    if (f.Swap) std::swap(x, y);
    if (f.FlipU) x = W - 1 - x;
    if (f.FlipV) y = H - 1 - y;
}

void TouchCorners(int face) {
    // Entries that name no existing vertex are skipped. The mark stays on the vertex until
    // FinishFaces clears it.
    for (int v : EntryVertices(PMS, unsigned(face)))
        if (v >= 0 && v < PMS.Verts.NValues) PMS.Verts[v].Touched = true;
}

void FinishFaces(int passType) {
    PMS.Apply_MT_Attrib(passType, 0, 0);
    PMS.Apply_MT_Normals(passType, 0, 0);
    for (int i = 0; i < PMS.Verts.NValues; ++i) {
        VertexPos& v = PMS.Verts[i];
        if (!v.Touched) continue;
        // Brings the position back to weight 1: x = 6 with W = 3 becomes x = 2. A weight of 0 is
        // left out to avoid a division by zero.
        if (v.W != 0 && v.W != 1) v.x /= v.W, v.y /= v.W, v.z /= v.W;
        v.W = 1;
        v.Touched = false;
        PMS.InvalidatePosVertex(unsigned(i));
    }
    // Runs over the whole normal array, not just the touched corners; zero-length normals have no
    // direction to scale and stay as they are.
    for (int i = 0; i < PMS.Normals.NValues; ++i)
        if (PMS.Normals[i].Length() > 0) PMS.Normals[i].Normalize();
}

// A layer record can exist without its Points array, so both are tested before a caller
// dereferences them.
bool BothLayers(int a, int b) {
    const OneFaceLayer* la = PMS.GetCurrentLayer(a, false);
    const OneFaceLayer* lb = PMS.GetCurrentLayer(b, false);
    return la != nullptr && la->Points != nullptr && lb != nullptr && lb->Points != nullptr;
}

void CompleteLayers(int a, int b) {
    // The lookups pass false so that asking does not itself create a record. When neither face has
    // one, nothing is added and the pair stays empty.
    const bool ha = PMS.GetCurrentLayer(a, false) != nullptr, hb = PMS.GetCurrentLayer(b, false) != nullptr;
    if (ha != hb) PMS.GetCurrentLayer(ha ? b : a, true);
}

bool TexelStored(int face) {
    const OneFace& f = PMS.Faces[face];
    return f.PtArray != nullptr && PMS.GetMPS(f.RTIdx) != nullptr;
}

comms::cVec3 TimesRow(const comms::cVec3& v, const comms::cMat3& m) { return v * m; }

// The texels of `dst` with the source UV each takes its value from.
struct TexelSource {
    int X, Y;
    // Points into the target face's PtArray, so it is valid only while that array is left
    // unchanged.
    const ShortPoint* Point;
    comms::cVec2 SrcUV;
};

// Cuts both faces into matching triangle fans around their first mapped corner and carries each
// target texel centre over by its weights in the target triangle. The result is empty when the
// corner counts differ, there are fewer than three corners, or the target has no usable store.
std::vector<TexelSource> MapTexels(int src, int dst, int t) {
    std::vector<TexelSource> out;
    const std::vector<unsigned> se = Entries(PMS, unsigned(src)), de = Entries(PMS, unsigned(dst));
    if (se.size() != de.size() || se.size() < 4) return out;
    // The last entry is not used as a corner of its own, so a list of five entries gives n = 4.
    const int n = int(se.size()) - 1;
    const auto uvOf = [](unsigned c) {
        return c < unsigned(PMS.UVVerts.NValues) ? comms::cVec2(PMS.UVVerts[int(c)].u, PMS.UVVerts[int(c)].v)
                                                 : comms::cVec2(0, 0);
    };
    std::vector<comms::cVec2> suv, duv;
    for (int j = 0; j < n; ++j) {
        suv.push_back(uvOf(se[size_t(j)]));
        // The target's corners are walked backwards because the faces mirror each other. The
        // double modulo keeps the index in range when t - 1 - j is negative: with n = 4 and t = 1,
        // source corners 0, 1, 2, 3 pair with target corners 0, 3, 2, 1.
        duv.push_back(uvOf(de[size_t((((t - 1 - j) % n) + n) % n)]));
    }
    const OneFace& df = PMS.Faces[dst];
    ModelPointsScope* store = PMS.GetMPS(df.RTIdx);
    if (store == nullptr || df.PtArray == nullptr || store->Width <= 0 || store->Height <= 0) return out;
    for (int i = 0; i < df.PtArray->Count; ++i) {
        const ShortPoint& p = df.PtArray->Points()[i];
        const comms::cVec2 uv((p.X + 0.5f) / float(store->Width), (p.Y + 0.5f) / float(store->Height));
        float best = 3.4028235e38f;
        comms::cVec2 from(0, 0);
        for (int j = 2; j < n; ++j) {
            const comms::cVec3 b = getuv(uv, duv[0], duv[size_t(j - 1)], duv[size_t(j)]);
            // The fan triangle with the smallest z wins, and a tie keeps the earlier one. Written
            // as a negation, the test also rejects NaN.
            if (!(b.z < best)) continue;
            best = b.z;
            from = suv[0] + (suv[size_t(j - 1)] - suv[0]) * b.x + (suv[size_t(j)] - suv[0]) * b.y;
        }
        out.push_back(TexelSource{p.X, p.Y, &p, from});
    }
    return out;
}

std::vector<TexelWrite> CollectTexels(int src, int dst, int t) {
    std::vector<TexelWrite> out;
    ModelPointsScope* from = PMS.GetMPS(PMS.Faces[src].RTIdx);
    ModelPointsScope* to = PMS.GetMPS(PMS.Faces[dst].RTIdx);
    if (from == nullptr || to == nullptr) return out;
    for (const TexelSource& s : MapTexels(src, dst, t)) {
        // Starts zeroed, so the fields are defined before the store fills them in.
        OneLayerPoint2D value{};
        from->GetInterpLayer(s.SrcUV.x, s.SrcUV.y, PMS.CurrLayer, &value, false);
        out.push_back(TexelWrite{to, s.X, s.Y, value});
    }
    return out;
}

// Returns a pointer the caller writes through, so the quad is marked and flagged as changed here,
// before the value is set. A null result means there is nowhere to write, and in that case summ
// has not been set.
OneLayerPoint2D* TexelForWrite(ModelPointsScope& store, int x, int y, LayersSumm** summ) {
    MapQuadRef ref;
    if (!store.GetQuadRef(ref, x, y, true, true, true)) return nullptr;
    store.MarkQuad(bi_DWORD{unsigned(ref.QX), unsigned(ref.QY)}, ref.Quad);
    ref.Quad->Changed = 1;
    LayerQuad* layer = ref.Quad->GetLayerRef(store.Mesh != nullptr ? store.Mesh : &PMS, PMS.GetLayer(PMS.CurrLayer), true);
    if (layer == nullptr) return nullptr;
    if (summ != nullptr) *summ = &ref.Summ();
    return &layer->Points[ref.Index];
}

bool Resample(int source, unsigned t, GridBuffer& out) {
    const FaceToFace* rec = TopoSymmTool::SymmMap[unsigned(source)];
    if (rec == nullptr || int(rec->opposite) >= PMS.Faces.NValues) return false;
    out.Target = int(rec->opposite);
    const OneFace& T = PMS.Faces[out.Target];
    if (T.TexW <= 0 || T.TexH <= 0) return false;
    out.Points.assign(size_t(T.TexW) * size_t(T.TexH), OneLayerPoint::Fresh());
    // One set of flags serves both directions, because each of the four mappings undoes itself:
    // for t = 3, (u, v) goes to (1 - v, 1 - u), and the same step leads back.
    const ShiftFlags f = FlagsOf(t);
    return TopoSymmTool::ProjFaceOnRect(out.Points.data(), T.TexW, T.TexH, source, f.FlipU, f.FlipV, f.Swap, false);
}

void ApplyTexels(const std::vector<TexelWrite>& writes) {
    for (const TexelWrite& w : writes)
        if (OneLayerPoint2D* p = TexelForWrite(*w.Store, w.X, w.Y, nullptr)) *p = w.Value;
}

} // namespace topo

using namespace topo;

// Works backwards from the output: each texel centre of the W x H rectangle is turned into a
// position on the source face and sampled there. It returns true once the counterpart has a grid,
// even if single texels found no sample.
bool TopoSymmTool::ProjFaceOnRect(OneLayerPoint* out, int W, int H, int face, bool flipU, bool flipV, bool swap1,
                                  bool swap2) {
    const FaceToFace* rec = SymmMap[unsigned(face)];
    if (rec == nullptr || int(rec->opposite) >= PMS.Faces.NValues) return false;
    const int b = int(rec->opposite);
    OneFace& B = PMS.Faces[b];
    if (B.Points == nullptr) return false;
    CopyFaceToFace frame;
    const bool framed = frame.Create(b);
    for (int i = 0; i < H; ++i)
        for (int k = 0; k < W; ++k) {
            const float u = (k + 0.5f) / float(W), v = (i + 0.5f) / float(H);
            float s = u, r = v;
            if (swap1) std::swap(s, r);
            if (flipU) s = 1 - s;
            if (flipV) r = 1 - r;
            if (swap2) std::swap(s, r);
            OneLayerPoint& p = out[k + i * W];
            p = OneLayerPoint::Fresh();
            float freeze = 0;
            if (!PMS.GetInterpLayerPointDCS(face, s, r, &p, true, true, true, &freeze)) continue;
            // Freeze goes straight into the counterpart's own grid and not into out. The bounds
            // test is needed because the rectangle may be larger than that grid.
            if (CopyFreeze && k < B.TexW && i < B.TexH) B.Points[k + i * B.TexW].Freeze = freeze;
            // The displacement is turned by the counterpart's transform at the target position (u,
            // v), not at the sampled one (s, r).
            if (framed) p.Disp = TimesRow(p.Disp, frame.GetTransform(u, v));
        }
    return true;
}

// Without the pen, values are gathered first and then written. With it, each texel is read,
// weighted and blended in one pass.
void TopoSymmTool::ProjFaceOnFacePL(int src, int dst, bool, bool, bool, bool, bool penMode, int shift) {
    if (!penMode) {
        ApplyTexels(CollectTexels(src, dst, shift));
        return;
    }
    ModelPointsScope* from = PMS.GetMPS(PMS.Faces[src].RTIdx);
    ModelPointsScope* to = PMS.GetMPS(PMS.Faces[dst].RTIdx);
    if (from == nullptr || to == nullptr) return;
    for (const TexelSource& s : MapTexels(src, dst, shift)) {
        LayersSumm* summ = nullptr;
        OneLayerPoint2D* p = TexelForWrite(*to, s.X, s.Y, &summ);
        if (p == nullptr) continue;
        SurfPoint3D point{};
        point.Pos = s.Point->Pos;
        point.N = s.Point->N;
        // Scales the 16-bit freeze to 0 to 1 for the pen. It is read from the quad, which is why
        // the texel is fetched before the weight is known.
        point.Freeze = summ != nullptr ? float(summ->Freeze) / 65535.0f : 0.0f;
        const float w = GetPenDegree(&point);
        if (!(w > 0)) continue;
        OneLayerPoint2D value{};
        from->GetInterpLayer(s.SrcUV.x, s.SrcUV.y, PMS.CurrLayer, &value, false);
        // Blends by the pen's weight, channel by channel: with w = 0.25, a depth of 0.8 moving
        // towards 0.4 becomes 0.7.
        if (GeneralPen::EnableChannel[0]) p->Depth = (1 - w) * p->Depth + w * value.Depth;
        if (GeneralPen::EnableChannel[1])
            p->Color = V4D2DW(DW2V4D(p->Color) * (1 - w) + DW2V4D(value.Color) * w);
        if (GeneralPen::EnableChannel[3])
            p->Specular = (unsigned char)((1 - w) * float(p->Specular) + w * float(value.Specular));
    }
}

// Side 0 copies from the faces in Order1, other values from those in Order2. With oneWay off, the
// two sides exchange their values.
void TopoSymmTool::Operate(int side, int, bool oneWay) {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i)
        if (ModelPointsScope* store = PMS.GetMPS(i)) store->SetCurrentLayer(PMS.CurrLayer);
    DynArray<int, 15>& sources = side == 0 ? Order1 : Order2;
    const auto each = [&](DynArray<int, 15>& list, auto&& body) {
        for (int i = 0; i < list.NValues; ++i) {
            const int face = list[i];
            const FaceToFace* rec = SymmMap[unsigned(face)];
            if (rec == nullptr) continue;
            const int opp = int(rec->opposite);
            // A pair is skipped as a whole if either face is hidden, so a hidden face is neither
            // read nor changed.
            if (!Visible(PMS, face) || !Visible(PMS, opp)) continue;
            body(face, opp, rec->shift);
        }
    };
    // Must run before the BothLayers tests below, or a pair with a single record would be passed
    // over.
    each(sources, [](int face, int opp, unsigned) { CompleteLayers(face, opp); });

    // Texel stores: every value is read before any is written, so that a flip never reads a
    // texel it has already replaced.
    std::vector<TexelWrite> texels;
    const auto collect = [&](int face, int opp, unsigned t) {
        if (!TexelStored(face) || !TexelStored(opp)) return;
        PMS.DropFaceToUndo(unsigned(opp));
        const std::vector<TexelWrite> w = CollectTexels(face, opp, int(t));
        texels.insert(texels.end(), w.begin(), w.end());
    };
    each(sources, collect);
    if (!oneWay) each(side == 0 ? Order2 : Order1, collect);
    ApplyTexels(texels);

    // Grids that break the size rule are resampled into buffers before anything is written.
    std::vector<GridBuffer> buffers;
    const auto resample = [&](int face, unsigned t) {
        GridBuffer b;
        if (Resample(face, t, b)) buffers.push_back(std::move(b));
    };
    each(sources, [&](int face, int opp, unsigned t) {
        const OneFace &A = PMS.Faces[face], &B = PMS.Faces[opp];
        if (A.Points == nullptr || B.Points == nullptr || KeepsSizeRule(A, B, t) || !BothLayers(face, opp)) return;
        // Has to happen before the grid loop, while both faces still hold their old values.
        resample(face, t);
        if (!oneWay) resample(opp, t);
    });

    each(sources, [&](int face, int opp, unsigned t) {
        TouchCorners(face);
        TouchCorners(opp);
        if (!BothLayers(face, opp)) return;
        PMS.DropFaceToUndo(unsigned(opp));
        if (!oneWay) PMS.DropFaceToUndo(unsigned(face));
        PMS.AddDirtyFace(unsigned(face));
        PMS.AddDirtyFace(unsigned(opp));
        const OneFace &S = PMS.Faces[face], &D = PMS.Faces[opp];
        // These pairs are already marked dirty and saved for undo; their values come from the
        // buffers below.
        if (!KeepsSizeRule(S, D, t)) return;
        CopyFaceToFace toFrame, fromFrame;
        const bool toOk = toFrame.Create(opp), fromOk = fromFrame.Create(face);
        OneLayerPoint* sp = PMS.GetCurrentLayer(face, false)->Points;
        OneLayerPoint* dp = PMS.GetCurrentLayer(opp, false)->Points;
        const ShiftFlags f = FlagsOf(t);
        for (int y = 0; y < S.TexH; ++y)
            for (int x = 0; x < S.TexW; ++x) {
                int tx = x, ty = y;
                TargetTexel(tx, ty, D.TexW, D.TexH, f);
                OneLayerPoint& a = sp[x + y * S.TexW];
                OneLayerPoint& b = dp[tx + ty * D.TexW];
                // Copied before a is overwritten, which makes the exchange work in place. With
                // sizes that fit, source and target texels pair one to one, so no texel is moved
                // twice.
                OneLayerPoint moved = a;
                // Each direction uses the frame of the face that receives the value, taken at the
                // receiving texel's centre.
                if (toOk) moved.Disp = TimesRow(a.Disp, toFrame.GetTransform((tx + 0.5f) / D.TexW, (ty + 0.5f) / D.TexH));
                if (!oneWay) {
                    OneLayerPoint back = b;
                    if (fromOk) back.Disp = TimesRow(b.Disp, fromFrame.GetTransform((x + 0.5f) / S.TexW, (y + 0.5f) / S.TexH));
                    a = back;
                }
                b = moved;
            }
    });

    for (GridBuffer& b : buffers) {
        PMS.DropFaceToUndo(unsigned(b.Target));
        OneFaceLayer* layer = PMS.GetCurrentLayer(b.Target, true);
        if (layer == nullptr || layer->Points == nullptr) continue;
        std::copy(b.Points.begin(), b.Points.end(), layer->Points);
        PMS.AddDirtyFace(unsigned(b.Target));
    }
    // Comes after the last write, because it works on the faces marked dirty and the vertices
    // touched above.
    FinishFaces(1);
    // One command, one undo step.
    PMS.DropFacesHistoryToUndo();
}
