/*
 * Lays a 3 by 2 grid of points into two quads sharing an edge, then adds a material, a render
 * target and a layer.
 */
#include "FuzzPaintMesh.h"

#include "paint/mesh/PolyMesh.h"

void BuildFuzzPaintMesh(PolyMesh& mesh) {
    for (int i = 0; i < 6; ++i) mesh.AddVertexPos(comms::cVec3(float(i % 3), float(i / 3), 0));
    mesh.AddVertexN(comms::cVec3(0, 0, 1));
    for (int i = 0; i < 6; ++i) {
        VertexUV c{};
        c.PosIndex = i;
        c.u = float(i % 3) / 2;
        c.v = float(i / 3);
        mesh.AddVertexUV(&c);
    }
    for (unsigned f = 0; f < 2; ++f) {
        // The first corner is repeated to close the ring: face 1 takes 1, 2, 5, 4, 1.
        for (unsigned c : {f, f + 1, f + 4, f + 3, f}) mesh.AddFaceVertex(f, c);
        OneFace& face = mesh.Faces[int(f)];
        face.MtlIdx = face.ObjIdx = 0;
        face.RTIdx = 0;
        face.TexW = face.TexH = 2;
        // Four points match the 2 by 2 size, and the parentheses value-initialise them.
        face.Points = new SurfPoint3D[4]();
        mesh.FinalizeFace(f);
    }
    auto* material = new OneMaterial;
    material->Name.Assign("seed");
    mesh.AddMaterial(material);
    mesh.RenderTargets.Add(new MRenderTarget);
    mesh.GetLayer(0);
    for (int f = 0; f < 2; ++f) mesh.GetSomeLayer(f, 0, true);
}
