// The cloth simulation: set-up of the constraints from the mesh's polygons and one step per
// frame, spread over up to 32 blocks run as parallel tasks. Dynamics blocks own disjoint
// vertices; constraints are applied colour by colour, and no two constraints of one colour share
// a vertex, so every block count gives the same positions.
#include "MC/sculpt/ClothSim.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/Threader.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

using comms::cVec3;

ClothSimStruct mccs;

namespace {

void AddConstraint(ClothSimStruct& sim, const comms::cMeshConatainer& mesh, int p, int c) {
    const int a = std::min(p, c), b = std::max(p, c);
    if (a == b || a < 0 || b >= mesh.Positions.Count()) return;
    auto& bucket = sim.edgeMap[(static_cast<std::uint64_t>(a) + 123761ull * static_cast<std::uint64_t>(b)) % sim.edgeMap.size()];
    for (const ClothConstraint& e : bucket)
        if (e.A == a && e.B == b) return;
    const ClothConstraint k{(mesh.Positions[b] - mesh.Positions[a]).Length(), a, b};
    bucket.push_back(k);
    sim.constraints.push_back(k);
}

// Greedy colouring in constraint order: the smallest colour that neither vertex has yet.
void ColourConstraints(ClothSimStruct& sim, int vertices) {
    std::vector<std::vector<bool>> used(static_cast<size_t>(vertices));
    std::vector<std::vector<ClothConstraint>> colours;
    for (const ClothConstraint& k : sim.constraints) {
        auto& ua = used[static_cast<size_t>(k.A)];
        auto& ub = used[static_cast<size_t>(k.B)];
        size_t c = 0;
        while ((c < ua.size() && ua[c]) || (c < ub.size() && ub[c])) ++c;
        if (ua.size() <= c) ua.resize(c + 1, false);
        if (ub.size() <= c) ub.resize(c + 1, false);
        ua[c] = ub[c] = true;
        if (colours.size() <= c) colours.resize(c + 1);
        colours[c].push_back(k);
    }
    sim.constraints.clear();
    sim.colourStarts.clear();
    for (const auto& list : colours) {
        sim.colourStarts.push_back(static_cast<int>(sim.constraints.size()));
        sim.constraints.insert(sim.constraints.end(), list.begin(), list.end());
    }
    sim.colourStarts.push_back(static_cast<int>(sim.constraints.size()));
}

// Runs the job on every block at once and returns when all are done.
void RunJob(std::vector<ClothThreadParam>& blocks, void (*job)(ClothThreadParam*)) {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, blocks.size(), 1), [&](const tbb::blocked_range<size_t>& r) {
        for (size_t k = r.begin(); k != r.end(); ++k) job(&blocks[k]);
    });
}

void Drag(ClothSimStruct& sim, comms::cList<cVec3>& positions) {
    if (!Widgets::lPressed) {
        sim.grabbing = false;
        return;
    }
    if (!sim.grabbing || GetViewer() == nullptr) return;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    const cVec3 normal = GetViewer()->Forward;
    const cVec3 dir = ray.end - ray.start;
    const float along = cVec3::Dot(dir, normal);
    if (along == 0) return;
    const cVec3 hit = ray.start + dir * (cVec3::Dot(sim.grabPoint - ray.start, normal) / along);
    sim.grabMove = hit - sim.grabPoint;
    sim.grabPoint = hit;
    for (int i = 0; i < sim.grabList.NValues; ++i) {
        const ClothGrab& g = sim.grabList[i];
        if (g.Vertex >= 0 && g.Vertex < positions.Count())
            positions[g.Vertex] += sim.grabMove * (static_cast<float>(g.Weight) / 65536.0f);
    }
}

} // namespace

void VolumeObject::InitClothSimoulation(ClothSimStruct* sim, comms::cMeshConatainer* mesh) {
    if (sim == nullptr) return;
    for (auto& bucket : sim->edgeMap) bucket.clear();
    sim->constraints.clear();
    sim->mesh = mesh;
    if (mesh == nullptr) return;
    int polygons = 0;
    const int n = mesh->Raw.Count();
    for (int at = 0; at < n;) {
        const int corners = mesh->Raw[at][0];
        if (corners < 0 || corners >= n - at) break;  // a record running past the list ends the walk
        ++polygons;
        for (int k = 0; corners >= 3 && k < corners; ++k) {
            const int c = mesh->Raw[at + 1 + k][0];
            const int p = mesh->Raw[at + 1 + (k + corners - 1) % corners][0];
            const int q = mesh->Raw[at + 1 + (k + corners - 2) % corners][0];
            AddConstraint(*sim, *mesh, p, c);
            if (corners != 3) AddConstraint(*sim, *mesh, q, c);
        }
        at += corners + 1;
    }
    ColourConstraints(*sim, mesh->Positions.Count());
    sim->startPositions.Free();
    for (int i = 0; i < mesh->Positions.Count(); ++i) sim->startPositions.Add(mesh->Positions[i]);
    sim->vertexFlags.assign(static_cast<size_t>(mesh->Positions.Count()), 0);
    sim->polygonCount = polygons;
}

void ApplyClothDynamics(ClothSimStruct* sim, comms::cList<cVec3>& positions, comms::cMeshConatainer* mesh, int begin,
                        int end) {
    VolumeObject* v = CurVObj;
    const float gravity = VoxelSculptToolState::ClothGravity, friction = VoxelSculptToolState::ClothFriction;
    for (int i = begin; i < end; ++i) {
        unsigned char& flag = sim->vertexFlags[static_cast<size_t>(i)];
        flag = 0;
        cVec3& p = positions[i];
        const cVec3 n = i < mesh->Normals.Count() ? mesh->Normals[i] : cVec3::Zero;
        const float d = v != nullptr ? v->GetInterpValueThrough(p - n, false) : 0;
        if (d <= 16384) {
            p -= cVec3(0, 1, 0) * (0.05f * gravity);
            continue;
        }
        if (VoxelSculptToolState::InfiniteFriction) {
            cVec3 local = p - n;
            v->TransformPtInv(local);
            if (v->GetInterpValue(local, false) > 16384) flag = 2;
        }
        if (d > 32768) {
            p -= n;
            v->ScanCells(p, n, 50);
            p += n;
            if (flag != 2) flag = n.y > 1 - friction ? 1 : 0;
        }
    }
}

void ApplyClothConstraints(ClothSimStruct* sim, comms::cList<cVec3>& positions, comms::cMeshConatainer*, int begin,
                           int end) {
    for (int i = begin; i < end; ++i) {
        const ClothConstraint& k = sim->constraints[static_cast<size_t>(i)];
        cVec3& a = positions[k.A];
        cVec3& b = positions[k.B];
        const cVec3 d = b - a;
        const float l = 1 / FastInvSqrt(d.LengthSq());
        const float s = static_cast<float>((double(l) - double(k.RestLength)) * 0.5 / (double(l) + 0.1));
        if (sim->vertexFlags[static_cast<size_t>(k.A)] == 0) a += d * s;
        if (sim->vertexFlags[static_cast<size_t>(k.B)] == 0) b -= d * s;
    }
}

void ApplyClothDyn(ClothThreadParam* b) { ApplyClothDynamics(b->sim, *b->positions, b->mesh, b->vertexBegin, b->vertexEnd); }

void ApplyClothConst(ClothThreadParam* b) {
    ApplyClothConstraints(b->sim, *b->positions, b->mesh, b->constraintBegin, b->constraintEnd);
}

void VolumeObject::ApplyGravityToMesh(ClothSimStruct* sim) {
    if (sim == nullptr || sim->mesh == nullptr) return;
    comms::cMeshConatainer* mesh = sim->mesh;
    comms::cList<cVec3>& positions = mesh->Positions;
    Drag(*sim, positions);
    mesh->CalcNormals();
    if (sim->paused) return;
    const int n = std::max(1, Threader::GetParts());
    const int vertices = positions.Count();
    sim->vertexFlags.resize(static_cast<size_t>(vertices), 0);
    std::vector<ClothThreadParam> blocks(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        ClothThreadParam& b = blocks[static_cast<size_t>(k)];
        b.sim = sim;
        b.positions = &positions;
        b.mesh = mesh;
        b.vertexBegin = int(std::int64_t(k) * vertices / n);
        b.vertexEnd = int(std::int64_t(k + 1) * vertices / n);
    }
    for (int step = 0; step < 5; ++step) {
        RunJob(blocks, ApplyClothDyn);
        for (int pass = 0; pass < 5; ++pass) {
            for (size_t c = 0; c + 1 < sim->colourStarts.size(); ++c) {
                const int first = sim->colourStarts[c], count = sim->colourStarts[c + 1] - first;
                for (int k = 0; k < n; ++k) {
                    ClothThreadParam& b = blocks[static_cast<size_t>(k)];
                    b.constraintBegin = first + int(std::int64_t(k) * count / n);
                    b.constraintEnd = first + int(std::int64_t(k + 1) * count / n);
                }
                RunJob(blocks, ApplyClothConst);
            }
        }
    }
}

void VoxelSculptToolState::StartClothSimulation(comms::cMeshConatainer* mesh, comms::cMat4 m) {
    if (mesh == nullptr || CurVObj == nullptr) return;
    for (int i = 0; i < mesh->Positions.Count(); ++i) mesh->Positions[i].TransformCoordinate(m);
    CurVObj->InitClothSimoulation(&mccs, mesh);
    mccs.paused = false;
}

void VoxelSculptToolState::StepClothSimulation() {
    if (mccs.mesh != nullptr && CurVObj != nullptr) CurVObj->ApplyGravityToMesh(&mccs);
}
