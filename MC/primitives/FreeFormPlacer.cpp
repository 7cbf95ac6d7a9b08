// The free-form placer: preset loading, cage handles and connectors, the lattice or direct
// deformation of the surface, symmetry locks, the inner radius and the subdivided preview.
#include "MC/primitives/FreeFormPlacer.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/primitives/MeshLayer.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/BaseMesh.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"

using comms::cMeshConatainer;
using comms::cVec3;

namespace {

// A lattice of more points than this is a damaged "Cage.txt".
constexpr long long kMaxLatticePoints = 65536;
// The preview stops at the first level above this many vertices.
constexpr int kPreviewVertices = 16000;

// The whole of a small text file; empty when it cannot be read or is larger than `limit`.
bool ReadSmallFile(const std::string& path, std::string& out, long limit) {
    // Text is appended to `out`, so a caller that reads a second file into the same string has to
    // clear it first, as AssignMesh does.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) {
        out.append(buffer, n);
        // Reading stops at the first block that passes the limit, so a huge file is never loaded
        // whole; the size test at the end then turns it into a failure.
        if (long(out.size()) > limit) break;
    }
    std::fclose(f);
    return long(out.size()) <= limit;
}

// Strictly greater, so a point exactly at the limit counts as unmoved, and so does one whose
// distance is NaN.
bool Far(const cVec3& a, const cVec3& b, double limit) { return double(cVec3::Distance(a, b)) > limit; }

// A copy of `from` with one default material and one plain object, its polygons, positions and
// normals.
std::unique_ptr<cMeshConatainer> WorkingCopy(const cMeshConatainer& from) {
    auto copy = std::make_unique<cMeshConatainer>();
    copy->Materials.Add(comms::cSurface());
    copy->Objects.Add(cMeshConatainer::Object());
    for (int i = 0; i < from.Raw.Count(); i++) copy->Raw.Add(from.Raw[i]);
    for (int i = 0; i < from.Positions.Count(); i++) copy->Positions.Add(from.Positions[i]);
    for (int i = 0; i < from.Normals.Count(); i++) copy->Normals.Add(from.Normals[i]);
    return copy;
}

// A mesh without positions leaves lo at 1e30 and hi at -1e30, an inverted box; AssignMesh drops
// such surfaces before it measures them.
void Bounds(const cMeshConatainer& mesh, cVec3& lo, cVec3& hi) {
    lo = cVec3(1e30f, 1e30f, 1e30f);
    hi = cVec3(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < mesh.Positions.Count(); i++) {
        const cVec3& p = mesh.Positions[i];
        lo = cVec3(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
        hi = cVec3(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
    }
}

} // namespace

void Pt3D2::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_MEMBER_EX(_float, Pt.x, "Pt.x", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Pt.y, "Pt.y", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Pt.z, "Pt.z", nullptr, 0xFFFFFFFF);
}

FreeFormPlacer::FreeFormPlacer() = default;

// The render mesh is held by a raw pointer, unlike the meshes in smart pointers, so it is deleted
// here and before each replacement in RefreshPreview.
FreeFormPlacer::~FreeFormPlacer() { delete PreviewRender; }

cVec3 FreeFormPlacer::ToWorld(const cVec3& l) const {
    return Position + Axes[0] * (l.x * Sizes.x) + Axes[1] * (l.y * Sizes.y) + Axes[2] * (l.z * Sizes.z);
}

// Undoes ToWorld as long as the axes are perpendicular unit vectors and no size is zero, since
// each projection is divided by its size.
cVec3 FreeFormPlacer::ToBox(const cVec3& p) const {
    const cVec3 d = p - Position;
    return cVec3(cVec3::Dot(d, Axes[0]) / Sizes.x, cVec3::Dot(d, Axes[1]) / Sizes.y, cVec3::Dot(d, Axes[2]) / Sizes.z);
}

void FreeFormPlacer::Clear() {
    SurfaceMesh.reset();
    CageMesh.reset();
    PreviewMesh.reset();
    DeformedSurface.reset();
    DeformedCage.reset();
    // The pointers cleared below refer to parts in this list, so they must not outlive its reset.
    Handles.reset_class(&Handles);
    CenterDisc = nullptr;
    HiddenCube = ScaleCube = nullptr;
    ScreenRotator = nullptr;
    for (int k = 0; k < 6; k++) {
        Arrows[k] = nullptr;
        SizeCubes[k] = nullptr;
        Rotators[k] = nullptr;
    }
    for (BoundSpherePrim*& ball : AxisBalls) ball = nullptr;
    CageHandles.clear();
    // An empty list makes the next SetParams build the subdivision again, and the empty local
    // positions keep it from replaying the shape of the previous preset.
    SubdLevels.clear();
    CageLocal.clear();
    SurfaceLocal.clear();
}

void FreeFormPlacer::AssignMesh(const char* surfacePath) {
    Clear();
    const std::string path = surfacePath != nullptr ? surfacePath : "";
    SurfaceMesh.reset(comms::cMeshIO::LoadMesh(path.c_str()));
    // A surface without points or polygons is treated like a failed load; the later steps test
    // only the pointer.
    if (SurfaceMesh != nullptr && (SurfaceMesh->Positions.Count() == 0 || SurfaceMesh->GetPolyCount() == 0)) {
        comms::cLog::Warning("The free-form preset \"%s\" holds no surface", path.c_str());
        SurfaceMesh.reset();
    }
    // Zero dimensions mean that there is no lattice. Deform then moves surface vertices directly
    // with the handles.
    LatticeDims[0] = LatticeDims[1] = LatticeDims[2] = 0;
    const size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    std::string text;
    if (SurfaceMesh != nullptr && ReadSmallFile(folder + "/Cage.txt", text, 4096)) {
        int n[3] = {0, 0, 0};
        if (std::sscanf(text.c_str(), "%d%d%d", &n[0], &n[1], &n[2]) == 3) {
            // The limit per axis alone would admit 64 x 64 x 64 = 262144 points, so the product is
            // tested too; 40 x 40 x 40 = 64000 passes. At least two points per axis give Deform a
            // cell to interpolate in.
            const bool fits = n[0] >= 2 && n[0] <= 64 && n[1] >= 2 && n[1] <= 64 && n[2] >= 2 && n[2] <= 64 &&
                              (long long)n[0] * n[1] * n[2] <= kMaxLatticePoints;
            if (!fits) {
                comms::cLog::Warning("The cage of \"%s\" (%d x %d x %d) is out of range; the surface is its own cage",
                                     folder.c_str(), n[0], n[1], n[2]);
            } else {
                for (int k = 0; k < 3; k++) LatticeDims[k] = n[k];
                CageMesh = std::make_unique<cMeshConatainer>();
                cVec3 lo, hi;
                Bounds(*SurfaceMesh, lo, hi);
                const cVec3 extent = hi - lo;
                // The points fill the bounds of the surface evenly with x running fastest, so
                // point (ix, iy, iz) has index ix + nx * (iy + ny * iz). The connectors below and
                // Deform rely on this order. No polygons are added, which later selects the
                // lattice connectors.
                for (int iz = 0; iz < n[2]; iz++)
                    for (int iy = 0; iy < n[1]; iy++)
                        for (int ix = 0; ix < n[0]; ix++)
                            CageMesh->Positions.Add(cVec3(lo.x + float(ix) / float(std::max(n[0] - 1, 1)) * extent.x,
                                                          lo.y + float(iy) / float(std::max(n[1] - 1, 1)) * extent.y,
                                                          lo.z + float(iz) / float(std::max(n[2] - 1, 1)) * extent.z));
            }
        }
    }
    // ReadSmallFile appends, so without this the cage numbers would be parsed as the first
    // parameters.
    text.clear();
    if (ReadSmallFile(folder + "/Params.txt", text, 65536)) {
        // Pairs of a key token and a number, up to the first pair that is not one.
        const char* at = text.c_str();
        while (true) {
            while (*at != 0 && std::isspace(static_cast<unsigned char>(*at))) ++at;
            const char* key = at;
            while (*at != 0 && !std::isspace(static_cast<unsigned char>(*at))) ++at;
            const size_t length = size_t(at - key);
            // An empty key means the end of the text was reached.
            if (length == 0) break;
            if (length > 127) {
                comms::cLog::Warning("A key of \"%s/Params.txt\" is longer than 127 characters", folder.c_str());
                break;
            }
            char* end = nullptr;
            // The conversion skips leading white space, line breaks included, so a key and its
            // number may stand on different lines.
            const float value = std::strtof(at, &end);
            if (end == at) break;
            at = end;
            // Other keys are read and passed over, so they do not end the parsing.
            if (std::string(key, length) == "InnerRadius") {
                UseInnerRadius = true;
                // The default keeps the radius as the preset has it, by which SetParams finds the
                // vertices of the hole; InnerRadius is the value they are moved to.
                InnerRadiusDef = InnerRadius = value;
            }
        }
    }
    // Without a lattice the same file is loaded a second time as the cage, so cage point k and
    // surface vertex k are the same point, which the direct mode of Deform depends on.
    if (SurfaceMesh != nullptr && CageMesh == nullptr) CageMesh.reset(comms::cMeshIO::LoadMesh(path.c_str()));
    if (SurfaceMesh != nullptr && CageMesh != nullptr) {
        // The box controls must be created before the cage handles: Process takes the parts ahead
        // of the first cage handle as the box and the rest as the cage.
        CreateCubeControls();
        // One handle per cage point, in the same order, so a single index serves CageHandles,
        // CageMesh, DeformedCage and CageLocal.
        for (int k = 0; k < CageMesh->Positions.Count(); k++) {
            BoundSpherePrim* handle = AddPart(new BoundSpherePrim);
            handle->Pos = ToWorld(CageMesh->Positions[k]);
            CageHandles.push_back(handle);
        }
        const int count = int(CageHandles.size());
        // An index outside the cage yields null instead of reading past the list.
        const auto handle = [&](int k) { return k >= 0 && k < count ? CageHandles[size_t(k)] : nullptr; };
        if (CageMesh->GetPolyCount() > 0) {
            const cMeshConatainer& cage = *CageMesh;
            // Raw stores each polygon as a corner count followed by that many corners, whose first
            // number is the position index. A quad takes five entries, so the next polygon starts
            // at i + 5.
            for (int i = 0; i < cage.Raw.Count();) {
                const int corners = cage.Raw[i][0];
                // The last corner sits at i + corners, so a polygon that would run past the end
                // stops the loop, as does a count that would not advance it properly.
                if (corners <= 0 || i + corners >= cage.Raw.Count()) break;
                ActiveFaceConnector* face = AddPart(new ActiveFaceConnector);
                for (int j = 0; j < corners; j++) {
                    BaseDrawingPrim* a = handle(cage.Raw[i + 1 + j][0]);
                    // The remainder joins the last corner back to the first. An edge shared by two
                    // polygons gets a connector from each of them.
                    BaseDrawingPrim* b = handle(cage.Raw[i + 1 + (j + 1) % corners][0]);
                    if (a != nullptr) face->Points.Add(a);
                    ActiveLineConnector* edge = AddPart(new ActiveLineConnector);
                    edge->End1 = a;
                    edge->End2 = b;
                }
                i += corners + 1;
            }
        } else if ((long long)count == (long long)LatticeDims[0] * LatticeDims[1] * LatticeDims[2]) {
            const int nx = LatticeDims[0], ny = LatticeDims[1], nz = LatticeDims[2];
            for (int iz = 0; iz < nz; iz++)
                for (int iy = 0; iy < ny; iy++)
                    for (int ix = 0; ix < nx; ix++) {
                        const int at = ix + nx * (iy + ny * iz);
                        // Looking only towards higher indices creates each lattice edge once. With
                        // nx = 3 and ny = 4, point (1, 2, 0) has index 7 and its neighbours are 8,
                        // 10 and 19.
                        const int next[3][2] = {{ix + 1 < nx, at + 1}, {iy + 1 < ny, at + nx}, {iz + 1 < nz, at + nx * ny}};
                        for (const auto& nb : next) {
                            if (!nb[0]) continue;
                            ActiveLineConnector* edge = AddPart(new ActiveLineConnector);
                            edge->End1 = handle(at);
                            edge->End2 = handle(nb[1]);
                        }
                    }
        }
    } else if (SurfaceMesh == nullptr) {
        comms::cLog::Warning("The free-form preset \"%s\" has no readable surface", path.c_str());
    }
    MeshName.Assign(path.c_str());
}

void FreeFormPlacer::BuildSubdivision() {
    cMeshConatainer* input = SurfaceMesh.get();
    std::unique_ptr<cMeshConatainer> previous;
    // Each level subdivides the result of the one before, up to three. The weights of every level
    // are kept because RefreshPreview runs through the whole chain, while only the last mesh
    // becomes the preview.
    for (int level = 0; level < 3; level++) {
        auto output = std::make_unique<cMeshConatainer>();
        auto weights = std::make_unique<SubdWeights>();
        weights->Subdivide(input, output.get(), nullptr, level == 0, true);
        SubdLevels.push_back(std::move(weights));
        // This frees the mesh of the level before, so it must come after Subdivide has read it
        // through `input`.
        previous = std::move(output);
        input = previous.get();
        if (input->Positions.Count() > kPreviewVertices) break;
    }
    PreviewMesh = std::move(previous);
}

void FreeFormPlacer::ApplySymmetry() {
    if (!x && !y && !z) return;
    const int count = int(CageHandles.size());
    for (int k = 0; k < count; k++) {
        BoundSpherePrim* dragged = CageHandles[size_t(k)];
        // Only handles being dragged or just moved drive their mirror partners. Before the first
        // RefreshPreview CageLocal is empty and nothing is mirrored.
        if ((!dragged->Captured && !dragged->Moved) || k >= int(CageLocal.size())) continue;
        // Partners are matched on the undeformed cage, so the pairs stay the same however far the
        // shape has been pulled.
        const cVec3 a = CageMesh->Positions[k];
        for (int l = 0; l < count; l++) {
            if (l == k) continue;
            const cVec3 b = CageMesh->Positions[l];
            // The masks 1 to 7 are the combinations of reflections; 3, for instance, mirrors in x
            // and y together.
            for (int mask = 1; mask < 8; mask++) {
                const bool fx = mask & 1, fy = mask & 2, fz = mask & 4;
                // Each mirrored axis must be switched on, and a point lying on its plane is
                // skipped because the reflection would not move it.
                if ((fx && (!x || b.x == 0)) || (fy && (!y || b.y == 0)) || (fz && (!z || b.z == 0))) continue;
                const cVec3 image(fx ? -b.x : b.x, fy ? -b.y : b.y, fz ? -b.z : b.z);
                if (!(double(cVec3::Distance(image, a)) < 0.001)) continue;
                // With x on, a at (1, 2, 0) and b at (-1, 2, 0) match under mask 1, and b's handle
                // gets m with its x negated. The value comes from the positions stored at the last
                // refresh, not from the handle's current Pos.
                const cVec3 m = CageLocal[size_t(k)];
                CageHandles[size_t(l)]->Pos = ToWorld(cVec3(fx ? -m.x : m.x, fy ? -m.y : m.y, fz ? -m.z : m.z));
            }
        }
    }
}

void FreeFormPlacer::Deform(bool rebuild, bool& changed, const std::vector<cVec3>& source) {
    const int count = int(CageHandles.size());
    // Direct mode: each handle carries the surface vertex of the same index, and `source` is not
    // read.
    if (LatticeDims[0] == 0) {
        for (int k = 0; k < count && k < DeformedCage->Positions.Count(); k++) {
            const cVec3 p = CageHandles[size_t(k)]->Pos;
            if (!Far(DeformedCage->Positions[k], p, 0.001)) continue;
            DeformedCage->Positions[k] = p;
            if (k < DeformedSurface->Positions.Count()) DeformedSurface->Positions[k] = p;
            changed = true;
        }
        return;
    }
    cVec3 lo, hi;
    Bounds(*CageMesh, lo, hi);
    cVec3 extent = hi - lo;
    // A flat axis would divide zero by zero below; with an extent of 1 its lattice coordinate
    // becomes 0.
    if (extent.x == 0) extent.x = 1;
    if (extent.y == 0) extent.y = 1;
    if (extent.z == 0) extent.z = 1;
    bool any = false;
    for (int k = 0; k < count && k < DeformedCage->Positions.Count(); k++) {
        BoundSpherePrim* h = CageHandles[size_t(k)];
        const bool moved = Far(DeformedCage->Positions[k], h->Pos, 0.001);
        // Untouched handles are passed over, and if no handle is left the surface keeps the
        // positions SetParams has replayed. A rebuild takes all handles, so that a new inner
        // radius reaches the surface.
        if (!rebuild && !moved && !h->Captured && !h->Moved) continue;
        DeformedCage->Positions[k] = h->Pos;
        changed = changed || moved;
        any = true;
    }
    if (!any) return;
    const int nx = LatticeDims[0], ny = LatticeDims[1], nz = LatticeDims[2];
    const int dims[3] = {nx, ny, nz};
    const auto corner = [&](int ix, int iy, int iz) {
        return DeformedCage->Positions[ix + nx * (iy + ny * iz)];
    };
    // Each vertex is computed from its undeformed source position, not from the last result, so
    // repeated drags do not accumulate error.
    for (int n = 0; n < DeformedSurface->Positions.Count() && n < int(source.size()); n++) {
        const cVec3 q = source[size_t(n)];
        // Lattice coordinates run from 0 to n - 1 across the cage: with nx = 4, lo.x = 0 and an
        // extent of 2, q.x = 1 gives 1.5, which is cell 1 with fraction 0.5.
        const float t[3] = {float(nx - 1) * (q.x - lo.x) / extent.x, float(ny - 1) * (q.y - lo.y) / extent.y,
                            float(nz - 1) * (q.z - lo.z) / extent.z};
        int cell[3];
        float f[3];
        int step[3];
        for (int a = 0; a < 3; a++) {
            cell[a] = int(std::floor(t[a]));
            // A vertex on the far border belongs to the last cell: for four points, 3.0 becomes
            // cell 2 with fraction 1. Vertices outside the cage get fractions outside 0 to 1 and
            // are extrapolated. The clamp to zero comes second so that the cell never ends up
            // negative.
            if (cell[a] >= dims[a] - 1) cell[a] = dims[a] - 2;
            if (cell[a] < 0) cell[a] = 0;
            f[a] = t[a] - float(cell[a]);
            step[a] = dims[a] == 1 ? 0 : 1;
        }
        cVec3 s[2];
        // Blends in x and y on the lower and upper z layer, then between the two layers below. The
        // eight weights sum to 1; at a cell's centre each is 1/8. The corners are in world space,
        // and so is the result.
        for (int dz = 0; dz < 2; dz++) {
            const int iz = cell[2] + dz * step[2];
            const cVec3 p00 = corner(cell[0], cell[1], iz), p10 = corner(cell[0] + step[0], cell[1], iz);
            const cVec3 p01 = corner(cell[0], cell[1] + step[1], iz), p11 = corner(cell[0] + step[0], cell[1] + step[1], iz);
            s[dz] = p00 * ((1 - f[0]) * (1 - f[1])) + p10 * (f[0] * (1 - f[1])) + p01 * ((1 - f[0]) * f[1]) + p11 * (f[0] * f[1]);
        }
        DeformedSurface->Positions[n] = s[0] * (1 - f[2]) + s[1] * f[2];
    }
}

void FreeFormPlacer::RefreshPreview() {
    if (SubdLevels.empty() || PreviewMesh == nullptr) return;
    // The levels must run in order, since each reads the positions the previous one has just
    // computed.
    SubdLevels[0]->CalcNewPositions(DeformedSurface.get());
    for (size_t k = 1; k < SubdLevels.size(); k++) SubdLevels[k]->CalcNewPositions(SubdLevels[k - 1].get());
    const SubdWeights& last = *SubdLevels.back();
    PreviewMesh->Positions.SetCount(last.VertCount);
    for (int i = 0; i < last.VertCount && i < last.Positions.Count(); i++) PreviewMesh->Positions[i] = last.Positions[i];
    // Normals and polygons return to the counts of the last level, so entries appended beyond them
    // do not carry over to the next refresh; only the positions are rewritten here.
    PreviewMesh->Normals.SetCount(last.NormalCount);
    PreviewMesh->Raw.SetCount(last.PolyListLength);
    delete PreviewRender;
    PreviewRender = nullptr;
    if (IsSurf) CreateMeshLayer(PreviewMesh.get(), 0.5f * ff_Thickness);
    PreviewRender = CreateStaticFromRawMesh2(PreviewMesh.get());
    // The deformed shape is stored in box coordinates, so SetParams can replay it when the box is
    // moved, turned or resized.
    SurfaceLocal.clear();
    CageLocal.clear();
    for (int i = 0; i < DeformedSurface->Positions.Count(); i++) SurfaceLocal.push_back(ToBox(DeformedSurface->Positions[i]));
    for (int i = 0; i < DeformedCage->Positions.Count(); i++) CageLocal.push_back(ToBox(DeformedCage->Positions[i]));
}

void FreeFormPlacer::SetParams(cVec3 pos, cVec3 axisX, cVec3 axisY, cVec3 axisZ, cVec3 sizes) {
    if (SurfaceMesh == nullptr || CageMesh == nullptr) return;
    // The box is updated first because every ToWorld call below reads its position, axes and
    // sizes.
    CubePlacer::SetParams(pos, axisX, axisY, axisZ, sizes);
    if (SubdLevels.empty()) BuildSubdivision();
    bool changed = NeedsRebuild;
    for (size_t k = 0; k < CageLocal.size() && k < CageHandles.size(); k++) {
        BoundSpherePrim* h = CageHandles[k];
        // Free handles follow the box; one that is held or was just moved keeps the place it was
        // dragged to.
        if (!h->Captured && !h->Moved) h->Pos = ToWorld(CageLocal[k]);
    }
    if (DeformedSurface == nullptr) {
        DeformedSurface = WorkingCopy(*SurfaceMesh);
        for (int i = 0; i < DeformedSurface->Positions.Count(); i++)
            DeformedSurface->Positions[i] = ToWorld(SurfaceMesh->Positions[i]);
        changed = true;
    }
    if (DeformedCage == nullptr) {
        DeformedCage = WorkingCopy(*CageMesh);
        for (int i = 0; i < DeformedCage->Positions.Count() && i < int(CageHandles.size()); i++)
            DeformedCage->Positions[i] = CageHandles[size_t(i)]->Pos;
        // In direct mode the surface starts exactly at the handles, so it has to exist before the
        // cage copy is made.
        if (LatticeDims[0] == 0)
            for (int i = 0; i < DeformedSurface->Positions.Count() && i < int(CageHandles.size()); i++)
                DeformedSurface->Positions[i] = CageHandles[size_t(i)]->Pos;
        changed = true;
    }
    // The flag is saved before it is cleared, because Deform still needs it further down.
    const bool rebuild = NeedsRebuild;
    NeedsRebuild = false;
    std::vector<cVec3> source(size_t(SurfaceMesh->Positions.Count()));
    for (int i = 0; i < SurfaceMesh->Positions.Count(); i++) source[size_t(i)] = SurfaceMesh->Positions[i];
    if (UseInnerRadius) {
        if (InnerRadius < 0.001f) InnerRadius = 0.001f;
        for (cVec3& p : source) {
            const float r = std::sqrt(p.x * p.x + p.z * p.z);
            // Only vertices whose distance from the y axis is within 0.01 of the preset radius
            // belong to the hole. With a default of 0.5 and InnerRadius 0.25, (0.3, y, 0.4) has r
            // = 0.5 and f = 0.5 and moves to (0.15, y, 0.2).
            if (!(std::fabs(r - InnerRadiusDef) < 0.01f) || !(r > 0)) continue;
            const float f = InnerRadius / r;
            if (Far(cVec3(f * p.x, p.y, f * p.z), p, 1e-4)) {
                p.x *= f;
                p.z *= f;
            }
        }
    }
    // Mirroring must follow the handle update above, which would overwrite the partners, and
    // precede Deform, which reads their positions.
    ApplySymmetry();
    // Replays the stored cage in the current box, so moving only the box also counts as a change.
    // A dragged handle then differs from its replayed point, which is how Deform detects it.
    for (size_t k = 0; k < CageLocal.size() && int(k) < DeformedCage->Positions.Count(); k++) {
        const cVec3 w = ToWorld(CageLocal[k]);
        if (Far(DeformedCage->Positions[int(k)], w, 0.001)) {
            DeformedCage->Positions[int(k)] = w;
            changed = true;
        }
    }
    for (size_t n = 0; n < SurfaceLocal.size() && int(n) < DeformedSurface->Positions.Count(); n++) {
        const cVec3 w = ToWorld(SurfaceLocal[n]);
        if (Far(DeformedSurface->Positions[int(n)], w, 0.001)) {
            DeformedSurface->Positions[int(n)] = w;
            changed = true;
        }
    }
    Deform(rebuild, changed, source);
    // Rebuilding the preview also stores the local positions anew, so it runs only when something
    // moved.
    if (changed) RefreshPreview();
    const int points = DeformedCage->Positions.Count();
    // The records mirror the deformed cage; they are reused while the count matches and made anew
    // when it differs.
    if (PStore.NValues != points) {
        PStore.reset_class(&PStore);
        for (int i = 0; i < points; i++) {
            auto* record = new Pt3D2;
            record->Pt = DeformedCage->Positions[i];
            PStore.Add(record);
        }
    } else {
        for (int i = 0; i < points; i++) PStore[i]->Pt = DeformedCage->Positions[i];
    }
    // Cleared last, since the handle update, ApplySymmetry and Deform all read it during this
    // call.
    for (BoundSpherePrim* h : CageHandles) h->Moved = false;
}

void FreeFormPlacer::Process() {
    // Everything is shown first, because the loop at the end only hides parts and the mode may
    // have changed since the last call.
    for (int i = 0; i < Handles.NValues; i++)
        if (Handles[i] != nullptr) Handles[i]->Visible = true;
    // The box's spare cube stays out of sight in both modes.
    if (HiddenCube != nullptr) HiddenCube->Visible = false;
    if (TransformAsAWhole) _Process();
    SetParams(Position, Axes[0], Axes[1], Axes[2], Sizes);
    if (CageHandles.empty()) return;
    bool cage = false;
    for (int i = 0; i < Handles.NValues; i++) {
        BaseDrawingPrim* part = Handles[i];
        if (part == nullptr) continue;
        // Parts before the first cage handle are box controls, and from there on come handles and
        // connectors. When the shape is transformed as a whole the second group is hidden,
        // otherwise the first.
        if (part == CageHandles.front()) cage = true;
        if (cage == TransformAsAWhole) part->Visible = false;
    }
}
