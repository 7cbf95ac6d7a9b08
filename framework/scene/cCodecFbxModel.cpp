/*
 * Builds a model from an imported FBX scene in two walks over the same node tree, both feeding one
 * shared state object. The first walk gathers joints and is skipped when the static switch is on;
 * whether it found one decides if the model is static or skinned. That choice in turn decides
 * which meshes the second walk takes. Their geometry goes into a single raw mesh, which is then
 * split into pieces by material. Triangulation has to run before extraction, because polygons that
 * don't have three corners are passed over.
 */
#include "framework/scene/cCodecFbxModel.h"

#include "framework/platform/cFile.h"
#include "framework/scene/cCodecFbx.h"
#include "framework/scene/cCodecFbxAnim.h"
#include "framework/scene/cCodecFbxModelSkin.h"
#include "framework/scene/cRawMesh.h"
#include "framework/scene/fbx/KFbxGeometryConverter.h"
#include "framework/scene/fbx/KFbxLayerAccess.h"

#include <vector>

namespace comms {

bool cCodecFbxModel::Static = false;
bool cCodecFbxModel::PostTangents = false;

namespace {

// True only while the node walk collects joints.
bool cCodecFbxModel_OnlySkeleton = false;

// State carried through both walks. ParentNames runs parallel to Model->Joints, so an entry must
// be added to both or to neither. Raw gathers the geometry of the accepted meshes in shared lists
// with shared numbering.
struct Walk {
    const KFbxScene& Scene;
    std::vector<const KFbxPose*> BindPoses;
    cModel* Model;
    cList<cStr> ParentNames;
    cRawMesh Raw;
};

cMat4 ToMat4(const KFbxXMatrix& m) {
    cMat4 out;
    cCodecFbx_Convert(m, &out);
    return out;
}

void cCodecFbxModel_Skeleton(const KFbxNode& node, const KFbxXMatrix& matrix, Walk& w) {
    // A limb node becomes a joint only below a node without attribute or another skeleton node.
    // Under a mesh, for example, it is dropped, though its children are still visited.
    if (node.Skeleton->SkeletonType != KFbxSkeleton::eLimbNode || node.Parent == nullptr) return;
    const KFbxNode::EAttributeType parent = node.Parent->GetAttributeType();
    if (parent != KFbxNode::eNone && parent != KFbxNode::eSkeleton) return;
    const cMat4 m = ToMat4(matrix);
    cModel::Joint joint;
    joint.Name = node.Name.c_str();
    // 0 is just a marker for "has a parent": the parent's index is looked up by name once the
    // joint walk is over. -1 marks a root and is final.
    joint.Parent = parent == KFbxNode::eSkeleton ? 0 : -1;
    joint.Position = m.GetTranslation();
    joint.Orient = m.ToQuat();
    w.Model->Joints.Add(joint);
    // Roots add an empty name, so that entry k still belongs to joint k.
    w.ParentNames.Add(parent == KFbxNode::eSkeleton ? cStr(node.Parent->Name.c_str()) : cStr());
}

// The normal's index among all normals collected so far, appended when none is equal.
int NormalIndex(cRawMesh& raw, const cVec3& n) {
    const int found = raw.Normals.IndexOf(n);
    return found >= 0 ? found : raw.Normals.Add(n);
}

// Appends the mesh's triangles; `args` is null for a static mesh.
void AddMesh(const KFbxMesh& mesh, const KFbxXMatrix& matrix, Walk& w, cCodecFbxModel_Args* args) {
    cRawMesh& raw = w.Raw;
    const cMat4 g = ToMat4(matrix);
    const cMat3 n = g.ToNormalMatrix();
    // Materials, UVs and normals are read from the first layer; further layers are ignored.
    const KFbxLayer* layer = mesh.Layers.empty() ? nullptr : &mesh.Layers[0];
    std::vector<int> slots;
    KFbxLayerElement::EMappingMode materialMapping = KFbxLayerElement::eByPolygon;
    const std::vector<int>* materialIndices = nullptr;
    if (layer != nullptr && layer->Materials && !layer->Materials->Direct.empty()) {
        // slots maps the mesh's own material numbers to the shared list, where equal names share
        // one entry. If the list holds "metal" and the mesh brings "skin" and "metal", slots
        // becomes {1, 0}.
        for (const KFbxSurfacePhong& m : layer->Materials->Direct) {
            const cStr name = m.Name.c_str();
            int found = raw.Materials.IndexOf(name);
            if (found < 0) found = raw.Materials.Add(name);
            slots.push_back(found);
        }
        materialMapping = layer->Materials->MappingMode;
        materialIndices = &layer->Materials->Index;
    }
    const auto* uvs = layer != nullptr && layer->UVs ? &*layer->UVs : nullptr;
    const auto* normals = layer != nullptr && layer->Normals ? &*layer->Normals : nullptr;
    // Vertex numbers in the mesh start at 0, so they are shifted by what earlier meshes added:
    // with 100 positions present, control point 5 becomes 105.
    const int positionBase = raw.Positions.Count();
    for (size_t k = 0; k < mesh.ControlPoints.size(); ++k) {
        const double* p = mesh.ControlPoints[k].Data;
        cVec3 v{float(p[0]), float(p[1]), float(p[2])};
        // The bind deformation works in the mesh's own space, so it must come before the node's
        // matrix.
        if (args != nullptr) v.TransformCoordinate(args->Matrices[int(k)]);
        v.TransformCoordinate(g);
        raw.Positions.Add(v);
    }
    const int uvBase = raw.TexCoords.Count();
    if (uvs != nullptr)
        for (const KFbxVector2& uv : uvs->Direct) raw.TexCoords.Add(cVec2(float(uv.Data[0]), float(uv.Data[1])));
    int corner = 0;
    // corner is where polygon j starts in PolygonVertices. It advances in the loop header, before
    // j does, so that a skipped polygon still moves it: sizes 3, 4, 3 give starts 0, 3, 7.
    for (int j = 0; j < int(mesh.PolygonSizes.size()); corner += mesh.PolygonSizes[size_t(j)], ++j) {
        if (mesh.PolygonSizes[size_t(j)] != 3) continue;
        int material = 0;
        if (materialIndices != nullptr && materialMapping == KFbxLayerElement::eByPolygon) {
            // A polygon without a usable slot falls back to entry 0 of the shared list.
            const int slot = j < int(materialIndices->size()) ? (*materialIndices)[size_t(j)] : -1;
            material = slot >= 0 && slot < int(slots.size()) ? slots[size_t(slot)] : 0;
        } else if (materialMapping == KFbxLayerElement::eAllSame && !slots.empty()) {
            material = slots[0];
        }
        // Each triangle takes four records: this header with corner count and material, then one
        // record per corner.
        raw.Raw.Add(cRawMesh::Record(3, material, 0));
        for (int i = 0; i < 3; ++i) {
            const int c = corner + i;
            const int p = mesh.PolygonVertices[size_t(c)];
            int uv = 0;
            if (uvs != nullptr) {
                // Mapping by polygon vertex needs a lookup in the layer; otherwise the control
                // point's number serves as the UV number.
                const int e = uvs->MappingMode == KFbxLayerElement::eByPolygonVertex ? KFbxLayerEntry(*uvs, j, c, p) : p;
                // The base is added to real entries only, so -1 still means that the corner has no
                // UV.
                uv = e < 0 ? -1 : e + uvBase;
            }
            cVec3 normal(0, 0, 0);
            const int e = normals != nullptr ? KFbxLayerEntry(*normals, j, c, p) : -1;
            if (e >= 0) normal = cVec3(float(normals->Direct[size_t(e)].Data[0]), float(normals->Direct[size_t(e)].Data[1]),
                                       float(normals->Direct[size_t(e)].Data[2]));
            // Same order as for positions: skin first, then node. A corner without a normal enters
            // as the zero vector and stays zero.
            if (args != nullptr) normal = normal * args->NormalMatrices[p];
            normal = normal * n;
            raw.Raw.Add(cRawMesh::Record(p + positionBase, uv, NormalIndex(raw, normal)));
        }
    }
    if (args == nullptr) return;
    cList<cVec4> indices, weights;
    // Influences are matched to joints by name, so the joint walk must be complete by now. One
    // entry per control point is added, which keeps the joint lists in step with Positions in a
    // skinned model.
    cCodecFbxModel_FillWeights(&indices, &weights, *w.Model, args);
    for (int i = 0; i < indices.Count(); ++i) {
        raw.JointIndices.Add(indices[i]);
        raw.JointWeights.Add(weights[i]);
    }
}

void cCodecFbxModel_Mesh(const KFbxNode& node, const KFbxXMatrix& matrix, Walk& w) {
    const KFbxMesh& mesh = *node.Mesh;
    if (mesh.ControlPoints.empty()) return;
    cCodecFbxModel_Args args;
    size_t clusters = 0;
    for (const KFbxSkin& skin : mesh.Skins) clusters += skin.Clusters.size();
    if (clusters > 0) {
        cCodecFbxModel_Cluster(&mesh, &args);
        cCodecFbxModel_ComputeClusterDeformationBindPose(w.Scene, matrix, &node, w.BindPoses, &args);
    }
    // Influences gets one entry per control point as soon as the mesh has a cluster, and stays
    // empty otherwise. The count therefore tells whether there are clusters, even if none of them
    // gives a point any weight.
    const bool skinned = args.Influences.Count() >= 1;
    if (w.Model->IsStatic && !skinned) AddMesh(mesh, matrix, w, nullptr);
    if (!w.Model->IsStatic && skinned) AddMesh(mesh, matrix, w, &args);
}

void cCodecFbxModel_NodeRecursive(const KFbxNode& node, Walk& w) {
    // The geometry offset applies to this node alone. Children look up their own global position
    // instead of building on this matrix, so the offset isn't handed down.
    const KFbxXMatrix matrix = cCodecFbxModel_GetBindPoseGlobalPosition(w.Scene, &node, w.BindPoses) * cCodecFbx_GetGeometry(&node);
    const KFbxNode::EAttributeType type = node.GetAttributeType();
    if (cCodecFbxModel_OnlySkeleton && type == KFbxNode::eSkeleton) cCodecFbxModel_Skeleton(node, matrix, w);
    if (!cCodecFbxModel_OnlySkeleton && type == KFbxNode::eMesh) cCodecFbxModel_Mesh(node, matrix, w);
    for (const KFbxNode& child : node.Children) cCodecFbxModel_NodeRecursive(child, w);
}

// The member pointer selects the vertex list to fill, so one routine serves static and skinned
// vertices. Pieces without indices or vertices give no mesh.
template <class V>
void AddPieces(const cRawMesh& raw, cList<cModel::Mesh>& meshes, cList<V> cModel::Mesh::*vertices) {
    cList<cRawSplit<V>> pieces;
    raw.Split(&pieces);
    for (int i = 0; i < pieces.Count(); ++i) {
        if (pieces[i].Indices.Count() == 0 || pieces[i].Vertices.Count() == 0) continue;
        cModel::Mesh& m = meshes[meshes.Add(cModel::Mesh())];
        m.MaterialName = pieces[i].Name;
        m.Indices = pieces[i].Indices;
        m.*vertices = pieces[i].Vertices;
    }
}

} // namespace

bool cCodecFbxModel::Decode(const cFile& file, cModel* model) { return cCodecFbxModel_Decode(file.Name.ToCharPtr(), model); }

bool cCodecFbxModel_Decode(const char* path, cModel* model) {
    model->Clear();
    KFbxScene scene;
    if (!cCodecFbx_LoadScene(path, &scene)) return false;
    cCodecFbxModel_TriangulateMeshes(&scene);
    cCodecFbxModel_GetModel(&scene, model);
    return true;
}

void cCodecFbxModel_TriangulateMeshes(KFbxScene* scene) { cCodecFbxModel_TriangulateMeshesRecursive(&scene->Root); }

void cCodecFbxModel_TriangulateMeshesRecursive(KFbxNode* node) {
    if (node->GetAttributeType() == KFbxNode::eMesh) KFbxGeometryConverter::TriangulateInPlace(*node);
    for (KFbxNode& child : node->Children) cCodecFbxModel_TriangulateMeshesRecursive(&child);
}

void cCodecFbxModel_GetModel(KFbxScene* scene, cModel* model) {
    Walk w{*scene, {}, model, {}, {}};
    // The order of the poses is kept, since the first one that holds a node supplies its matrix.
    for (const KFbxPose& pose : scene->Poses)
        if (pose.IsBindPose) w.BindPoses.push_back(&pose);
    if (!cCodecFbxModel::Static) {
        cCodecFbxModel_OnlySkeleton = true;
        for (const KFbxNode& child : scene->Root.Children) cCodecFbxModel_NodeRecursive(child, w);
        // Must be false again before the second walk, which would otherwise collect no meshes.
        cCodecFbxModel_OnlySkeleton = false;
    }
    // Relies on the model arriving without joints, as it does from cCodecFbxModel_Decode; leftover
    // ones would make it skinned even with Static set.
    model->IsStatic = model->Joints.Count() <= 0;
    if (!model->IsStatic) {
        // Parents are resolved after the walk, when the names of the whole skeleton are known.
        cList<cStr> names;
        for (int k = 0; k < model->Joints.Count(); ++k) names.Add(model->Joints[k].Name);
        for (int k = 0; k < model->Joints.Count(); ++k)
            if (model->Joints[k].Parent != -1) model->Joints[k].Parent = cCodecFbx_ResolveParent(names, w.ParentNames[k], k);
    }
    for (const KFbxNode& child : scene->Root.Children) cCodecFbxModel_NodeRecursive(child, w);
    // Tangents are computed once, either here before the split or below on the finished meshes.
    if (!cCodecFbxModel::PostTangents) w.Raw.CalcTangents();
    if (model->IsStatic) AddPieces(w.Raw, model->Meshes, &cModel::Mesh::StaticVertices);
    else AddPieces(w.Raw, model->Meshes, &cModel::Mesh::AnimVertices);
    if (cCodecFbxModel::PostTangents) model->CalcTangents();
    model->UpdateBounds();
}

} // namespace comms
