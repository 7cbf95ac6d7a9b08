/// OpenBLAS, the dense algebra under the factorisation libraries (CHOLMOD, UMFPACK, SuperLU), and
/// the thread counts those libraries start with. OpenBLAS is loaded before them with its symbols
/// seen by every library loaded after it, so their BLAS and LAPACK calls bind to it whichever
/// libblas.so.3 the system links; without it they run on the system's BLAS and one box says so.
#pragma once

#include "framework/core/cStr.h"

#include <string>
#include <utility>
#include <vector>

/// The OpenBLAS entry points the solver uses.
struct OpenBlasCalls {
    void (*SetNumThreads)(int);
    int (*GetNumThreads)();
};

constexpr const char* kOpenBlasLibraryName = "libopenblas.so.0";
/// The text id of the box that names a missing OpenBLAS.
constexpr const char* kOpenBlasMissingTextId = "SOLVER_REFERENCE_BLAS";

/// While it lives, the environment that the solver libraries and their BLAS read as they load
/// says one thread (OpenMP and OpenBLAS, whichever BLAS the system links): a solve may run inside
/// TBB work, beside workers that still spin, and the supernodes of surface meshes are too small
/// for threads of their own to pay. The caller's values come back when it ends, so programs
/// started later inherit them untouched. The first one made loads OpenBLAS (once, from any
/// thread), before the libraries that the caller loads in its scope. Only for the loaders, which
/// run it once per library.
class SolverLoadScope {
public:
    SolverLoadScope();
    ~SolverLoadScope();
    SolverLoadScope(const SolverLoadScope&) = delete;
    SolverLoadScope& operator=(const SolverLoadScope&) = delete;

private:
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> m_Saved;  // name, (was set, value)
};

/// OpenBLAS as the first `SolverLoadScope` loaded it; nullptr when it is missing or lacks an
/// entry point (`OpenBlasMissingMessage` says which) or no scope was made yet.
const OpenBlasCalls* LoadedOpenBlas();
/// Why OpenBLAS did not load ("OpenBLAS: the library libopenblas.so.0 is not installed (...).");
/// empty while it has not failed.
comms::cStr OpenBlasMissingMessage();
/// For a solve the user asked for: when OpenBLAS is missing, logs and shows in one box for the
/// process (on the main thread only) that the solves run on the slower reference BLAS, and why.
void ReportMissingOpenBlas();
/// Test seam: the file the first `SolverLoadScope` loads instead of libopenblas.so.0. Only before
/// any solver library is loaded.
void SetOpenBlasFileForTests(const char* fileName);
