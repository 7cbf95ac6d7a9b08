// Triangulating a mesh of the FBX layer in place: fans of each polygon, with the per-corner and
// per-polygon layer elements following their corners and polygons.
#include "framework/scene/fbx/KFbxGeometryConverter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace comms;

TEST(FbxTriangulate, FansPolygonsAndCarriesTheirLayers) {
    KFbxNode node;
    node.Mesh = std::make_unique<KFbxMesh>();
    KFbxMesh& mesh = *node.Mesh;
    mesh.ControlPoints.resize(6);
    // A pentagon, a degenerate two-corner polygon and a triangle.
    mesh.PolygonVertices = {0, 1, 2, 3, 4, 5, 0, 5, 4, 3};
    mesh.PolygonSizes = {5, 2, 3};
    KFbxLayer layer;
    layer.UVs.emplace();
    layer.UVs->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    layer.UVs->Direct.resize(10);
    layer.UVs->Index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    layer.Normals.emplace(); // direct, one per corner
    for (int c = 0; c < 10; ++c) layer.Normals->Direct.push_back(KFbxVector4{{double(c), 0, 0, 0}});
    layer.Materials.emplace();
    layer.Materials->MappingMode = KFbxLayerElement::eByPolygon;
    layer.Materials->ReferenceMode = KFbxLayerElement::eIndexToDirect;
    layer.Materials->Direct.resize(3);
    layer.Materials->Index = {2, 0, 1};
    mesh.Layers.push_back(std::move(layer));

    ASSERT_TRUE(KFbxGeometryConverter::TriangulateInPlace(node));
    EXPECT_EQ(mesh.PolygonSizes, (std::vector<int>{3, 3, 3, 3}));
    EXPECT_EQ(mesh.PolygonVertices, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 5, 4, 3}));
    const KFbxLayer& l = mesh.Layers[0];
    EXPECT_EQ(l.UVs->Index, (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 7, 8, 9}));
    ASSERT_EQ(l.Normals->Direct.size(), 12u);
    EXPECT_EQ(l.Normals->Direct[11].Data[0], 9);
    EXPECT_EQ(l.Materials->Index, (std::vector<int>{2, 2, 2, 1}));

    KFbxNode empty;
    EXPECT_FALSE(KFbxGeometryConverter::TriangulateInPlace(empty));
}
