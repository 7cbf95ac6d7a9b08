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

template <class T>
void** Slot(T& entry) {
    return reinterpret_cast<void**>(&entry);
}

} // namespace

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
    SuperLUCalls& s = found.SuperLU;
    const LibraryEntry superluEntries[] = {
        {"sCreate_CompCol_Matrix", Slot(s.CreateCompColMatrix)},
        {"sCreate_Dense_Matrix", Slot(s.CreateDenseMatrix)},
        {"set_default_options", Slot(s.SetDefaultOptions)},
        {"StatInit", Slot(s.InitStat)},
        {"StatFree", Slot(s.FreeStat)},
        {"sgssv", Slot(s.Gssv)},
        {"Destroy_SuperNode_Matrix", Slot(s.DestroySuperNodeMatrix)},
        {"Destroy_CompCol_Matrix", Slot(s.DestroyCompColMatrix)},
        {"Destroy_SuperMatrix_Store", Slot(s.DestroySuperMatrixStore)},
    };
    if (!comms::OpenLibraryEntries(cholmod, cholmodEntries, kSolverFeature, message) ||
        !comms::OpenLibraryEntries(umfpack, umfpackEntries, kSolverFeature, message) ||
        !comms::OpenLibraryEntries(superlu, superluEntries, kSolverFeature, message))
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

comms::cStr SolverMissingMessage() { return s_Loaded ? comms::cStr() : s_Message; }

const SolverCalls* LoadSolverForUser() {
    const SolverCalls* calls = LoadSolver();
    if (calls == nullptr) {
        comms::cLog::Warning("%s", s_Message.ToCharPtr());
        ShowMessageBox(s_Message.ToCharPtr(), " ", 0);
    }
    return calls;
}
