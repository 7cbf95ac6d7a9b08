// Exporting the voxel surface: the binary STL layout and transforms, the welded mesh container
// with one object per visible volume, decimated export, the clean-up passes, the quick store of
// raw cell meshes and the welded test-mesh builder.
#include "MC/surface/QuickStore.h"
#include "MC/surface/TestMeshBuilder.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/core/FloatPointHash.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Record = comms::cVec<int, 3>;

// The normal defaults to +z, so the facets of these cells have a known normal without each test
// spelling it out.
MCVertex Vertex(comms::cVec3 p, comms::cVec3 n = comms::cVec3(0, 0, 1)) { return MCVertex{p, n, 0xFFFFu}; }

// A cell whose mesh is the given vertices and indices, as the mesher would leave them.
void MeshCell(VolumeObject& v, int x, int y, int z, std::initializer_list<MCVertex> vertices,
              std::initializer_list<unsigned short> indices) {
    // Nothing here checks the indices against the vertices, so a test can also build a broken
    // cell, with an index out of range or an incomplete triple.
    VolumeCell* c = v.GetCell(x, y, z, true, false, false);
    c->AllocAttributes();
    for (const MCVertex& m : vertices) c->Attrib->Vertices.Add(m);
    for (unsigned short i : indices) c->Attrib->Indices.Add(i);
}

// Reads a binary STL in place: an 80-byte header, the facet count at 80, then 50 bytes per facet
// from 84 on, which are twelve floats and a 2-byte attribute. The offsets are not checked against
// the size, so assert the size or the count before reading a facet that may be absent.
struct Stl {
    std::string bytes;
    unsigned Count() const { return U32(80); }
    unsigned U32(std::size_t at) const {
        unsigned v;
        // Copied rather than cast, because facets are not aligned: facet 1 starts at 84 + 50 =
        // 134, which is no multiple of 4.
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    }
    unsigned short Attribute(int facet) const {
        unsigned short v;
        std::memcpy(&v, bytes.data() + 84 + 50 * facet + 48, 2);
        return v;
    }
    // Vector k of a facet: 0 the normal, 1..3 the corners.
    comms::cVec3 Vec(int facet, int k) const {
        float f[3];
        // Each vector takes 12 bytes, so corner 2 of facet 1 lies at 84 + 50 + 24 = 158.
        std::memcpy(f, bytes.data() + 84 + 50 * facet + 12 * k, 12);
        return comms::cVec3(f[0], f[1], f[2]);
    }
};

Stl WriteStl(VolumeObject& v, bool onlyThis, const comms::cMat4& m) {
    MemoryBinStream s;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one. The bytes are then copied into the string, so the result
    // outlives the stream.
    EXPECT_TRUE(v.ToSTL(onlyThis, s, m));
    return Stl{std::string(reinterpret_cast<const char*>(s.GetData()), static_cast<std::size_t>(s.Size()))};
}

// The facet normals are made unit length by the one-step inverse square root (0.2% at most off).
void ExpectNear(const comms::cVec3& a, const comms::cVec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Volumes come from the scene fixture. Sphere gives its volume a layer, and Show enters it in the
// list of drawn volumes, from which ToRawMesh takes its volumes when it is not limited to one.
class SurfaceExport : public VoxelScene {
protected:
    // The axis swap and the list of drawn volumes are static and would carry over into the next
    // test. The list holds plain pointers to volumes and layers, so it is emptied before the base
    // class tears down.
    void TearDown() override {
        comms::cMeshIO::m_SwapYZ = false;
        VORenderQueue::LastVisTree.Clear();
        VoxelScene::TearDown();
    }
    // A meshed sphere volume of radius r about (c, c, c) in cells 0..hi, with a layer.
    VolumeObject* Sphere(const char* name, float c, float r, int hi) {
        VolumeObject* v = NewVolume(name);
        surftest::MakeSphere(*v, c, r, 0, hi);
        v->UpdateMesh(true);
        NewLayer(&RootVTree, v);
        return v;
    }
    static void Show(VolumeObject* v, VoxTreeBranch* layer, const comms::cMat4& m) {
        // The entry starts with an identity inverse, and the next line replaces it with the real
        // inverse of m, so the two matrices agree.
        VORenderQueue e{layer, v, m, comms::cMat4::Identity};
        comms::cMat4::Invert(m, &e.InvM);
        VORenderQueue::LastVisTree.Add(e);
    }
};

TEST_F(SurfaceExport, StlHeaderCountAndFacets) {
    VolumeObject* v = NewVolume("V");
    // The three corners lie on one line, so the triangle has no normal of its own; the expected
    // one can come from the vertex normals alone.
    MeshCell(*v, 0, 0, 0, {Vertex({1, 2, 3}), Vertex({4, 5, 6}), Vertex({7, 8, 9})}, {0, 1, 2});
    for (const bool swap : {false, true}) {
        // The swap takes (x, y, z) to (x, -z, y), so (1, 2, 3) becomes (1, -3, 2) and the normal
        // (0, 0, -1) becomes (0, 1, 0). That is a rotation, not a mirroring, so the corners keep
        // their order.
        comms::cMeshIO::m_SwapYZ = swap;
        const Stl f = WriteStl(*v, true, comms::cMat4::Identity);
        ASSERT_EQ(f.bytes.size(), 84u + 50u);
        EXPECT_EQ(f.bytes.substr(0, 47), "BINARY STL WITH VOXEL DATA EXPORTD FROM MORVANE");
        // 47 characters of text and 31 dots fill bytes 0..77; the line end and the zero byte
        // complete the 80.
        EXPECT_EQ(f.bytes.substr(47, 31), std::string(31, '.'));
        EXPECT_EQ(f.bytes[78], '\n');
        EXPECT_EQ(f.bytes[79], '\0');
        EXPECT_EQ(f.Count(), 1u);
        EXPECT_EQ(f.Attribute(0), 2);
        // The normal is the negated mean of the vertex normals.
        ExpectNear(f.Vec(0, 0), swap ? comms::cVec3(0, 1, 0) : comms::cVec3(0, 0, -1), 2e-3f);
        ExpectNear(f.Vec(0, 1), swap ? comms::cVec3(1, -3, 2) : comms::cVec3(1, 2, 3));
        ExpectNear(f.Vec(0, 3), swap ? comms::cVec3(7, -9, 8) : comms::cVec3(7, 8, 9));
    }
}

TEST_F(SurfaceExport, OneVolumeExportsInItsOwnTransformInBothFormats) {
    VolumeObject* v = NewVolume("V");
    MeshCell(*v, 0, 0, 0, {Vertex({1, 0, 0}), Vertex({0, 1, 0}), Vertex({0, 0, 1})}, {0, 1, 2});
    v->SetTransform(comms::cMat4().Scaling(2));
    const comms::cMat4 shift = comms::cMat4().Translation(comms::cVec3(10, 0, 0));
    const Stl f = WriteStl(*v, true, shift);
    // The volume's own transform comes first, then the matrix passed in: 1 * 2 + 10 = 12. The
    // other order would give (1 + 10) * 2 = 22.
    ExpectNear(f.Vec(0, 1), comms::cVec3(12, 0, 0));
    ExpectNear(f.Vec(0, 2), comms::cVec3(10, 2, 0));
    comms::cMeshConatainer mesh;
    ASSERT_TRUE(v->ToRawMesh(true, true, &mesh, shift, false, 0));
    ASSERT_EQ(mesh.Positions.Count(), 3);
    ExpectNear(mesh.Positions[0], comms::cVec3(12, 0, 0));
    // The whole list: every volume in its transform.
    VolumeObject* w = NewVolume("W");
    MeshCell(*w, 0, 0, 0, {Vertex({1, 0, 0}), Vertex({0, 1, 0}), Vertex({0, 0, 1})}, {0, 1, 2});
    // Called on v, yet w is written too. Unlike the mesh container export, the STL needs no entry
    // in the list of drawn volumes for this.
    const Stl all = WriteStl(*v, false, comms::cMat4::Identity);
    ASSERT_EQ(all.Count(), 2u);
    ExpectNear(all.Vec(0, 1), comms::cVec3(2, 0, 0));
    ExpectNear(all.Vec(1, 1), comms::cVec3(1, 0, 0));
}

// A facet count taken from the number of indices would be 7 / 3 = 2 here and disagree with the one
// facet that follows, so both the count and the file size are checked.
TEST_F(SurfaceExport, StlCountsOnlyTrianglesThatItWrites) {
    VolumeObject* v = NewVolume("V");
    // A whole triangle, one naming a vertex the cell does not have, and a dangling index.
    MeshCell(*v, 0, 0, 0, {Vertex({1, 0, 0}), Vertex({0, 1, 0}), Vertex({0, 0, 1})}, {0, 1, 2, 0, 1, 9, 2});
    const Stl f = WriteStl(*v, true, comms::cMat4::Identity);
    EXPECT_EQ(f.Count(), 1u);
    EXPECT_EQ(f.bytes.size(), 84u + 50u);
    ClearScene();
    // With the scene cleared there is no surface to write, but the export still succeeds and
    // leaves a header with a zero count.
    const Stl empty = WriteStl(*std::make_unique<VolumeObject>(), false, comms::cMat4::Identity);
    EXPECT_EQ(empty.bytes.size(), 84u);
    EXPECT_EQ(empty.Count(), 0u);
}

// The spheres span x = 4..20 and, moved by the matrix given to Show, 106..118, so x > 50 tells
// which volume a position came from.
TEST_F(SurfaceExport, VisibleVolumesBecomeObjectsNamedAfterTheirLayers) {
    VolumeObject* a = Sphere("Left", 12, 8, 2);
    VolumeObject* b = Sphere("Right", 12, 6, 2);
    Show(a, RootVTree.find(a), comms::cMat4::Identity);
    Show(b, RootVTree.find(b), comms::cMat4().Translation(comms::cVec3(100, 0, 0)));
    comms::cMeshConatainer mesh;
    ASSERT_TRUE(a->ToRawMesh(true, false, &mesh, comms::cMat4::Identity, false, 0));
    ASSERT_EQ(mesh.Objects.Count(), 2);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "Left");
    EXPECT_STREQ(mesh.Objects[1].Name.ToCharPtr(), "Right");
    EXPECT_STREQ(mesh.Materials[0].Name.ToCharPtr(), "VoxMtl");
    EXPECT_STREQ(mesh.TextureNames[0].ToCharPtr(), "Voxels");
    int firstOfRight = -1, lastOfLeft = -1, polygons[2] = {0, 0};
    // Each triangle takes four records: a head with corner count, material and object, then three
    // corners whose first number is the position index and whose other two are -1 here.
    for (int at = 0; at < mesh.Raw.Count(); at += 4) {
        ASSERT_EQ(mesh.Raw[at][0], 3);
        EXPECT_EQ(mesh.Raw[at][1], 0);
        const int o = mesh.Raw[at][2];
        ++polygons[o];
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(mesh.Raw[at + k][1], -1);
            EXPECT_EQ(mesh.Raw[at + k][2], -1);
            const int p = mesh.Raw[at + k][0];
            EXPECT_EQ(mesh.Positions[p].x > 50, o == 1) << "the second volume through its matrix";
            if (o == 0) lastOfLeft = std::max(lastOfLeft, p);
            if (o == 1 && (firstOfRight < 0 || p < firstOfRight)) firstOfRight = p;
        }
    }
    EXPECT_EQ(polygons[0], a->GetPolycount());
    EXPECT_EQ(polygons[1], b->GetPolycount());
    // The two index ranges touch without overlapping, so no position is shared between the
    // objects.
    EXPECT_EQ(firstOfRight, lastOfLeft + 1) << "the second object's positions follow the first's";
}

// The first call fails because no volume was entered as drawn, although v has a surface; the
// second because the chosen volume has none. Both use the same container, so the checks at the end
// cover both calls.
TEST_F(SurfaceExport, NothingToExportChangesNothing) {
    VolumeObject* v = Sphere("S", 12, 8, 2);
    comms::cMeshConatainer mesh;
    EXPECT_FALSE(v->ToRawMesh(true, false, &mesh, comms::cMat4::Identity, false, 0)) << "no volume drawn";
    VolumeObject* empty = NewVolume("E");
    EXPECT_FALSE(empty->ToRawMesh(true, true, &mesh, comms::cMat4::Identity, false, 0));
    EXPECT_EQ(mesh.Materials.Count(), 0);
    EXPECT_EQ(mesh.TextureNames.Count(), 0);
}

TEST_F(SurfaceExport, DecimatedExportRemovesTheGivenFraction) {
    VolumeObject* v = Sphere("S", 20, 14, 4);
    const int n = v->GetPolycount();
    comms::cMeshConatainer mesh;
    ASSERT_TRUE(v->ToRawMesh(true, true, &mesh, comms::cMat4::Identity, true, 0.75f));
    const int kept = mesh.Raw.Count() / 4;
    // Removing 0.75 leaves a quarter. The reduction may miss it by 1% of the original count plus
    // two triangles: of 4000 triangles, 1000 give or take 42 may stay.
    EXPECT_NEAR(kept, n / 4, n / 100 + 2);
    ASSERT_EQ(mesh.Objects.Count(), 1);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "S");
    for (int i = 0; i < mesh.Positions.Count(); ++i)
        EXPECT_NEAR((mesh.Positions[i] - comms::cVec3(20, 20, 20)).Length(), 14, 0.5f) << "vertices stay where they were";
}

// Polygons name objects 0 and 3 and materials 0 and 2. "unused" and m1 go, while the object with
// the instance name stays although no polygon uses it.
TEST_F(SurfaceExport, RemoveEmptyDropsUnusedObjectsAndMaterials) {
    comms::cMeshConatainer mesh;
    const char* names[] = {"used", "unused", "xNewInstance|7", "alsoUsed"};
    for (const char* n : names) {
        comms::cMeshConatainer::Object o;
        o.Name = n;
        mesh.Objects.Add(o);
    }
    for (const char* n : {"m0", "m1", "m2"}) {
        comms::cSurface s;
        s.Name = n;
        mesh.Materials.Add(s);
    }
    // Polygons of objects 0 and 3 with materials 0 and 2 (texture bits above kept).
    for (const Record& head : {Record(3, 0x00050000, 0), Record(3, 0x00050002, 3)}) {
        mesh.Raw.Add(head);
        for (int k = 0; k < 3; ++k) mesh.Raw.Add(Record(k, -1, -1));
    }
    RemoveEmpty(&mesh);
    ASSERT_EQ(mesh.Objects.Count(), 3);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "used");
    EXPECT_STREQ(mesh.Objects[1].Name.ToCharPtr(), "xNewInstance|7");
    EXPECT_STREQ(mesh.Objects[2].Name.ToCharPtr(), "alsoUsed");
    ASSERT_EQ(mesh.Materials.Count(), 2);
    EXPECT_STREQ(mesh.Materials[1].Name.ToCharPtr(), "m2");
    // Raw[4] is the head of the second polygon. Its object moves from 3 to 2 and its material from
    // 2 to 1, while the upper 16 bits stay as they were.
    EXPECT_EQ(mesh.Raw[4][2], 2);
    EXPECT_EQ(mesh.Raw[4][1], 0x00050001);
    EXPECT_EQ(mesh.Raw[0][1], 0x00050000);
}

TEST_F(SurfaceExport, QuickStoreWritesTheCellMeshesUnwelded) {
    // The codecs are installed before the first .obj file is written and read back.
    comms::InstallMeshCodecs();
    VolumeObject* v = NewVolume("V");
    // Two cells sharing the vertex (1, 1, 0).
    MeshCell(*v, 0, 0, 0, {Vertex({0, 0, 0}), Vertex({1, 0, 0}), Vertex({1, 1, 0})}, {0, 1, 2});
    MeshCell(*v, 1, 0, 0, {Vertex({1, 1, 0}), Vertex({2, 1, 0}), Vertex({2, 2, 0})}, {0, 1, 2});
    const std::string path = folder + "/quick.obj";
    QuickStore(v, path.c_str());
    std::unique_ptr<comms::cMeshConatainer> back(comms::cMeshIO::LoadMesh(path.c_str()));
    ASSERT_NE(back, nullptr);
    // Welding would leave 5 positions, as (1, 1, 0) occurs in both cells.
    EXPECT_EQ(back->Positions.Count(), 6) << "a shared vertex once per cell";
    EXPECT_EQ(back->GetPolyCount(), 2);
    const std::string emptyPath = folder + "/empty.obj";
    QuickStore(NewVolume("E"), emptyPath.c_str());
    std::unique_ptr<comms::cMeshConatainer> empty(comms::cMeshIO::LoadMesh(emptyPath.c_str()));
    ASSERT_NE(empty, nullptr) << "a volume without surface writes an empty mesh";
    EXPECT_EQ(empty->GetPolyCount(), 0);
}

// Input coordinates come out divided by 100. The six corners weld to four positions, numbered as
// they first appear: the origin, (1, 0, 0), (0, 1, 0) and (1, 1, 0).
TEST_F(SurfaceExport, TheTestMeshBuilderWeldsAndTurnsTriangles) {
    comms::cMeshConatainer mesh;
    InitTestMesh(mesh);
    AddTestMeshTriangle(mesh, {0, 0, 0}, {100, 0, 0}, {0, 100, 0});
    // As a float, 100.00001 is the next value above 100, so this corner really differs from the
    // first triangle's, and comparing for equality would add a fifth position.
    AddTestMeshTriangle(mesh, {100, 0, 0}, {100, 100, 0}, {0, 100.00001f, 0});
    FinalizeTestMesh(mesh);
    EXPECT_STREQ(mesh.Objects[0].Name.ToCharPtr(), "test");
    EXPECT_STREQ(mesh.Materials[0].Name.ToCharPtr(), "test");
    ASSERT_EQ(mesh.Positions.Count(), 4);
    ExpectNear(mesh.Positions[1], comms::cVec3(1, 0, 0));
    ASSERT_EQ(mesh.Raw.Count(), 8);
    EXPECT_EQ(mesh.Raw[1][0], 0);
    EXPECT_EQ(mesh.Raw[2][0], 2) << "winding reversed";
    EXPECT_EQ(mesh.Raw[3][0], 1);
    // Corners 1, 3, 2 are stored as 1, 2, 3 after the turn, so the second corner record holds the
    // welded position 2.
    EXPECT_EQ(mesh.Raw[6][0], 2) << "the near corner is welded";
}

} // namespace

// The split is reached through the hook of the whole-volume operations; these tests let it copy
// every cell (the rectangle selection holding the whole volume) or nothing.
TEST_F(SurfaceExport, CloneOfTheSelectionIsItsSurfaceCentredOnItsBox) {
    VolumeObject* v = Sphere("Ball", 20, 8, 4);
    v->SetTransform(comms::cMat4().Translation(comms::cVec3(100, 0, 0)));
    comms::cMeshConatainer whole;
    ASSERT_TRUE(v->ToRawMesh(false, true, &whole, comms::cMat4::Identity, false, 0));
    // The hook is handed just the destination, so it takes the source from CurVObj. CreateClone
    // must therefore have made the cloned volume current by the time it calls the hook, and the
    // test expects it to be still current afterwards.
    WholeVolumeHooks::ApplyVHolesSymm = [](VolumeObject* dest, bool) { CurVObj->CopyTo(dest, false); };

    std::unique_ptr<comms::cMeshConatainer> plain(v->CreateClone(nullptr, false));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Positions.Count(), whole.Positions.Count());
    EXPECT_EQ(plain->GetPolyCount(), whole.GetPolyCount());
    EXPECT_EQ(CurVObj, v);

    comms::cVec3 centre(0, 0, 0);
    std::unique_ptr<comms::cMeshConatainer> centred(v->CreateClone(&centre, false));
    ASSERT_NE(centred, nullptr);
    // The value passed in is overwritten with the box centre in world space: the ball's 20 plus
    // the volume's shift of 100 along x.
    ExpectNear(centre, comms::cVec3(120, 20, 20), 0.5f);
    ASSERT_EQ(centred->Positions.Count(), plain->Positions.Count());
    comms::cVec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < centred->Positions.Count(); ++i) {
        // Adding the centre back must give the plain clone vertex by vertex, so centring neither
        // reorders nor reshapes the mesh.
        ExpectNear(centred->Positions[i] + centre, plain->Positions[i], 1e-3f);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], centred->Positions[i][k]);
            hi[k] = std::max(hi[k], centred->Positions[i][k]);
        }
    }
    // The box's lowest and highest corners cancel out when its middle is at the origin.
    ExpectNear(lo + hi, comms::cVec3(0, 0, 0), 1e-3f);
    EXPECT_EQ(CurVObj, v);
    // The hook is global, so it is taken out again for the tests that follow.
    WholeVolumeHooks::ApplyVHolesSymm = nullptr;
}

// An empty selection has no box to centre on, so the centred call returns null and leaves the
// caller's centre alone, while the plain call returns an empty container that the caller owns.
TEST_F(SurfaceExport, CloneOfNothingIsNullWhenCentredAndOfAnUnshownVolumeAlwaysNull) {
    VolumeObject* v = Sphere("Ball", 20, 8, 4);
    WholeVolumeHooks::ApplyVHolesSymm = nullptr;  // the selection takes no voxel
    comms::cVec3 centre(7, 7, 7);
    EXPECT_EQ(v->CreateClone(&centre, false), nullptr);
    EXPECT_EQ(centre, comms::cVec3(7, 7, 7));
    std::unique_ptr<comms::cMeshConatainer> empty(v->CreateClone(nullptr, false));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Positions.Count(), 0);

    // This volume gets no layer, and even the plain call then returns null. It still becomes the
    // current volume.
    VolumeObject* unshown = NewVolume("Stray");
    EXPECT_EQ(unshown->CreateClone(nullptr, false), nullptr);
    EXPECT_EQ(CurVObj, unshown);
}
