#include "retopo/quad/solver/SolverLibraries.h"

#include "framework/platform/SharedLibrary.h"
#include "framework/platform/ShowMessageBox.h"
#include "framework/platform/cLog.h"

#include <mutex>

namespace {

constexpr const char* kSolverFeature = "Quad remeshing and coarsened meshes can't be solved";

std::once_flag s_Once;
SolverCalls s_Calls;
bool s_Loaded = false;
comms::cStr s_Message;

constexpr const char* kUnwrapFeature = "UV unwrapping can't be solved";

std::once_flag s_SuperLUOnce;
SuperLUCalls s_SuperLU;
bool s_SuperLULoaded = false;
comms::cStr s_SuperLUMessage;

template <class T>
void** Slot(T& entry) {
    return reinterpret_cast<void**>(&entry);
}

} // namespace

bool LoadSuperLUFrom(const char* superlu, const char* feature, SuperLUCalls* calls, comms::cStr* message) {
    using comms::LibraryEntry;
    SuperLUCalls s = {};
    const LibraryEntry entries[] = {
        {"sCreate_CompCol_Matrix", Slot(s.CreateCompColMatrix)},
        {"sCreate_Dense_Matrix", Slot(s.CreateDenseMatrix)},
        {"set_default_options", Slot(s.SetDefaultOptions)},
        {"StatInit", Slot(s.InitStat)},
        {"StatFree", Slot(s.FreeStat)},
        {"sgssv", Slot(s.Gssv)},
        {"Destroy_SuperNode_Matrix", Slot(s.DestroySuperNodeMatrix)},
        {"Destroy_CompCol_Matrix", Slot(s.DestroyCompColMatrix)},
        {"Destroy_SuperMatrix_Store", Slot(s.DestroySuperMatrixStore)},
        {"get_perm_c", Slot(s.GetPermC)},
        {"sp_ienv", Slot(s.Ienv)},
        {"sp_preorder", Slot(s.Preorder)},
        {"sgstrf", Slot(s.Gstrf)},
        {"sgstrs", Slot(s.Gstrs)},
        {"Destroy_CompCol_Permuted", Slot(s.DestroyCompColPermuted)},
        {"intMalloc", Slot(s.IntMalloc)},
        {"floatMalloc", Slot(s.FloatMalloc)},
        {"superlu_free", Slot(s.Free)},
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
        {"cholmod_start", Slot(c.Start)},
        {"cholmod_finish", Slot(c.Finish)},
        {"cholmod_allocate_sparse", Slot(c.AllocateSparse)},
        {"cholmod_free_sparse", Slot(c.FreeSparse)},
        {"cholmod_allocate_dense", Slot(c.AllocateDense)},
        {"cholmod_free_dense", Slot(c.FreeDense)},
        {"cholmod_analyze_p", Slot(c.AnalyzeP)},
        {"cholmod_factorize", Slot(c.Factorize)},
        {"cholmod_free_factor", Slot(c.FreeFactor)},
        {"cholmod_solve", Slot(c.Solve)},
        {"cholmod_sdmult", Slot(c.Sdmult)},
    };
    UmfpackCalls& u = found.Umfpack;
    const LibraryEntry umfpackEntries[] = {
        {"umfpack_di_defaults", Slot(u.Defaults)},
        {"umfpack_di_symbolic", Slot(u.Symbolic)},
        {"umfpack_di_numeric", Slot(u.Numeric)},
        {"umfpack_di_wsolve", Slot(u.Wsolve)},
        {"umfpack_di_free_symbolic", Slot(u.FreeSymbolic)},
        {"umfpack_di_free_numeric", Slot(u.FreeNumeric)},
    };
    if (!comms::OpenLibraryEntries(cholmod, cholmodEntries, kSolverFeature, message) ||
        !comms::OpenLibraryEntries(umfpack, umfpackEntries, kSolverFeature, message) ||
        !LoadSuperLUFrom(superlu, kSolverFeature, &found.SuperLU, message))
        return false;
    *calls = found;
    return true;
}

const SolverCalls* LoadSolver() {
    std::call_once(s_Once, [] {
        s_Loaded = LoadSolverFrom(kCholmodLibraryName, kUmfpackLibraryName, kSuperLULibraryName, &s_Calls, &s_Message);
    });
    return s_Loaded ? &s_Calls : nullptr;
}

const SuperLUCalls* LoadSuperLU() {
    std::call_once(s_SuperLUOnce, [] {
        s_SuperLULoaded = LoadSuperLUFrom(kSuperLULibraryName, kUnwrapFeature, &s_SuperLU, &s_SuperLUMessage);
    });
    return s_SuperLULoaded ? &s_SuperLU : nullptr;
}

comms::cStr SuperLUMissingMessage() { return s_SuperLULoaded ? comms::cStr() : s_SuperLUMessage; }

comms::cStr SolverMissingMessage() { return s_Loaded ? comms::cStr() : s_Message; }

const SolverCalls* LoadSolverForUser() {
    const SolverCalls* calls = LoadSolver();
    if (calls == nullptr) {
        comms::cLog::Warning("%s", s_Message.ToCharPtr());
        ShowMessageBox(s_Message.ToCharPtr(), " ", 0);
    }
    return calls;
}
