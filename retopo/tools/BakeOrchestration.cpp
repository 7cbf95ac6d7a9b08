// The bake proper: target mesh, buffers and source grid, the workers of each UV set with
// progress and break, and the maps of every UV set.
#include "MC/picking/SpOcTree.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/EdgeFill.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cThread.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeSampler.h"
#include "retopo/tools/BakeSteps.h"
#include "retopo/tools/BakeTextureTool.h"
#include "tools/geometry/OcScan.h"
#include "tools/io/LayerMapFaces.h"
#include "tools/io/TangentSpace.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/StoredToolData.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using comms::cVec3;

namespace {

constexpr int kEscape = 27;

// Boxes start inverted, at 1e30 and -1e30, so the first point sets both corners.
void Grow(AABoundBox& box, const cVec3& p) {
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(box.Min[k], p[k]);
        box.Max[k] = std::max(box.Max[k], p[k]);
    }
}

// Asks whether to break; true for OK. The workers wait between faces meanwhile.
bool AskToBreak() {
    PauseThread = true;
    // The button list is shared and may not have been filled yet when the first question is asked.
    if (OkCancel.NValues == 0) InitStdButtons();
    const bool ok = ShowModalMessageBox(TextManager::GetText("BREAK_BAKING"), TextManager::GetText("BREAK_BAKING_HDR"),
                                        OkCancel, 0, nullptr, nullptr, nullptr) == 1;
    PauseThread = false;
    return ok;
}

// Runs one UV set on a thread of its own while this thread shows progress every 500 ms and
// answers Escape; false when the user broke the bake. The workers are joined in every case.
bool RunUVSet(BakeRun& run, int facesBefore, int setFaces, int totalFaces) {
    // The worker lambda holds references to these locals, so this function may not return before
    // the join.
    std::mutex m;
    std::condition_variable cv;
    bool over = false;
    std::thread worker([&] {
        BakeOneUVSet(run);
        // The flag changes under the mutex, so the notification cannot fall between the waiter's
        // test of `over` and its sleep.
        std::lock_guard<std::mutex> lock(m);
        over = true;
        cv.notify_all();
    });
    bool broken = false;
    // The keys are looked at when the set starts, then every 500 ms until its workers are done.
    for (;;) {
        // Bands can still be 0 before the worker has set it, hence the floor of 1 for the
        // division. With 200 faces done before, 100 in this set and 5 of 20 bands finished, the
        // bar shows 225.
        const int bands = std::max(1, run.Bands.load());
        ShowGlobalProgress("BAKING_PROGRESS", facesBefore + int((long long)setFaces * run.BandsDone / bands), totalFaces);
        // Asked while the mutex is free, so the worker can still report its end behind the open
        // box. Once the user confirms, the set counts as broken even if it has finished meanwhile.
        if (_KEY(kEscape) && AskToBreak()) {
            run.Cancel = true;
            broken = true;
            break;
        }
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, std::chrono::milliseconds(500), [&] { return over; })) break;
    }
    // After a break this waits until the workers have noticed Cancel. Leaving without it would
    // destroy a joinable std::thread, which terminates the program.
    worker.join();
    return !broken;
}

// Counts visible faces only, as the caller does for its total, so that the sets' shares of the
// progress bar are in the same unit.
int FacesOfSet(PolyMesh& m, int set) {
    int n = 0;
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (m.Faces[f].Visible && m.Faces[f].UVSetIdx == set) ++n;
    return n;
}

// Consumes the buffers, since the writers pad them and exchange bytes in place. The caller resets
// them before the next set.
void WriteMaps(BakeBuffers& b, const OutTexList& out, const BakeParams& p, PolyMesh& target, int set, int sets) {
    _str name;
    const int W = b.W, H = b.H;
    if (!b.Color.empty()) {
        BakeTextureTool::MakeTName(name, out.ColorName.c_str(), &target, set, sets);
        WritePackedMap(name.GetText(), b.Color.data(), W, H, p.CreatePadding, kEmptyColor, kEmptyNormal);
    }
    // The buffer may exist just to feed a normal map's alpha; without a name it gets no file.
    if (!b.Specular.empty() && !out.SpecularName.empty()) {
        BakeTextureTool::MakeTName(name, out.SpecularName.c_str(), &target, set, sets);
        WritePackedMap(name.GetText(), b.Specular.data(), W, H, p.CreatePadding, kEmptyColor, 0xff000000u);
    }
    // Holds references, so the loop below edits the real buffers and no map is copied.
    struct Normal {
        BakeArray<unsigned>& Buffer;
        const std::string& Name;
        bool Specular;
    } normals[] = {{b.WorldNormal, out.WorldNormalName, p.StoreSpecularToWSNM},
                   {b.TangentNormal, out.TangentNormalName, p.StoreSpecularToTSNM}};
    for (Normal& n : normals) {
        if (n.Buffer.empty()) continue;
        // Padding must come before the alpha merge: it recognises empty texels by the whole word
        // kEmptyNormal, which a new alpha byte would change. That is why WritePackedMap is told
        // below not to pad.
        if (p.CreatePadding) FillEdges(n.Buffer.data(), W, H, W * 4, kEmptyNormal, 64, kEmptyNormal);
        // The low specular byte replaces the alpha: 0xFF8080FF with specular 0xFF404040 becomes
        // 0x408080FF.
        if (n.Specular && !b.Specular.empty())
            for (size_t i = 0; i < n.Buffer.size(); ++i)
                n.Buffer[i] = (n.Buffer[i] & 0xFFFFFFu) | ((b.Specular[i] & 0xFFu) << 24);
        BakeTextureTool::MakeTName(name, n.Name.c_str(), &target, set, sets);
        WritePackedMap(name.GetText(), n.Buffer.data(), W, H, false, kEmptyNormal, kEmptyNormal);
    }
    if (!b.Displacement.empty()) {
        BakeTextureTool::MakeTName(name, out.DisplacementName.c_str(), &target, set, sets);
        WriteDisplacementMap(name.GetText(), b.Displacement.data(), W, H, p);
    }
}

} // namespace

// Files each visible source face under the grid cells of its bounding box. The grid spans source
// and target together, in scaled source space; target positions are first moved back by Shift to
// get there.
void BuildSourceGrid(OcScan& grid, PolyMesh& target) {
    AABoundBox box{cVec3(1e30f, 1e30f, 1e30f), cVec3(-1e30f, -1e30f, -1e30f)};
    for (int v = 0; v < PMS.Verts.NValues; ++v) Grow(box, cVec3(PMS.Verts[v].x, PMS.Verts[v].y, PMS.Verts[v].z) * PMS.Scale);
    for (int v = 0; v < target.Verts.NValues; ++v)
        Grow(box, (cVec3(target.Verts[v].x, target.Verts[v].y, target.Verts[v].z) - PMS.Shift) * PMS.Scale);
    const int faces = PMS.Faces.NValues;
    // 10000 faces raise the resolution from 128 to 256, and 40000 raise it to 512.
    grid.Create(box, faces > 39999 ? 512 : faces > 9999 ? 256 : 128);
    // Set before the first face goes in. 1000 faces give 32000 buckets, and the cap takes effect
    // from 415000 faces.
    if (grid.Cells != nullptr) grid.Cells->NBuckets = std::min(faces * 12 + 20000, 5000000);
    // Limits the progress calls to about 30; the added 1 keeps the modulo valid for fewer than 30
    // faces.
    const int step = faces / 30 + 1;
    for (int f = 0; f < faces; ++f) {
        if (f % step == 0) ShowGlobalProgress("OCTREE_PROGRESS", f, faces);
        if (!PMS.Faces[f].Visible) continue;
        AABoundBox faceBox{cVec3(1e30f, 1e30f, 1e30f), cVec3(-1e30f, -1e30f, -1e30f)};
        bool any = false;
        // Walks the corners until get answers null. A corner names a UV vertex, whose PosIndex
        // leads to the position.
        for (int n = 0;; ++n) {
            const unsigned* c = PMS.FaceVerts.get(unsigned(f), n, false);
            if (c == nullptr) break;
            const VertexPos& p = PMS.Verts[PMS.UVVerts[int(*c)].PosIndex];
            Grow(faceBox, cVec3(p.x, p.y, p.z) * PMS.Scale);
            any = true;
        }
        // A face without corners still has its inverted box, which must not reach the grid.
        if (any) grid.AddAABB(faceBox, f);
    }
}

// Runs the UV sets one after another through a single set of buffers: reset, bake, write. A break
// drops the set in progress, but the files of earlier sets remain.
BakeOutcome BakeTextureTool::PerformTextureBaking(comms::cMeshConatainer* mesh, OutTexList& out) {
    const BakeParams& p = Params;
    // The buffers first: a size the machine cannot hold is reported before anything is built
    // or written.
    BakeBuffers buffers;
    // The enumerator index is a power of two above 512: 2 gives 2048. Clamping to 0..4 keeps the
    // side within 512..8192.
    buffers.W = 512 << std::min(4, std::max(0, p.TexSizeX));
    buffers.H = 512 << std::min(4, std::max(0, p.TexSizeY));
    if (!buffers.Allocate(out, p)) {
        ShowInfoBox(TextManager::GetText("BAKE_NO_MEMORY"), TextManager::GetText("BAKE_TOOL"));
        return BakeOutcome::NoMemory;
    }
    PrepareTPRTS(&PMS);
    VolumeObject::EstimateAllObjectsColor();
    CurBTool = this;
    // Every return from here on must go through this, including a missing target and a break. The
    // memory failure above returns earlier, when nothing has been prepared yet.
    auto finish = [&] {
        CreateTangentSpaceFromBasicNormals(PMS, false);
        ClearTPRTS();
        SpOcTree::ClearAll();
        VolumeObject::ClearAllEstimateStructures();
        CurBTool = nullptr;
    };
    auto target = std::make_unique<PolyMesh>();
    const bool built = mesh != nullptr ? ReadTargetMesh(*target, mesh) : CopySceneMesh(*target, p.UseOriginalPositions);
    if (!built) {
        finish();
        return BakeOutcome::NoTarget;
    }
    PrepareTargetMesh(*target, p);

    // With no visible face, lowest stays 10000 and highest 0, so the set loop does not run and the
    // outcome is Done without any file.
    int lowest = 10000, highest = 0, total = 0;
    for (int f = 0; f < target->Faces.NValues; ++f) {
        const OneFace& face = target->Faces[f];
        if (!face.Visible) continue;
        lowest = std::min(lowest, int(face.UVSetIdx));
        highest = std::max(highest, int(face.UVSetIdx));
        ++total;
    }
    lowest = std::max(lowest, 0);
    OcScan grid;
    BuildSourceGrid(grid, *target);
    SpOcTree::CreateAll(true);

    BakeRastr proto;
    proto.Out.W = buffers.W;
    proto.Out.H = buffers.H;
    // A map that was not allocated is passed on as null. The others point into `buffers`, whose
    // Reset refills the same memory, so the prototype serves every set.
    auto ptr = [](auto& v) { return v.empty() ? nullptr : v.data(); };
    proto.Out.Color = ptr(buffers.Color);
    proto.Out.Specular = ptr(buffers.Specular);
    proto.Out.TangentNormal = ptr(buffers.TangentNormal);
    proto.Out.WorldNormal = ptr(buffers.WorldNormal);
    proto.Out.Displacement = ptr(buffers.Displacement);
    proto.InScanDepth = p.InScanDepth;
    proto.OutScanDepth = p.OutScanDepth;
    proto.Grid = &grid;
    proto.SameSubObject = mesh == nullptr;

    const int workers = std::min(8, std::max(1, comms::cThread::CpuCount()));
    const int sets = highest - lowest + 1;
    // Both are globals that are forced on while maps are written, then put back so that the user's
    // choice survives the bake.
    const bool autoFill = AutoUseFillPrevResult, fill = UseFillEdges;
    BakeOutcome outcome = BakeOutcome::Done;
    int done = 0;
    for (int set = lowest; set <= highest; ++set) {
        // Needed for every set: the previous one left its padded, byte-exchanged texels here.
        buffers.Reset();
        BakeRun run;
        run.Target = target.get();
        run.Prototype = &proto;
        run.Displacement = proto.Out.Displacement != nullptr && p.SmoothMesh;
        run.UVSet = set;
        run.Workers = workers;
        const int setFaces = FacesOfSet(*target, set);
        if (!RunUVSet(run, done, setFaces, total)) {
            outcome = BakeOutcome::Broken;
            break;
        }
        done += setFaces;
        AutoUseFillPrevResult = true;
        UseFillEdges = true;
        WriteMaps(buffers, out, p, *target, set, sets);
        AutoUseFillPrevResult = autoFill;
        UseFillEdges = fill;
    }
    target.reset();
    finish();
    return outcome;
}
