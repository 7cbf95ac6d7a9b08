// Moving a second mesh into the scene mesh: offsets of every index, renamed sub-objects and
// materials, layers, base faces, subdivision records, render targets and UV sets.
#include "MeshFixture.h"
#include "paint/mesh/PaintMeshHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using meshtest::BuildGrid;
using meshtest::EntriesOf;

// Allocated with new because the mesh's lists hold pointers; the caller adds the result to such a
// list.
OneSubObject* Object(const char* name) {
    auto* o = new OneSubObject;
    o->Name.Assign(name);
    return o;
}

OneMaterial* Material(const char* name) {
    auto* m = new OneMaterial;
    m->Name.Assign(name);
    return m;
}

std::vector<std::string> Names(ClassArray<OneSubObject>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.NValues; ++i) out.push_back(list[i]->Name.GetText());
    return out;
}

TEST(CombineWith, ClashingNamesGetTheFirstFreeNumber) {
    PolyMesh scene, a, b;
    BuildGrid(scene, 1, 1, 0);
    scene.SubObjects.Add(Object("Body"));
    BuildGrid(a, 1, 1, 0);
    // Two equal names inside one incoming mesh: the first becomes Body1, and since that is then
    // taken, the second becomes Body2. The later mesh b finds all three in use and gets Body3.
    a.SubObjects.Add(Object("Body"));
    a.SubObjects.Add(Object("Body"));
    a.Materials.Add(Material("Skin"));
    BuildGrid(b, 1, 1, 0);
    b.SubObjects.Add(Object("Body"));
    scene.CombineWith(&a);
    EXPECT_EQ(Names(scene.SubObjects), (std::vector<std::string>{"Body", "Body1", "Body2"}));
    scene.CombineWith(&b);
    EXPECT_EQ(Names(scene.SubObjects), (std::vector<std::string>{"Body", "Body1", "Body2", "Body3"}));
    // Skin clashes with nothing in the scene and so keeps its name without a number.
    ASSERT_EQ(scene.Materials.NValues, 1);
    EXPECT_STREQ(scene.Materials[0]->Name.GetText(), "Skin");
    EXPECT_EQ(a.SubObjects.NValues, 0) << "the records moved out of the other mesh";
}

TEST(CombineWith, EveryIndexOfTheOtherMeshIsOffset) {
    PolyMesh scene, other;
    BuildGrid(scene, 2, 1, 0);
    scene.Materials.Add(Material("A"));
    scene.SubObjects.Add(Object("A"));
    scene.RenderTargets.Add(new MRenderTarget);
    BuildGrid(other, 2, 1, 0);
    other.Materials.Add(Material("B"));
    other.SubObjects.Add(Object("B"));
    other.RenderTargets.Add(new MRenderTarget);
    // Face 1 carries the values that mean none, -1 and 0xFFFF. Adding an offset to them would turn
    // them into indices of unrelated records.
    other.Faces[1].RTIdx = -1;
    other.Faces[1].MtlIdx = 0xFFFF;
    // Only one imported position for a mesh with more vertices, so the rest of its range has to be
    // filled from the current positions.
    other.Pos0.Add(comms::cVec3(7, 7, 7));
    other.SubdRecords.Add(SubdRecord{3, 1, 0.5f});
    auto* set = new RTUVSet;
    set->AddMaterial();
    other.UVSets.Add(set);
    // Taken before combining, because the other mesh's vertices and corners are appended from
    // these indices on.
    const int V0 = scene.Verts.NValues, C0 = scene.UVVerts.NValues;

    scene.CombineWith(&other);
    ASSERT_EQ(scene.Faces.NValues, 4);
    // The scene had two faces, so face 0 of the other mesh is now face 2. Its neighbour 1 becomes
    // 1 + 2 = 3, and its material, object and render target 0 become 1.
    const OneFace& moved = scene.Faces[2];
    EXPECT_EQ(moved.MtlIdx, 1);
    EXPECT_EQ(moved.ObjIdx, 1);
    EXPECT_EQ(moved.RTIdx, 1);
    EXPECT_EQ(moved.Neib[3], 3u);
    EXPECT_EQ(moved.Neib[2], 0xFFFFFFFFu) << "no neighbour stays none";
    EXPECT_EQ(scene.Faces[3].RTIdx, -1) << "no render target stays none";
    EXPECT_EQ(scene.Faces[3].MtlIdx, 0xFFFF) << "no material stays none";
    EXPECT_EQ(scene.UVVerts[C0].PosIndex, V0);
    EXPECT_EQ(EntriesOf(scene.FaceVerts, 2u).front(), unsigned(C0));
    // The edge table is keyed by vertex indices, so the keys are offset too, not just the faces
    // stored under them.
    EXPECT_EQ(scene.EdgeFaces.size(DWORDS2{unsigned(V0), unsigned(V0 + 1)}), 1);
    // Base faces continue after the scene's; records are offset by the corner count.
    EXPECT_EQ(EntriesOf(scene.BaseFaceVerts, 2u).front(), unsigned(C0));
    ASSERT_EQ(scene.SubdRecords.NValues, 1);
    EXPECT_EQ(scene.SubdRecords[0].Target, unsigned(C0 + 3));
    EXPECT_EQ(other.SubdRecords.NValues, 0);
    // Pos0: the scene's positions, the other's imported position, then its current ones.
    ASSERT_EQ(scene.Pos0.NValues, scene.Verts.NValues);
    EXPECT_EQ(scene.Pos0[V0], comms::cVec3(7, 7, 7));
    // Vertex 1 of the other mesh had no imported position and takes its current one, (1, 0, 0).
    EXPECT_EQ(scene.Pos0[V0 + 1], comms::cVec3(1, 0, 0));
    EXPECT_EQ(scene.RenderTargets.NValues, 2);
    EXPECT_EQ(other.RenderTargets.NValues, 0);
    ASSERT_EQ(scene.UVSets.NValues, 1);
    // Material indices inside a UV set move as well, here by the scene's one material.
    EXPECT_EQ(scene.UVSets[0]->MtlsList[0]->MtlIndex, 1);
    EXPECT_EQ(scene.Bounds.Max.x, 2.0f);
}

TEST(CombineWith, LayersAreMatchedByIdentifier) {
    PolyMesh scene, other;
    BuildGrid(scene, 1, 1, 2);
    scene.GetLayer(1)->ColorTransparency = 0.25f;
    BuildGrid(other, 1, 1, 2);
    other.GetLayer(1)->ColorTransparency = 0.75f;
    other.GetLayer(5)->Visible = false;
    auto* unnumbered = new OneLayerInfo;
    // A layer with identifier -1 cannot be matched with one of the scene's and is left behind.
    unnumbered->LayerID = -1;
    other.Layers.Add(unnumbered);
    OneFaceLayer* values = other.GetSomeLayer(0, 5, true);
    ASSERT_NE(values, nullptr);
    // Counted after the scene is set up, so the difference shows only what combining added.
    const int layers = scene.Layers.NValues;
    scene.CombineWith(&other);
    EXPECT_EQ(scene.Layers.NValues, layers + 1) << "layer 5 added, layer -1 not";
    // Where both meshes have the layer, the incoming settings win: 0.75 replaces 0.25.
    EXPECT_EQ(scene.GetLayer(1)->ColorTransparency, 0.75f);
    OneLayerInfo* five = scene.GetLayer(5);
    EXPECT_FALSE(five->Visible);
    const OneFace& moved = scene.Faces[1];
    ASSERT_GT(moved.NumLayers, 0);
    EXPECT_EQ(moved.Layers[0].Layer, five) << "the face's layer values point at the scene's layer";
    // The other mesh no longer holds its layer and point buffers, so the two meshes do not share
    // them.
    EXPECT_EQ(other.Faces[0].Layers, nullptr);
    EXPECT_EQ(other.Faces[0].Points, nullptr);
}

TEST(CombineWith, TexelStoresAreHandedToTheScene) {
    PolyMesh scene, other;
    BuildGrid(scene, 1, 1, 0);
    scene.SubObjects.Add(Object("A"));
    scene.Materials.Add(Material("A"));
    scene.Materials.Add(Material("B"));
    BuildGrid(other, 1, 1, 0);
    auto* rt = new MRenderTarget;
    int token = 0;
    // The address only has to pass through to the hooks, which never look behind it.
    rt->Store = reinterpret_cast<ModelPointsScope*>(&token);
    other.RenderTargets.Add(rt);
    // Static, because the hooks are lambdas without captures and can write only to variables of
    // static duration.
    static PolyMesh* boundTo;
    static int objectShift, materialShift;
    boundTo = nullptr;
    PaintMeshHooks::RebindTexelStore = [](ModelPointsScope*, PolyMesh& mesh) { boundTo = &mesh; };
    // Both tables have 256 entries, one for each value of a byte, and give the new number for an
    // old one. With one object in the scene, 255 becomes 256 and wraps to 0; with two materials, 3
    // becomes 5.
    PaintMeshHooks::RenumberTexelSums = [](ModelPointsScope*, const int* o, int n, const int* m, int k) {
        ASSERT_EQ(n, 256);
        ASSERT_EQ(k, 256);
        objectShift = o[255];
        materialShift = m[3];
    };
    scene.CombineWith(&other);
    PaintMeshHooks::RebindTexelStore = nullptr;
    PaintMeshHooks::RenumberTexelSums = nullptr;
    EXPECT_EQ(boundTo, &scene);
    EXPECT_EQ(objectShift, 0) << "texel bytes wrap at 256";
    EXPECT_EQ(materialShift, 5);
    // The pointer leads to a local int and not to a real store, so it is taken out before the
    // scene is destroyed.
    scene.RenderTargets[0]->Store = nullptr;
}

} // namespace
