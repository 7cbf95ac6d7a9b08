// Small models for the model and model codec tests.
#pragma once

#include "framework/meshes/cModel.h"

namespace modeltest {

inline comms::cVertex::Bump BumpAt(float x, float y, float z, float u = 0, float v = 0) {
    comms::cVertex::Bump b{};
    b.Pos = comms::cVec3(x, y, z);
    b.Normal = comms::cVec3(0, 0, 1);
    b.TexCoord = comms::cVec2(u, v);
    b.Tangent = comms::cVec3(1, 0, 0);
    b.BiTangent = comms::cVec3(0, 1, 0);
    return b;
}

/// Appends one static mesh with one triangle per three points, texture coordinates (x, y).
inline void AddStaticTriangles(comms::cModel* model, const char* material, std::initializer_list<comms::cVec3> points) {
    comms::cModel::Mesh mesh;
    mesh.MaterialName = material;
    for (const comms::cVec3& p : points) {
        mesh.Indices.Add(mesh.StaticVertices.Count());
        mesh.StaticVertices.Add(BumpAt(p.x, p.y, p.z, p.x, p.y));
    }
    model->Meshes.Add(mesh);
}

/// A skinned model: two joints, one mesh of two triangles, each vertex with two influences.
inline void MakeSkinned(comms::cModel* model) {
    model->Clear();
    model->IsStatic = false;
    comms::cModel::Joint root, arm;
    root.Name = "root";
    root.Parent = -1;
    root.Position = comms::cVec3(0, 0, 0);
    arm.Name = "arm";
    arm.Parent = 0;
    arm.Position = comms::cVec3(0, 1, 0);
    arm.Orient = comms::cQuat(0, 0, 0.6f, -0.8f);
    model->Joints.Add(root);
    model->Joints.Add(arm);
    comms::cModel::Mesh mesh;
    mesh.Name = "body";
    mesh.MaterialName = "Import/Uv";
    const float p[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        comms::cVertex::Anim a{};
        a.Pos = comms::cVec3(p[i][0], p[i][1], p[i][2]);
        a.Normal = comms::cVec3(0, 0, 1);
        a.Tangent = comms::cVec3(0.6f, 0.8f, 0);
        a.BiTangent = comms::cVec3(0, -0.5f, 0.5f);
        a.TexCoord = comms::cVec2(0.25f * i, 1 - 0.25f * i);
        a.Indices = comms::cVec4(0, 1, 0, 0);
        a.Weights = comms::cVec4(0.75f, 0.25f, 0, 0);
        mesh.AnimVertices.Add(a);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) mesh.Indices.Add(i);
    model->Meshes.Add(mesh);
    model->UpdateBounds();
}

} // namespace modeltest
