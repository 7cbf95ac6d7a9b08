/// The sparse factorisation libraries (CHOLMOD, UMFPACK, SuperLU), loaded by the first solve rather
/// than linked: the program's start then maps none of them nor what they bring (BLAS, LAPACK,
/// METIS, the Fortran and OpenMP run-times). The headers give only the types and constants.
#pragma once

#include "framework/core/cStr.h"

#include <suitesparse/cholmod.h>
#include <suitesparse/umfpack.h>
#include <superlu/slu_sdefs.h>

/// The CHOLMOD entry points the Cholesky factorisation uses.
struct CholmodCalls {
    decltype(&cholmod_start) Start;
    decltype(&cholmod_finish) Finish;
    decltype(&cholmod_allocate_sparse) AllocateSparse;
    decltype(&cholmod_free_sparse) FreeSparse;
    decltype(&cholmod_allocate_dense) AllocateDense;
    decltype(&cholmod_free_dense) FreeDense;
    decltype(&cholmod_analyze_p) AnalyzeP;
    decltype(&cholmod_factorize) Factorize;
    decltype(&cholmod_free_factor) FreeFactor;
    decltype(&cholmod_copy_factor) CopyFactor;
    decltype(&cholmod_change_factor) ChangeFactor;
    decltype(&cholmod_solve) Solve;
};

/// The UMFPACK entry points the LU factorisation uses.
struct UmfpackCalls {
    decltype(&umfpack_di_defaults) Defaults;
    decltype(&umfpack_di_symbolic) Symbolic;
    decltype(&umfpack_di_numeric) Numeric;
    decltype(&umfpack_di_wsolve) Wsolve;
    decltype(&umfpack_di_free_symbolic) FreeSymbolic;
    decltype(&umfpack_di_free_numeric) FreeNumeric;
};

/// The SuperLU entry points of its simple single-precision driver, and of the factorisation kept
/// and solved again by the UV unwrap (its orderings, factor, solve and allocator).
struct SuperLUCalls {
    decltype(&sCreate_CompCol_Matrix) CreateCompColMatrix;
    decltype(&sCreate_Dense_Matrix) CreateDenseMatrix;
    decltype(&set_default_options) SetDefaultOptions;
    decltype(&::StatInit) InitStat;
    decltype(&::StatFree) FreeStat;
    decltype(&sgssv) Gssv;
    decltype(&Destroy_SuperNode_Matrix) DestroySuperNodeMatrix;
    decltype(&Destroy_CompCol_Matrix) DestroyCompColMatrix;
    decltype(&Destroy_SuperMatrix_Store) DestroySuperMatrixStore;
    decltype(&get_perm_c) GetPermC;
    decltype(&sp_ienv) Ienv;
    decltype(&sp_preorder) Preorder;
    decltype(&sgstrf) Gstrf;
    decltype(&sgstrs) Gstrs;
    decltype(&Destroy_CompCol_Permuted) DestroyCompColPermuted;
    decltype(&intMalloc) IntMalloc;
    decltype(&floatMalloc) FloatMalloc;
    decltype(&superlu_free) Free;
};

struct SolverCalls {
    CholmodCalls Cholmod;
    UmfpackCalls Umfpack;
    SuperLUCalls SuperLU;
};

/// The library files, as their packages install them: the major versions of the headers built
/// against, so that a library of another interface is never taken.
constexpr const char* kCholmodLibraryName = "libcholmod.so.3";
constexpr const char* kUmfpackLibraryName = "libumfpack.so.5";
constexpr const char* kSuperLULibraryName = "libsuperlu.so.5";
static_assert(CHOLMOD_MAIN_VERSION == 3, "kCholmodLibraryName names another major version");
static_assert(UMFPACK_MAIN_VERSION == 5, "kUmfpackLibraryName names another major version");
static_assert(SUPERLU_MAJOR_VERSION == 5, "kSuperLULibraryName names another major version");

/// The three libraries, loaded by the first call from any thread and kept; nullptr when one is
/// missing or lacks an entry point, and then `SolverMissingMessage` says which (every later call
/// gives the same answer without looking again).
const SolverCalls* LoadSolver();
/// Why `LoadSolver` gave nullptr; empty while it has not failed.
comms::cStr SolverMissingMessage();
/// `LoadSolver` for a solve the user asked for: when it gives nullptr the message is logged and
/// shown in a box first (the program solves on its main thread).
const SolverCalls* LoadSolverForUser();

/// SuperLU alone, for the UV unwrap's solves: loaded by the first call from any thread and kept;
/// nullptr when it is missing or lacks an entry point, and then `SuperLUMissingMessage` says which
/// ("UV unwrapping can't be solved: ..."). Every later call gives the same answer.
const SuperLUCalls* LoadSuperLU();
comms::cStr SuperLUMissingMessage();
/// `LoadSuperLU` for an unwrap command the user gave: when it gives nullptr the message is shown
/// in a box, on the main thread only (the solves themselves log it, once per process).
const SuperLUCalls* LoadSuperLUForUser();
/// Test seam: `LoadSuperLU` forgets what it loaded and loads `fileName` next (nullptr: the
/// installed library again). Not while a solve runs.
void SetSuperLUFileForTests(const char* fileName);
/// Loads the named file as SuperLU into `calls`; false with the user's message in `message`
/// (opening with `feature`) when it cannot be loaded or lacks an entry point.
bool LoadSuperLUFrom(const char* superlu, const char* feature, SuperLUCalls* calls, comms::cStr* message);

/// Loads the three named files and fills `calls` from them; false with the user's message in
/// `message` when one cannot be loaded or lacks an entry point. The libraries stay loaded on
/// success.
bool LoadSolverFrom(const char* cholmod, const char* umfpack, const char* superlu, SolverCalls* calls,
                    comms::cStr* message);
