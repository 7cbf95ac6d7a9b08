/// The scene objects of the FBX layer as an export builds them: nodes holding a mesh with its
/// control points, polygons and layer 0 (normals, UVs, materials, textures of four channels).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace comms {

struct KFbxVector4 {
    double Data[4] = {0, 0, 0, 1};
};

struct KFbxVector2 {
    double Data[2] = {0, 0};
};

struct KFbxSurfacePhong {
    std::string Name;
};

struct KFbxTexture {
    std::string Name;
    std::string FileName;
};

/// Mapping modes and reference modes of layer elements, with the values files and callers use.
struct KFbxLayerElement {
    enum EMappingMode { eByControlPoint = 1, eByPolygonVertex = 2, eByPolygon = 3, eAllSame = 5 };
    enum EReferenceMode { eDirect = 0, eIndexToDirect = 2 };
    /// Texture channels: diffuse, specular, bump, normal map.
    enum ELayerElementType { eDiffuseTextures = 3, eSpecularTextures = 15, eNormalMapTextures = 16, eBumpTextures = 19 };
};

/// One layer element: its name, modes, direct array and (for index to direct) index array.
template <class T>
struct KFbxLayerElementTemplate {
    std::string Name;
    KFbxLayerElement::EMappingMode MappingMode = KFbxLayerElement::eByPolygonVertex;
    KFbxLayerElement::EReferenceMode ReferenceMode = KFbxLayerElement::eDirect;
    std::vector<T> Direct;
    std::vector<int> Index;
};

struct KFbxLayer {
    std::optional<KFbxLayerElementTemplate<KFbxVector4>> Normals;
    std::optional<KFbxLayerElementTemplate<KFbxVector2>> UVs;
    std::optional<KFbxLayerElementTemplate<KFbxSurfacePhong>> Materials;
    /// Diffuse, specular, bump and normal-map textures, in that order.
    std::optional<KFbxLayerElementTemplate<KFbxTexture>> Textures[4];
};

struct KFbxMesh {
    std::string Name;
    std::vector<KFbxVector4> ControlPoints;
    /// Control point of every polygon corner, polygon after polygon.
    std::vector<int> PolygonVertices;
    std::vector<int> PolygonSizes;
    std::vector<KFbxLayer> Layers;
};

struct KFbxNode {
    std::string Name;
    /// The local transform as stored: translation, Euler rotation in degrees (x, then y, then
    /// z) and scaling.
    double LclTranslation[3] = {0, 0, 0};
    double LclRotation[3] = {0, 0, 0};
    double LclScaling[3] = {1, 1, 1};
    // Transforms, meshes and models
    /// The offset of the node's attribute against the node, in the same three parts; it moves
    /// the attribute only, never the node's children.
    double GeometricTranslation[3] = {0, 0, 0};
    double GeometricRotation[3] = {0, 0, 0};
    double GeometricScaling[3] = {1, 1, 1};
    std::unique_ptr<KFbxMesh> Mesh;
    std::vector<KFbxNode> Children;
};

struct KFbxScene {
    KFbxNode Root;
};

} // namespace comms
