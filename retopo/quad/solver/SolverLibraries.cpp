/*
 * Opens the sparse solver libraries at run time and hands out tables of their functions, each
 * given whole or not at all. Two caches sit side by side: `LoadSolver` keeps all three libraries
 * behind a once-flag, while `LoadSuperLU` keeps its own SuperLU table behind an atomic flag and a
 * lock, so that it can be reset. Both remember a failure with its message instead of looking
 * again. The `ForUser` variants sit on top and turn that message into a box.
 */
#include "retopo/quad/solver/SolverLibraries.h"

#include "framework/platform/SharedLibrary.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"
#include "retopo/quad/solver/BlasLibrary.h"

#include <atomic>
#include <mutex>

namespace {

constexpr const char* kSolverFeature = "Quad remeshing and coarsened meshes can't be solved";

std::once_flag s_Once;
SolverCalls s_Calls;
bool s_Loaded = false;
comms::cStr s_Message;

constexpr const char* kUnwrapFeature = "UV unwrapping can't be solved";

std::mutex s_SuperLULock;
// Set after the table, the result and the message are written, so a thread that reads true with
// acquire may read all of those without the lock.
std::atomic<bool> s_SuperLUTried{false};
const char* s_SuperLUFile = kSuperLULibraryName;
SuperLUCalls s_SuperLU;
bool s_SuperLULoaded = false;
comms::cStr s_SuperLUMessage;

} // namespace

// Fills a local table and copies it out only when every entry was found, so `calls` keeps its old
// contents on failure.
bool LoadSuperLUFrom(const char* superlu, const char* feature, SuperLUCalls* calls, comms::cStr* message) {
    using comms::LibraryEntry;
    SuperLUCalls s = {};
    const LibraryEntry entries[] = {
        {"sCreate_CompCol_Matrix", comms::EntrySlot(s.CreateCompColMatrix)},
        {"sCreate_Dense_Matrix", comms::EntrySlot(s.CreateDenseMatrix)},
        {"set_default_options", comms::EntrySlot(s.SetDefaultOptions)},
        {"StatInit", comms::EntrySlot(s.InitStat)},
        {"StatFree", comms::EntrySlot(s.FreeStat)},
        {"sgssv", comms::EntrySlot(s.Gssv)},
        {"Destroy_SuperNode_Matrix", comms::EntrySlot(s.DestroySuperNodeMatrix)},
        {"Destroy_CompCol_Matrix", comms::EntrySlot(s.DestroyCompColMatrix)},
        {"Destroy_SuperMatrix_Store", comms::EntrySlot(s.DestroySuperMatrixStore)},
        {"get_perm_c", comms::EntrySlot(s.GetPermC)},
        {"sp_ienv", comms::EntrySlot(s.Ienv)},
        {"sp_preorder", comms::EntrySlot(s.Preorder)},
        {"sgstrf", comms::EntrySlot(s.Gstrf)},
        {"sgstrs", comms::EntrySlot(s.Gstrs)},
        {"Destroy_CompCol_Permuted", comms::EntrySlot(s.DestroyCompColPermuted)},
        {"intMalloc", comms::EntrySlot(s.IntMalloc)},
        {"floatMalloc", comms::EntrySlot(s.FloatMalloc)},
        {"superlu_free", comms::EntrySlot(s.Free)},
    };
    if (!comms::OpenLibraryEntries(superlu, entries, feature, message)) return false;
    *calls = s;
    return true;
}

bool LoadSolverFrom(const char* cholmod, const char* umfpack, const char* superlu, SolverCalls* calls,
                    comms::cStr* message) {
    using comms::LibraryEntry;
    SolverCalls found;
    CholmodCalls& c = found.Cholmod;
    const LibraryEntry cholmodEntries[] = {
        {"cholmod_start", comms::EntrySlot(c.Start)},
        {"cholmod_finish", comms::EntrySlot(c.Finish)},
        {"cholmod_allocate_sparse", comms::EntrySlot(c.AllocateSparse)},
        {"cholmod_free_sparse", comms::EntrySlot(c.FreeSparse)},
        {"cholmod_allocate_dense", comms::EntrySlot(c.AllocateDense)},
        {"cholmod_free_dense", comms::EntrySlot(c.FreeDense)},
        {"cholmod_analyze_p", comms::EntrySlot(c.AnalyzeP)},
        {"cholmod_factorize", comms::EntrySlot(c.Factorize)},
        {"cholmod_free_factor", comms::EntrySlot(c.FreeFactor)},
        {"cholmod_copy_factor", comms::EntrySlot(c.CopyFactor)},
        {"cholmod_change_factor", comms::EntrySlot(c.ChangeFactor)},
        {"cholmod_solve", comms::EntrySlot(c.Solve)},
    };
    UmfpackCalls& u = found.Umfpack;
    const LibraryEntry umfpackEntries[] = {
        {"umfpack_di_defaults", comms::EntrySlot(u.Defaults)},
        {"umfpack_di_symbolic", comms::EntrySlot(u.Symbolic)},
        {"umfpack_di_numeric", comms::EntrySlot(u.Numeric)},
        {"umfpack_di_wsolve", comms::EntrySlot(u.Wsolve)},
        {"umfpack_di_free_symbolic", comms::EntrySlot(u.FreeSymbolic)},
        {"umfpack_di_free_numeric", comms::EntrySlot(u.FreeNumeric)},
    };
    // The chain stops at the first library that fails, so `message` tells of that one alone: with
    // UMFPACK and SuperLU both absent it speaks of UMFPACK.
    if (!comms::OpenLibraryEntries(cholmod, cholmodEntries, kSolverFeature, message) ||
        !comms::OpenLibraryEntries(umfpack, umfpackEntries, kSolverFeature, message) ||
        !LoadSuperLUFrom(superlu, kSolverFeature, &found.SuperLU, message))
        return false;
    *calls = found;
    return true;
}

// Threads that arrive during the load wait in `call_once` until it ends. A failed load returns
// normally, so it counts as done and is not tried again. The SuperLU file is the fixed name here,
// whatever `SetSuperLUFileForTests` has set.
const SolverCalls* LoadSolver() {
    std::call_once(s_Once, [] {
        const SolverLoadScope threads;
        s_Loaded = LoadSolverFrom(kCholmodLibraryName, kUmfpackLibraryName, kSuperLULibraryName, &s_Calls, &s_Message);
    });
    return s_Loaded ? &s_Calls : nullptr;
}

const SuperLUCalls* LoadSuperLU() {
    // Every SuperLU call of a solve comes through here: once tried, no lock is taken.
    if (!s_SuperLUTried.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> hold(s_SuperLULock);
        // Asked again under the lock, since another thread may have finished the load while this
        // one waited; without this the table would be refilled while that thread uses it.
        if (!s_SuperLUTried.load(std::memory_order_relaxed)) {
            const SolverLoadScope threads;
            s_SuperLULoaded = LoadSuperLUFrom(s_SuperLUFile, kUnwrapFeature, &s_SuperLU, &s_SuperLUMessage);
            s_SuperLUTried.store(true, std::memory_order_release);
        }
    }
    return s_SuperLULoaded ? &s_SuperLU : nullptr;
}

const SuperLUCalls* LoadSuperLUForUser() {
    const SuperLUCalls* calls = LoadSuperLU();
    if (calls == nullptr && comms::OnMainThread()) ShowMessageBox(s_SuperLUMessage.ToCharPtr(), " ", 0);
    if (calls != nullptr) ReportMissingOpenBlas();
    return calls;
}

// Keeps the pointer, not a copy, so the string has to live until the next load has used it.
// Pointers that `LoadSuperLU` gave out before refer to the one static table, which that load
// overwrites.
void SetSuperLUFileForTests(const char* fileName) {
    std::lock_guard<std::mutex> hold(s_SuperLULock);
    s_SuperLUFile = fileName != nullptr ? fileName : kSuperLULibraryName;
    s_SuperLULoaded = false;
    s_SuperLUMessage = comms::cStr();
    s_SuperLUTried.store(false, std::memory_order_release);
}

comms::cStr SuperLUMissingMessage() { return s_SuperLULoaded ? comms::cStr() : s_SuperLUMessage; }

comms::cStr SolverMissingMessage() { return s_Loaded ? comms::cStr() : s_Message; }

// The load is tried once, but each call that gets nullptr logs and shows the message anew.
const SolverCalls* LoadSolverForUser() {
    const SolverCalls* calls = LoadSolver();
    if (calls == nullptr) {
        comms::cLog::Warning("%s", s_Message.ToCharPtr());
        ShowMessageBox(s_Message.ToCharPtr(), " ", 0);
    } else {
        ReportMissingOpenBlas();
    }
    return calls;
}
