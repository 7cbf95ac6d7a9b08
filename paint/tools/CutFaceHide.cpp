// The cut face tool's passes over the faces near the pen: hiding or showing them by pen or
// selection, and the closed-area fill; with the face centre and the texture-space adjacency
// they rest on.
#include "paint/tools/CutFace.h"

#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"

#include <vector>

namespace {

using SM = SurfaceModificator;
using comms::cVec3;

constexpr unsigned kNone = 0xFFFFFFFFu;
/// A pen pressure type that works on the first face under the pen alone.
constexpr int kSingleFace = 9;

// The face's closed corner loop as the mesh stores it.
std::vector<unsigned> Loop(int face) {
    std::vector<unsigned> out;
    hash_context ctx;
    PMS.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* c = PMS.FaceVerts.next(ctx)) out.push_back(*c);
    return out;
}

bool ObjectShown(const OneFace& f) {
    const int k = f.ObjIdx;
    return k < PMS.SubObjects.NValues && PMS.SubObjects[k] != nullptr && PMS.SubObjects[k]->Visible;
}

bool FaceIndex(long long face) { return face >= 0 && face < PMS.Faces.NValues; }

// Whether the pass changes the face; `show` is the pass's direction.
bool Takes(const OneFace& f, const cVec3& centre, bool show, bool single) {
    const bool uv = PMS.LastPick.InUV;
    if (GeneralPen::SelectionMode == 0) {
        const bool underPen = single || SM::GetDistToRode(centre) < SM::Radius;
        return show ? underPen && ObjectShown(f) : uv || underPen;
    }
    if (!ObjectShown(f)) return false;
    if (uv && !show) return true;
    const cVec3 s = GetWorldToScreenSpace(centre);
    // Every selection shape (rectangle and ellipse too, not only the outline buffers of the
    // lasso and curves) answers for its inside through the selection weight.
    const bool inside = show ? GeneralPen::GetSelWeight(s.x, s.y) > 0 : GeneralPen::GetSelWeightZ(s.x, s.y, s.z) > 0;
    return inside && GeneralPen::ZCheck.CheckPoint(centre) > 0.1f;
}

} // namespace

cVec3 CutFace::GetFaceCenter(int face) {
    const std::vector<unsigned> loop = Loop(face);
    cVec3 sum = cVec3::Zero;
    int n = 0;
    for (unsigned c : loop) {
        if (c >= unsigned(PMS.UVVerts.NValues)) continue;
        const int v = PMS.UVVerts[int(c)].PosIndex;
        if (v < 0 || v >= PMS.Verts.NValues) continue;
        sum += cVec3(PMS.Verts[v].x, PMS.Verts[v].y, PMS.Verts[v].z);
        ++n;
    }
    return n > 0 ? sum * (PMS.Scale / float(n)) : cVec3::Zero;
}

bool CutFace::CheckFacesUVConn(int face1, int face2) {
    const std::vector<unsigned> a = Loop(face1), b = Loop(face2);
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            if (a[i] == b[j + 1] && a[i + 1] == b[j]) return true;
        }
    return false;
}

void CutFace::Hide() {
    const bool single = GeneralPen::PenPressureType == kSingleFace;
    const bool show = _CTRL();
    const int count = single && SM::NearFaces.NValues > 1 ? 1 : SM::NearFaces.NValues;
    for (int i = 0; i < count; ++i) {
        const int face = SM::NearFaces[i];
        if (!FaceIndex(face)) continue;
        OneFace& f = PMS.Faces[face];
        if (!f.Editable) continue;
        if (Takes(f, GetFaceCenter(face), show, single)) f.Visible = show;
    }
    for (int i = 0; i < SM::NearVerts.NValues; ++i) PMS.InvalidatePosVertex(unsigned(SM::NearVerts[i].Vertex));
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        if (FaceIndex(SM::NearFaces[i])) PMS.InvalidateFaceGeometry(unsigned(SM::NearFaces[i]), true, true);
    }
}

int CutFace::HideClosedArea() {
    const bool target = _CTRL();
    const bool uv = PMS.LastPick.InUV;
    std::vector<int> front(SM::NearFaces.Values, SM::NearFaces.Values + SM::NearFaces.NValues), next;
    int changed = 0;
    for (;;) {
        next.clear();
        for (int face : front) {
            if (!FaceIndex(face) || !PMS.Faces[face].Editable) continue;
            PMS.Faces[face].Visible = target;
            for (unsigned n : PMS.Faces[face].Neib) {
                if (n == kNone || !FaceIndex(n)) continue;
                if (uv && !CheckFacesUVConn(face, int(n))) continue;
                OneFace& g = PMS.Faces[int(n)];
                if (!g.Editable || g.Visible == target) continue;
                g.Visible = target;
                next.push_back(int(n));
                PMS.InvalidateFaceGeometry(n, true, true);
                ++changed;
            }
        }
        if (next.empty()) return changed;
        front.swap(next);
    }
}
