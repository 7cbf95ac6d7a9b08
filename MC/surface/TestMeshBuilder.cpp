/*
 * Builds a mesh through one hash shared by all three functions, so one mesh can be under way at a
 * time; faces go into the container at once, positions at the end.
 */
#include "MC/surface/TestMeshBuilder.h"

#include "framework/core/FloatPointHash.h"
#include "framework/meshes/cMeshConatainer.h"

FloatPointHash FPH_test;

void InitTestMesh(comms::cMeshConatainer& mesh) {
    comms::cSurface surface;
    surface.Name = "test";
    mesh.Materials.Add(surface);
    comms::cMeshConatainer::Object object;
    object.Name = "test";
    object.Transform = comms::cMat4::Identity;
    mesh.Objects.Add(object);
    FPH_test.Clear();
    FPH_test.SetHashParam(10000, 0.001f);
}

void AddTestMeshTriangle(comms::cMeshConatainer& mesh, comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    using Record = comms::cVec<int, 3>;
    const int ia = FPH_test.AddPoint(a, 0), ib = FPH_test.AddPoint(b, 0), ic = FPH_test.AddPoint(c, 0);
    mesh.Raw.Add(Record(3, 0, 0));
    mesh.Raw.Add(Record(ia, -1, -1));
    mesh.Raw.Add(Record(ic, -1, -1));
    mesh.Raw.Add(Record(ib, -1, -1));
}

void FinalizeTestMesh(comms::cMeshConatainer& mesh) {
    // Raw holds bare hash indices with no offset, so they name the right points if Positions was
    // empty before this loop.
    for (int i = 0; i < FPH_test.points.NValues; ++i) mesh.Positions.Add(FPH_test.points[i] * 0.01f);
}
