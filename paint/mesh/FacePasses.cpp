// Face passes: one per-face operation over all faces, the dirty faces or the faces under the
// pen, on the calling thread and worker threads (by stride) or through TBB.
#include "paint/mesh/FacePasses.h"

#include "framework/platform/cThread.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/TextManager.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace {

using Options = AppOptionsFrameState;

DynArray<int, 15>* NearFaces() { return PaintMeshHooks::NearFaces != nullptr ? PaintMeshHooks::NearFaces() : nullptr; }

// Calls `op` with every dirty face whose number in storage order is j mod P; read-only on the
// table, so parts may walk it at once.
void DirtyPart(PolyMesh& m, void (*op)(int), int j, int P) {
    for (int number = 0, count = 0, bound = NodeBound(m.DirtyFaces); number < bound; ++number) {
        const unsigned* face = m.DirtyFaces.elem(number);
        if (face == nullptr) continue;
        if (count++ % P == j) op(int(*face));
    }
}

void Progress(float start, float range, long long k, int n, const char* text) {
    BasicTool::ShowProgress(int(start + float(k) * range / float(n)), 100, text);
}

} // namespace

void pmapp::Apply(int position) {
    DynArray<int, 15>* near = NearFaces();
    if (near != nullptr && What != nullptr && position >= 0 && position < near->NValues) What((*near)[position]);
}

void PMS_TaskThreadProc(void* record) {
    PMS_Task& task = *static_cast<PMS_Task*>(record);
    const int P = task.NumParts, j = task.PartIndex;
    if (task.Type == 0) {
        const int n = CPMS->Faces.NValues;
        const int s = n / 30;
        long long c = 0;
        for (long long f = j; f < n; f += P, c += P) {
            if (task.ProgressRange > 0 && c > s) {
                BasicTool::ShowProgress(int(task.ProgressStart + task.ProgressRange * float(f) / float(n)), 100, "");
                c -= s;
            }
            task.Operation(int(f));
        }
    } else if (task.Type == 1) {
        DirtyPart(*CPMS, task.Operation, j, P);
    }
    task.Done = true;
}

namespace {

// Calls `op` with every face of the pass's set, on this thread.
void ForEachFaceOfSet(PolyMesh& m, int type, void (*op)(int)) {
    if (type == 0) {
        for (int f = 0; f < m.Faces.NValues; ++f) op(f);
    } else if (type == 1) {
        DirtyPart(m, op, 0, 1);
    } else if (type == 2) {
        DynArray<int, 15>* near = NearFaces();
        for (int k = 0; near != nullptr && k < near->NValues; ++k) op((*near)[k]);
    }
}

void RederiveCorners(int face) { CPMS->RederiveTouchedCorners(face); }

} // namespace

void PolyMesh::Apply_MT_Operation(int type, void (*op)(int), float start, float range) {
    CPMS = this;
    CheckPList();
    // The part table has 32 records, whatever the processor count says.
    const int P = std::min(std::max(Options::NumProcessors, 1), kMaxPassParts);
    const bool threaded = P > 1 && Options::UseMultiCore;
    if (type == 2) {
        pmapp::What = op;
        DynArray<int, 15>* near = NearFaces();
        const int n = near != nullptr ? near->NValues : 0;
        if (threaded) {
            tbb::parallel_for(0, n, [](int position) { pmapp::Apply(position); });
        } else {
            for (int position = 0; position < n; ++position) pmapp::Apply(position);
        }
    } else if ((type == 0 || type == 1) && threaded) {
        PMS_Task tasks[kMaxPassParts];
        for (int k = 0; k < P; ++k) {
            tasks[k] = PMS_Task{0, type, P, k, op, start, k == 0 ? range : 0.0f, false};
            if (k == 0) continue;
            tasks[k].Thread = comms::cThread::CreateThread(PMS_TaskThreadProc, &tasks[k], false, 0);
        }
        PMS_TaskThreadProc(&tasks[0]);
        for (int k = 1; k < P; ++k) {
            // A part whose thread could not start runs here, so that every face is still reached.
            if (tasks[k].Thread == 0) {
                PMS_TaskThreadProc(&tasks[k]);
                continue;
            }
            // The join releases the thread; detaching it afterwards could hit a reused handle.
            comms::cThread::WaitThread((unsigned long)tasks[k].Thread);
        }
    } else if (type == 0) {
        const int n = Faces.NValues;
        for (int k = 0; k < n; ++k) {
            if (range > 0 && k % (n / 30 + 1) == n / 30) Progress(start, range, k, n, TextManager::GetText("LOAD_PROGRESS"));
            op(k);
        }
    } else if (type == 1) {
        DirtyPart(*this, op, 0, 1);
    }
    // Corner vertices read the texels and base normals of neighbouring faces, which the pass
    // has just written: they are re-derived once every face is done, here on one thread, so
    // that two faces sharing a touched vertex never both move it.
    if (op == ApplyNrm || op == CrFaceNS) ForEachFaceOfSet(*this, type, RederiveCorners);
    CPMS = &PMS;
}

void ApplyAttr(int face) { CPMS->CalcFaceAttributesWithLayers(face); }

void ApplyNrm(int face) { CPMS->CreateFaceTexelNormals(face, false); }

void CrFaceNS(int face) { CPMS->CreateFaceTexelNormals(face, true); }

void PolyMesh::Apply_MT_Attrib(int type, float start, float range) { Apply_MT_Operation(type, ApplyAttr, start, range); }

void PolyMesh::Apply_MT_Normals(int type, float start, float range) { Apply_MT_Operation(type, ApplyNrm, start, range); }

void PolyMesh::CalcFaceAttributesWithLayers(int face) {
    if (PaintMeshHooks::CalcFaceAttributesWithLayers != nullptr) PaintMeshHooks::CalcFaceAttributesWithLayers(*this, face);
}
