// The cloth simulation: links from the mesh's polygons and one step per frame, spread over up to
// 32 work slots (the calling thread and one spinning worker thread per other slot). Dynamics
// slots own disjoint vertices; a link pass writes per-link corrections and a vertex pass adds
// them in link order, so every slot count gives the same positions.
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
#include <memory>
#include <system_error>

#include <sched.h>

using comms::cVec3;

// The single simulation that the drag, start and step functions of the sculpt tool share. A null
// ClothMesh means that none is running.
ClothSimStruct mccs;

namespace {

// The wait of a spin loop: 1, 2, 4, 8 and 16 pause instructions, then a yield of the processor
// per round, so that a loaded machine still runs the thread being waited for; a thread that
// finds work starts at once.
class SpinWait {
public:
    void Once() {
        if (m_Pauses > 16) {
            sched_yield();
            return;
        }
        for (int i = 0; i < m_Pauses; ++i) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        m_Pauses *= 2;
    }
    void Reset() { m_Pauses = 1; }

private:
    int m_Pauses = 1;
};

void AddLink(ClothSimStruct& sim, const comms::cMeshConatainer& mesh, int p, int c) {
    // Ordering the ends makes an edge look the same from both polygons that share it, so the
    // bucket search finds the duplicate and the edge is not stiffened twice.
    const int a = std::min(p, c), b = std::max(p, c);
    if (a == b || a < 0 || b >= mesh.Positions.Count()) return;
    auto& bucket = sim.LinkHash[(static_cast<std::uint64_t>(a) + 123761ull * static_cast<std::uint64_t>(b)) % sim.LinkHash.size()];
    for (const ClothLink& e : bucket)
        if (e.A == a && e.B == b) return;
    // The rest length is the distance at this moment, so the vertices must already be in their
    // starting place.
    const ClothLink k{a, b, (mesh.Positions[b] - mesh.Positions[a]).Length()};
    bucket.push_back(k);
    sim.Links.push_back(k);
}

// Every vertex's links in ascending link order, for the vertex pass.
void IndexVertexLinks(ClothSimStruct& sim, int vertices) {
    // Counts go one place to the right so that the running sum turns them into start offsets.
    // Links (0,1) and (0,2) over three vertices give starts 0, 2, 3, 4 and ids 0, 2, 1, 3.
    sim.VertexLinkStart.assign(static_cast<size_t>(vertices) + 1, 0);
    for (const ClothLink& k : sim.Links) {
        ++sim.VertexLinkStart[static_cast<size_t>(k.A) + 1];
        ++sim.VertexLinkStart[static_cast<size_t>(k.B) + 1];
    }
    for (size_t i = 1; i < sim.VertexLinkStart.size(); ++i) sim.VertexLinkStart[i] += sim.VertexLinkStart[i - 1];
    sim.VertexLinkIds.assign(sim.Links.size() * 2, 0);
    std::vector<int> fill(sim.VertexLinkStart.begin(), sim.VertexLinkStart.end() - 1);
    for (size_t l = 0; l < sim.Links.size(); ++l) {
        // Link l owns two correction entries, 2l for its A end and 2l + 1 for its B end.
        // ApplyClothConstraints writes by the same numbering.
        const int id = static_cast<int>(l) * 2;
        sim.VertexLinkIds[static_cast<size_t>(fill[static_cast<size_t>(sim.Links[l].A)]++)] = id;
        sim.VertexLinkIds[static_cast<size_t>(fill[static_cast<size_t>(sim.Links[l].B)]++)] = id + 1;
    }
    sim.LinkCorrections.assign(sim.Links.size() * 2, cVec3::Zero);
}

void Drag(ClothSimStruct& sim, comms::cList<cVec3>& positions) {
    if (!Widgets::lPressed) {
        sim.Dragging = false;
        return;
    }
    if (!sim.Dragging || GetViewer() == nullptr) return;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    const cVec3 normal = GetViewer()->Forward;
    const cVec3 dir = ray.end - ray.start;
    const float along = cVec3::Dot(dir, normal);
    // A ray parallel to the drag plane has no crossing, so the drag point waits for the next
    // frame.
    if (along == 0) return;
    // The cursor is followed on the plane through the last drag point that faces along the view,
    // so the cloth moves sideways to the viewer and not in depth.
    const cVec3 hit = ray.start + dir * (cVec3::Dot(sim.DragPoint - ray.start, normal) / along);
    sim.DragDelta = hit - sim.DragPoint;
    // Moving the drag point along makes the next delta cover only one frame's movement.
    sim.DragPoint = hit;
    for (int i = 0; i < sim.DraggedVerts.Count(); ++i) {
        const ClothDraggedVert& g = sim.DraggedVerts[i];
        if (g.Vertex >= 0 && g.Vertex < positions.Count())
            positions[g.Vertex] += sim.DragDelta * (static_cast<float>(g.Weight) / 65536.0f);
    }
}

// The slots of one step: slot 0 is the caller's, the others get a worker thread each for the
// step. A slot whose thread could not be started is run by the caller after slot 0.
class ClothSlots {
public:
    ClothSlots(ClothSimStruct* sim, comms::cMeshConatainer* mesh, int n) : m_Count(n), m_Slots(new ClothThreadParam[n]) {
        const int vertices = mesh->Positions.Count(), links = static_cast<int>(sim->Links.size());
        for (int k = 0; k < n; ++k) {
            ClothThreadParam& s = m_Slots[k];
            s.Sim = sim;
            s.Positions = &mesh->Positions;
            s.Mesh = mesh;
            // Neighbouring slots share their boundary, so the ranges cover everything once: 10
            // vertices in 3 slots give 0-3, 3-6 and 6-10, ends excluded. The product is 64 bits
            // wide so that it cannot overflow.
            s.FirstVertex = int(std::int64_t(k) * vertices / n);
            s.EndVertex = int(std::int64_t(k + 1) * vertices / n);
            s.FirstLink = int(std::int64_t(k) * links / n);
            s.EndLink = int(std::int64_t(k + 1) * links / n);
        }
        // With Quit already set, ClothWorkHorce runs the one waiting task and returns, which lets
        // the calling thread use the same function as the workers.
        m_Slots[0].Quit.store(true, std::memory_order_release);
        for (int k = 1; k < n; ++k) {
            try {
                m_Slots[k].Thread = std::thread(ClothWorkHorce, static_cast<void*>(&m_Slots[k]));
            } catch (const std::system_error&) {
                // Quit makes the slot behave like slot 0 when Run calls it on the caller's thread.
                m_Slots[k].Quit.store(true, std::memory_order_release);
            }
        }
    }
    ~ClothSlots() {
        for (int k = 1; k < m_Count; ++k) {
            // Each worker must have ended before the slot array is freed, because it keeps reading
            // its slot until it sees Quit.
            m_Slots[k].Quit.store(true, std::memory_order_release);
            if (m_Slots[k].Thread.joinable()) m_Slots[k].Thread.join();
        }
    }
    ClothSlots(const ClothSlots&) = delete;
    ClothSlots& operator=(const ClothSlots&) = delete;

    // Runs the task on every slot and returns when all are done.
    void Run(void (*task)(ClothThreadParam*)) {
        for (int k = 0; k < m_Count; ++k) {
            // Done is cleared before the task is published. In the other order a quick worker
            // could finish first, its Done would be wiped, and the wait below would not end.
            m_Slots[k].Done.store(false, std::memory_order_release);
            m_Slots[k].Task.store(task, std::memory_order_release);
        }
        ClothWorkHorce(&m_Slots[0]);
        for (int k = 1; k < m_Count; ++k) {
            ClothThreadParam& s = m_Slots[k];
            if (!s.Thread.joinable()) ClothWorkHorce(&s);
            // Waiting for each slot makes Run a barrier: the next task starts only after every
            // write of this one is finished and visible.
            SpinWait wait;
            while (!s.Done.load(std::memory_order_acquire)) wait.Once();
        }
    }

private:
    int m_Count;
    std::unique_ptr<ClothThreadParam[]> m_Slots;
};

} // namespace

void ClothWorkHorce(void* slot) {
    ClothThreadParam* s = static_cast<ClothThreadParam*>(slot);
    SpinWait wait;
    for (;;) {
        void (*task)(ClothThreadParam*) = s->Task.load(std::memory_order_acquire);
        if (task != nullptr) {
            task(s);
            // The task is cleared before Done is set. Once Done is seen, Run may publish the next
            // task, and a later clear would erase it.
            s->Task.store(nullptr, std::memory_order_release);
            s->Done.store(true, std::memory_order_release);
            wait.Reset();
        }
        // Tested after the task, so a slot whose Quit was set in advance still does its work once.
        if (s->Quit.load(std::memory_order_acquire)) return;
        if (task == nullptr) wait.Once();
    }
}

void VolumeObject::InitClothSimoulation(ClothSimStruct* sim, comms::cMeshConatainer* mesh) {
    if (sim == nullptr) return;
    // The buckets are emptied but their number stays, since AddLink takes the remainder by it.
    for (auto& bucket : sim->LinkHash) bucket.clear();
    sim->Links.clear();
    sim->ClothMesh = mesh;
    if (mesh == nullptr) return;
    int polygons = 0;
    const int n = mesh->Raw.Count();
    for (int at = 0; at < n;) {
        const int corners = mesh->Raw[at][0];
        if (corners < 0 || corners >= n - at) break;  // a record running past the list ends the walk
        ++polygons;
        for (int k = 0; corners >= 3 && k < corners; ++k) {
            const int c = mesh->Raw[at + 1 + k][0];
            // The previous corner and the one before it, wrapping round. A quad gets its four
            // sides through p and its two diagonals through q, each diagonal being met twice and
            // stored once.
            const int p = mesh->Raw[at + 1 + (k + corners - 1) % corners][0];
            const int q = mesh->Raw[at + 1 + (k + corners - 2) % corners][0];
            AddLink(*sim, *mesh, p, c);
            // In a triangle the corner two back is also the next one, so this link would only
            // repeat a side.
            if (corners != 3) AddLink(*sim, *mesh, q, c);
        }
        at += corners + 1;
    }
    // Has to follow the walk, because the offsets need the complete link list.
    IndexVertexLinks(*sim, mesh->Positions.Count());
    sim->RestPositions.Free();
    for (int i = 0; i < mesh->Positions.Count(); ++i) sim->RestPositions.Add(mesh->Positions[i]);
    sim->VertexState.assign(static_cast<size_t>(mesh->Positions.Count()), 0);
    sim->PolygonCount = polygons;
}

void ApplyClothDynamics(ClothSimStruct* sim, comms::cList<cVec3>& positions, comms::cMeshConatainer* mesh, int begin,
                        int end) {
    VolumeObject* v = CurVObj;
    const float gravity = VoxelSculptToolState::ClothGravity, friction = VoxelSculptToolState::ClothFriction;
    for (int i = begin; i < end; ++i) {
        unsigned char& flag = sim->VertexState[static_cast<size_t>(i)];
        flag = 0;
        cVec3& p = positions[i];
        const cVec3 n = i < mesh->Normals.Count() ? mesh->Normals[i] : cVec3::Zero;
        // Samples the volume one normal length behind the vertex. Up to 16384 the vertex falls,
        // above 32768 it is handled as a contact, and in between it stays where it is. Without a
        // volume the value is 0 and the cloth falls freely.
        const float d = v != nullptr ? v->GetInterpValueThrough(p - n, false) : 0;
        if (d <= 16384) {
            // The dynamics run five times per step, so a freely falling vertex drops 0.25 times
            // the gravity setting.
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
            // A flagged vertex is held against its links. With a friction of 0.3, normals whose y
            // is above 0.7 hold; a flag of 2 from infinite friction is kept whatever the slope.
            if (flag != 2) flag = n.y > 1 - friction ? 1 : 0;
        }
    }
}

void ApplyClothConstraints(ClothSimStruct* sim, comms::cList<cVec3>& positions, comms::cMeshConatainer*, int begin,
                           int end) {
    const int vertices = std::min(positions.Count(), static_cast<int>(sim->VertexState.size()));
    for (int i = begin; i < end; ++i) {
        const ClothLink& k = sim->Links[static_cast<size_t>(i)];
        cVec3& ca = sim->LinkCorrections[static_cast<size_t>(i) * 2];
        cVec3& cb = sim->LinkCorrections[static_cast<size_t>(i) * 2 + 1];
        // Cleared first, because the vertex pass adds both entries of every link; a held or
        // skipped end would otherwise repeat its last correction.
        ca = cb = cVec3::Zero;
        if (k.B >= vertices) continue;  // the mesh lost the vertex since the start
        const cVec3 d = positions[k.B] - positions[k.A];
        const float l = 1 / FastInvSqrt(d.LengthSq());
        // Each end takes half of the error. A length of 1.2 against a rest length of 1 gives 0.1 /
        // 1.3, about 0.077 of d, or 0.092 per end; a link that is too short gives a negative s and
        // pushes the ends apart. The 0.1 keeps the divisor above zero.
        const float s = static_cast<float>((double(l) - double(k.RestLength)) * 0.5 / (double(l) + 0.1));
        if (sim->VertexState[static_cast<size_t>(k.A)] == 0) ca = d * s;
        if (sim->VertexState[static_cast<size_t>(k.B)] == 0) cb = d * -s;
    }
}

void AddClothCorrections(ClothSimStruct* sim, comms::cList<cVec3>& positions, int begin, int end) {
    // Vertices added to the mesh after the start have no link index, so the range is cut to those
    // that do.
    end = std::min(end, static_cast<int>(sim->VertexLinkStart.size()) - 1);
    for (int i = begin; i < end; ++i) {
        const int first = sim->VertexLinkStart[static_cast<size_t>(i)], last = sim->VertexLinkStart[static_cast<size_t>(i) + 1];
        // Skips vertices without links, which would divide by zero in the mean.
        if (first == last) continue;
        cVec3 sum = cVec3::Zero;
        for (int e = first; e < last; ++e) sum += sim->LinkCorrections[static_cast<size_t>(sim->VertexLinkIds[static_cast<size_t>(e)])];
        // The mean, not the sum: every link corrects its whole error from the same positions, so
        // the sum over a vertex's links overshoots and grows from pass to pass.
        positions[i] += sum * (1.0f / static_cast<float>(last - first));
    }
}

// The three slot tasks only unpack a slot's range: vertices for the dynamics and the corrections,
// links for the constraints.
void ApplyClothDyn(ClothThreadParam* s) { ApplyClothDynamics(s->Sim, *s->Positions, s->Mesh, s->FirstVertex, s->EndVertex); }

void ApplyClothConst(ClothThreadParam* s) { ApplyClothConstraints(s->Sim, *s->Positions, s->Mesh, s->FirstLink, s->EndLink); }

void AddClothCorr(ClothThreadParam* s) { AddClothCorrections(s->Sim, *s->Positions, s->FirstVertex, s->EndVertex); }

void VolumeObject::ApplyGravityToMesh(ClothSimStruct* sim) {
    if (sim == nullptr || sim->ClothMesh == nullptr) return;
    comms::cMeshConatainer* mesh = sim->ClothMesh;
    // Dragging and the normals come before the pause test, so a paused cloth can still be pulled.
    // The normals are then used unchanged for all five cycles.
    Drag(*sim, mesh->Positions);
    mesh->CalcNormals();
    if (sim->Paused) return;
    sim->VertexState.resize(static_cast<size_t>(mesh->Positions.Count()), 0);
    // The workers live for this one step and are joined when the function returns.
    ClothSlots slots(sim, mesh, Threader::GetParts());
    for (int cycle = 0; cycle < 5; ++cycle) {
        slots.Run(ApplyClothDyn);
        // Each cycle follows its one dynamics pass with five rounds of link corrections, 25 per
        // step. The two halves must stay separate runs, since the vertex pass reads corrections
        // that other slots wrote.
        for (int pass = 0; pass < 5; ++pass) {
            slots.Run(ApplyClothConst);
            slots.Run(AddClothCorr);
        }
    }
}

void VoxelSculptToolState::StartClothSimulation(comms::cMeshConatainer* mesh, comms::cMat4 m) {
    if (mesh == nullptr || CurVObj == nullptr) return;
    // Read before InitClothSimoulation sets ClothMesh, after which a first start could no longer
    // be told from a restart.
    const bool running = mccs.ClothMesh != nullptr;
    // The vertices are placed before the links are built, so a scale in the matrix is part of the
    // rest lengths.
    for (int i = 0; i < mesh->Positions.Count(); ++i) mesh->Positions[i].TransformCoordinate(m);
    CurVObj->InitClothSimoulation(&mccs, mesh);
    // On a restart the new matrix is appended to the earlier placement; a first start takes it
    // alone.
    mccs.Placement = running ? mccs.Placement * m : m;
    mccs.Paused = false;
}

void VoxelSculptToolState::StepClothSimulation() {
    if (mccs.ClothMesh != nullptr && CurVObj != nullptr) CurVObj->ApplyGravityToMesh(&mccs);
}
