/// The scene objects of the FBX layer as an export builds them: nodes holding a mesh with its
/// control points, polygons and layer 0 (normals, UVs, materials, textures of four channels).
#pragma once

// Cameras, takes and skins
#include "framework/scene/fbx/KFbxAnimation.h"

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

    // Cameras, takes and skins
    std::vector<KFbxSkin> Skins;
};

struct KFbxNode {
    std::string Name;
    /// The local transform as stored: translation, Euler rotation in degrees (x, then y, then
    /// z) and scaling.
    double LclTranslation[3] = {0, 0, 0};
    double LclRotation[3] = {0, 0, 0};
    double LclScaling[3] = {1, 1, 1};
    std::unique_ptr<KFbxMesh> Mesh;
    std::vector<KFbxNode> Children;

    // Cameras, takes and skins
    /// Attribute types as files and callers number them.
    enum EAttributeType { eNone = 0, eNull = 1, eSkeleton = 3, eMesh = 4, eCamera = 7 };
    /// The object's id in the file, 0 for nodes not read from one.
    int64_t Id = 0;
    /// The node above, null for the root; set by the scene reader and `KFbxScene::LinkParents`.
    KFbxNode* Parent = nullptr;
    /// The node a camera looks at, or null.
    KFbxNode* Target = nullptr;
    /// The attribute that is neither mesh, camera nor skeleton: `eNull` or `eNone`.
    EAttributeType OtherAttribute = eNone;
    std::unique_ptr<KFbxSkeleton> Skeleton;
    std::unique_ptr<KFbxCamera> Camera;
    /// The offset of the attribute inside the node, applied before the node's transform.
    double GeometricTranslation[3] = {0, 0, 0};
    double GeometricRotation[3] = {0, 0, 0};
    double GeometricScaling[3] = {1, 1, 1};
    /// What each take of the scene animates of this node, one entry per take (may be shorter).
    std::vector<KFbxTakeNode> TakeNodes;

    /// The type of the node's attribute: mesh, camera, skeleton, else `OtherAttribute`.
    EAttributeType GetAttributeType() const;
};

struct KFbxScene {
    KFbxNode Root;

    // Cameras, takes and skins
    std::vector<KFbxTakeInfo> Takes;
    KFbxGlobalTimeSettings GlobalTimeSettings;
    std::vector<KFbxPose> Poses;
    /// Index into `Takes` of the take that `GetGlobalFromCurrentTake` evaluates, -1 for none.
    int CurrentTake = -1;

    KFbxScene() = default;
    KFbxScene(KFbxScene&& other) noexcept;
    KFbxScene& operator=(KFbxScene&& other) noexcept;

    /// Makes the named take current; false (nothing changed) when there is none of that name.
    bool SetCurrentTake(const std::string& name);
    /// The take of that name, or null.
    const KFbxTakeInfo* GetTakeInfo(const std::string& name) const;
    /// The node's transform in the scene at `time`, its channels animated by the current take.
    KFbxXMatrix GetGlobalFromCurrentTake(const KFbxNode& node, KTime time) const;
    /// The node's own transform at `time` (relative to its parent).
    KFbxXMatrix GetLocalFromCurrentTake(const KFbxNode& node, KTime time) const;
    /// The current take's curves of the node, or null.
    const KFbxTakeNode* GetCurrentTakeNode(const KFbxNode& node) const;
    /// Sets every node's `Parent`; the root's children point at `Root`.
    void LinkParents();
};

} // namespace comms
