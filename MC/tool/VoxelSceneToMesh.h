/// `MergeVoxelSceneInto`: replaces a paint mesh with the welded surfaces of all volumes of the
/// scene (after the dialog over `MrParams`). A template over the mesh type, since the paint mesh
/// is built above the voxel tool; it is instantiated where both are linked.
#pragma once

#include "ClassEngine/containers/uni_hash.h"
#include "MC/tool/MergeParams.h"
#include "MC/tool/VoxelSceneSurface.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace voxelscenemesh {

constexpr float kFar = 3.4028235e38f;

template <class T>
T* NewRecord(ClassArray<T>&) {
    return new T;
}

// Face links the way the mesh's importers build them: every edge of a face's corner loop is
// entered with the face, then each face links, per edge, the other faces found under it (the
// last found wins). Edge k of the loop (corner k to k + 1) keeps its neighbour in `Neib` slot
// 0, 3, 1, 2 for k = 0, 1, 2, 3.
template <class Mesh>
void LinkFaces(Mesh& mesh, int firstFace, const std::vector<std::array<unsigned, 3>>& corners) {
    static const int kSlotOfEdge[4] = {0, 3, 1, 2};
    uni_hash<unsigned int, DWORDS2, 1, 512> edges;
    edges.NBuckets = mesh.Faces.NValues + 20;
    const auto key = [](unsigned p, unsigned q) { return DWORDS2{std::min(p, q), std::max(p, q)}; };
    for (std::size_t f = 0; f < corners.size(); ++f) {
        const unsigned face = unsigned(firstFace) + unsigned(f);
        for (unsigned& n : mesh.Faces[int(face)].Neib) n = 0xFFFFFFFFu;
        for (int k = 0; k < 3; ++k) edges.add(key(corners[f][k], corners[f][(k + 1) % 3]), face);
    }
    for (std::size_t f = 0; f < corners.size(); ++f) {
        const unsigned face = unsigned(firstFace) + unsigned(f);
        for (int k = 0; k < 3; ++k) {
            hash_context ctx;
            edges.start_scan(key(corners[f][k], corners[f][(k + 1) % 3]), ctx);
            while (const unsigned* other = edges.next(ctx))
                if (*other != face) mesh.Faces[int(face)].Neib[kSlotOfEdge[k]] = *other;
        }
    }
}

} // namespace voxelscenemesh

/// 0 after the conversion; otherwise the dialog's answer - 1, and nothing has changed. The mesh
/// loses every sub-object and material (with their faces) and gets one render target
/// "VoxObject" over "Textures\\grey.dds", one material "VoxMtl" and the sub-objects of the
/// surface, then its normals, spatial cells, shift 0, scale 1 and a new render stamp. The
/// interface's lists of sub-objects and materials are the caller's to rebuild.
template <class Mesh>
int MergeVoxelSceneInto(Mesh& mesh) {
    namespace vsm = voxelscenemesh;
    if (OkCancel.NValues == 0) InitStdButtons();
    const int answer = ShowModalMessageBox("", "", OkCancel, 0, &MrParams, nullptr, nullptr);
    if (answer != 1) return answer - 1;

    for (int i = mesh.SubObjects.NValues - 1; i >= 0; --i)
        if (i < mesh.SubObjects.NValues) mesh.DeleteObj(i);
    for (int i = mesh.Materials.NValues - 1; i >= 0; --i)
        if (i < mesh.Materials.NValues) mesh.DeleteMtl(i);

    const VoxelSceneSurface surface = CollectVoxelSceneSurface(MrParams.PerformSimplification, MrParams.SimpDegree);

    auto* target = vsm::NewRecord(mesh.RenderTargets);
    target->Name.Assign("VoxObject");
    target->rtSizeX = target->rtSizeY = 0;
    target->UseExternalTexture = true;
    target->ExtTextureName.Assign("Textures\\grey.dds");
    target->ColorTexture = IRS->GetTextureID("Textures\\grey.dds", false);
    target->NormalTexture = IRS->GetTextureID("Textures\\whitet.dds", false);
    const int rt = mesh.RenderTargets.Add(target);
    auto* material = vsm::NewRecord(mesh.Materials);
    material->Name.Assign("VoxMtl");
    const int mtl = mesh.AddMaterial(material);
    std::vector<int> objects;
    for (const std::string& name : surface.Objects) {
        auto* object = vsm::NewRecord(mesh.SubObjects);
        object->Name.Assign(name.c_str());
        objects.push_back(mesh.AddSubObject(object));
    }

    mesh.Bounds.Min = comms::cVec3(vsm::kFar, vsm::kFar, vsm::kFar);
    mesh.Bounds.Max = comms::cVec3(-vsm::kFar, -vsm::kFar, -vsm::kFar);
    // Each point gets a position, a zero normal slot and a corner of its own, so one index
    // offset names all three.
    const unsigned firstPos = unsigned(mesh.Verts.NValues), firstNormal = unsigned(mesh.Normals.NValues),
                   firstCorner = unsigned(mesh.UVVerts.NValues);
    using Corner = std::decay_t<decltype(mesh.UVVerts[0])>;
    for (std::size_t i = 0; i < surface.Points.size(); ++i) {
        mesh.AddVertexPos(surface.Points[i]);
        mesh.AddVertexN(comms::cVec3::Zero);
        Corner corner{};
        corner.PosIndex = int(firstPos + i);
        corner.NormalIndex = int(firstNormal + i);
        mesh.AddVertexUV(&corner);
    }

    using Face = std::decay_t<decltype(mesh.Faces[0])>;
    const int firstFace = mesh.Faces.NValues;
    std::vector<std::array<unsigned, 3>> corners;
    corners.reserve(surface.Faces.size());
    for (const VoxelSceneSurface::Face& f : surface.Faces) {
        const unsigned face = unsigned(mesh.Faces.NValues);
        const std::array<unsigned, 3> loop{firstCorner + f.a, firstCorner + f.b, firstCorner + f.c};
        for (unsigned c : loop) mesh.AddFaceVertex(face, c);
        mesh.AddFaceVertex(face, loop[0]);
        Face& record = mesh.Faces[int(face)];
        record.MtlIdx = static_cast<decltype(record.MtlIdx)>(mtl);
        record.ObjIdx = static_cast<decltype(record.ObjIdx)>(objects[std::size_t(f.object)]);
        record.RTIdx = static_cast<decltype(record.RTIdx)>(rt);
        mesh.FinalizeFace(face);
        corners.push_back(loop);
    }
    vsm::LinkFaces(mesh, firstFace, corners);

    mesh.Shift = comms::cVec3::Zero;
    for (int i = 0; i < mesh.Verts.NValues; ++i) {
        const comms::cVec3 p(mesh.Verts[i].x, mesh.Verts[i].y, mesh.Verts[i].z);
        mesh.Bounds.Min = comms::cVec3(std::min(mesh.Bounds.Min.x, p.x), std::min(mesh.Bounds.Min.y, p.y),
                                       std::min(mesh.Bounds.Min.z, p.z));
        mesh.Bounds.Max = comms::cVec3(std::max(mesh.Bounds.Max.x, p.x), std::max(mesh.Bounds.Max.y, p.y),
                                       std::max(mesh.Bounds.Max.z, p.z));
    }
    // Without positions the box stays inverted and has no size to take cells from.
    if (mesh.Verts.NValues > 0) mesh.CellSize = mesh.GetBestCellSize(mesh.Bounds);
    mesh.CalcNormals();
    mesh.Scale = 1;
    mesh.PutFacesInCells();
    ++Mesh::LastStamp;
    return 0;
}
