// The records and faces of the objects that the grid imports build inside the scene mesh.
#include "ui/files/GridObjects.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"

// The query is a member function pointer, so one helper serves both width and height. The -1 loses
// against real sizes when the caller takes a maximum.
int ImageSide(int texture, int (IRenderSystem::*side)(int)) { return texture < 0 ? -1 : (IRS->*side)(texture); }

// Doubles from 512 until the image fits: 512 stays 512, 513 gives 1024, and -1 gives 512.
int TextureSideFor(int largest) {
    int side = 512;
    while (side < largest) side <<= 1;
    return side;
}

PaintRecords AppendPaintRecords(PolyMesh& mesh, const char* texture, const char* uvSet, const char* material,
                                const char* object, int w, int h) {
    PaintRecords r{};
    auto* rt = new MRenderTarget;
    rt->Name.Assign(texture);
    rt->rtSizeX = w;
    rt->rtSizeY = h;
    r.Texture = mesh.RenderTargets.Add(rt);
    auto* mtl = new OneMaterial;
    mtl->Name.Assign(material);
    // The material is added before the UV set is filled, because the set's list stores the index
    // returned here.
    r.Material = mesh.AddMaterial(mtl);
    auto* set = new RTUVSet;
    set->Name.Assign(uvSet);
    set->uvTexSizeX = w;
    set->uvTexSizeY = h;
    set->AddMaterial();
    // AddMaterial has just appended an entry, so the last one is the one to point at the new
    // material.
    set->MtlsList[set->MtlsList.NValues - 1]->MtlIndex = r.Material;
    r.UVSet = mesh.UVSets.Add(set);
    mesh.CreateMultiRenderTargets(0);
    auto* obj = new OneSubObject;
    obj->Name.Assign(object);
    obj->Visible = true;
    obj->Locked = false;
    r.Object = mesh.AddSubObject(obj);
    return r;
}

unsigned AddGridQuad(PolyMesh& mesh, const unsigned (&corners)[4], const PaintRecords& records,
                     const unsigned (&neighbours)[4]) {
    // The count before adding is the new face's index. The reference f is taken only after the
    // corners have been added under that index.
    const unsigned face = unsigned(mesh.Faces.NValues);
    // The modulo closes the loop: k from 0 to 4 adds corners 0, 1, 2, 3, 0.
    for (int k = 0; k <= 4; ++k) mesh.AddFaceVertex(face, corners[k % 4]);
    for (int k = 0; k <= 4; ++k) mesh.BaseFaceVerts.add(face, corners[k % 4]);
    OneFace& f = mesh.Faces[int(face)];
    // The record indices are narrowed to 16 bits: material and object must stay within 65535, UV
    // set and texture within 32767.
    f.MtlIdx = (unsigned short)records.Material;
    f.ObjIdx = (unsigned short)records.Object;
    f.UVSetIdx = short(records.UVSet);
    f.RTIdx = short(records.Texture);
    for (int k = 0; k < 4; ++k) f.Neib[k] = neighbours[k];
    mesh.FinalizeFace(face);
    mesh.AddDirtyFace(face);
    return face;
}

// The values are fixed, not measured from the mesh. The image plane, 100 units wide at height 2,
// lies on the top side of this box.
void SetGridSceneFrame(PolyMesh& mesh) {
    mesh.Bounds.Min = comms::cVec3(-50, -2, -50);
    mesh.Bounds.Max = comms::cVec3(50, 2, 50);
    // The cell size and scale a model of this box gets at import (1024 over its diagonal).
    mesh.CellSize = 3.536948f;
    // The diagonal is the root of 100² + 4² + 100², about 141.48, and 1024 / 141.48 is about
    // 7.238.
    mesh.Scale = 7.2378783f;
}
