/*
 * Subdivides a model by loading it into a temporary paint mesh, running the requested number of
 * smoothing levels there and writing the result to a new container. Each level works on the faces
 * the previous one left behind. The paint mesh is freed on return, while the container passes to
 * the caller.
 */
#include "MC/picking/models/PaintMeshSubdivision.h"

#include "ClassEngine/containers/cList.h"
#include "framework/meshes/cMeshConatainer.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"

#include <memory>

namespace {

// One level: every face that exists now divided once, in order (the faces the divisions add
// wait for the next level), then the smoothing of the new and old vertices.
void OneLevel(PolyMesh& paint) {
    // The marks start with an entry for each vertex present before the division, and the same list
    // then goes from the divisions to the smoothing.
    comms::cList<unsigned char> marks;
    marks.Add(0, paint.Verts.NValues);
    const int faces = paint.Faces.NValues;
    for (int f = 0; f < faces; ++f) paint.DivideFace(unsigned(f), true, marks, false);
    paint.ApplyCatmullClark(0, marks, false);
}

// Positions and normals are copied in order and unfiltered, so the indices stored in the corners
// stay valid.
void ReadBack(PolyMesh& paint, const comms::cMeshConatainer& source, comms::cMeshConatainer& out) {
    for (int v = 0; v < paint.Verts.NValues; ++v) {
        const VertexPos& p = paint.Verts[v];
        out.Positions.Add(comms::cVec3(p.x, p.y, p.z));
    }
    for (int n = 0; n < paint.Normals.NValues; ++n) out.Normals.Add(paint.Normals[n]);
    DynArray<unsigned int, 15> corners;
    for (int f = 0; f < paint.Faces.NValues; ++f) {
        corners.NValues = 0;
        const int count = int(paint.GetFaceVerts(unsigned(f), corners));
        if (count == 0) continue;
        const OneFace& face = paint.Faces[f];
        // A polygon is a head record (corner count, material, object) followed by its corners, so
        // a quad takes 5 records. The -1 in a corner stands for no texture coordinate.
        out.Raw.Add(comms::cVec<int, 3>(count, int(face.MtlIdx), int(face.ObjIdx)));
        for (int k = 0; k < count; ++k) {
            const VertexUV& c = paint.UVVerts[int(corners[k])];
            out.Raw.Add(comms::cVec<int, 3>(c.PosIndex, -1, c.NormalIndex));
        }
    }
    for (int s = 0; s < source.Materials.Count(); ++s) {
        comms::cSurface surface;
        surface.Name = source.Materials[s].Name;
        out.Materials.Add(surface);
    }
    for (int o = 0; o < source.Objects.Count(); ++o) {
        comms::cMeshConatainer::Object object;
        object.Name = source.Objects[o].Name;
        out.Objects.Add(object);
    }
}

} // namespace

comms::cMeshConatainer* SubdivideThroughPaintMesh(comms::cMeshConatainer& mesh, int levels) {
    if (PaintMeshHooks::InternalReadObj == nullptr) return nullptr;
    std::unique_ptr<PolyMesh> paint(new PolyMesh);
    bool noTexCoords = false;
    PaintMeshHooks::InternalReadObj(*paint, &mesh, "", noTexCoords);
    for (int level = 0; level < levels; ++level) OneLevel(*paint);
    auto* out = new comms::cMeshConatainer;
    ReadBack(*paint, mesh, *out);
    return out;
}
