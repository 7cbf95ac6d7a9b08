// The factorisation libraries and OpenBLAS are loaded by the first solve, not at the program's
// start; a missing or wrong library gives a message that names it.
#include "retopo/quad/solver/SolverLibraries.h"

#include "retopo/quad/solver/BlasLibrary.h"
#include "tests/support/LoadedAtStart.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include <string>

namespace {

TEST(SolverLibraries, TheProgramStartsWithoutThemAndTheyLoadOnRequest) {
    const std::string listing = LoadedAtStart(MORVANE_BINARY);
    ASSERT_NE(listing.find("libgtk-x11-2.0"), std::string::npos) << listing;
    // The factorisations and what they bring: orderings, dense algebra, the Fortran and OpenMP
    // run-times.
    for (const char* library : {"libcholmod", "libumfpack", "libamd", "libcamd", "libcolamd", "libccolamd",
                                "libsuitesparseconfig", "libmetis", "liblapack", "libgfortran", "libquadmath",
                                "libgomp", "libsuperlu", "libblas", "libopenblas"})
        EXPECT_EQ(listing.find(library), std::string::npos) << library << " in\n" << listing;

    // The solver's libraries and their BLAS start at one thread, whatever the environment says,
    // and the environment is the caller's again once they are loaded.
    setenv("OPENBLAS_NUM_THREADS", "7", 1);
    unsetenv("OMP_THREAD_LIMIT");
    const SolverCalls* solver = LoadSolver();
    ASSERT_NE(solver, nullptr) << SolverMissingMessage().ToCharPtr();
    EXPECT_STREQ(std::getenv("OPENBLAS_NUM_THREADS"), "7");
    EXPECT_EQ(std::getenv("OMP_THREAD_LIMIT"), nullptr);
    const OpenBlasCalls* openblas = LoadedOpenBlas();
    ASSERT_NE(openblas, nullptr) << OpenBlasMissingMessage().ToCharPtr();
    EXPECT_EQ(openblas->GetNumThreads(), 1);
    // The factorisations' BLAS calls bind to OpenBLAS, loaded before them for every library after.
    Dl_info where = {};
    ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "dgemm_"), &where), 0);
    EXPECT_NE(std::string(where.dli_fname).find("openblas"), std::string::npos) << where.dli_fname;
    EXPECT_EQ(LoadSolver(), solver);
    EXPECT_EQ(LoadSolverForUser(), solver);
    EXPECT_TRUE(SolverMissingMessage().IsEmpty());
    const std::string maps = MappedNow();
    for (const char* file : {kCholmodLibraryName, kUmfpackLibraryName, kSuperLULibraryName})
        EXPECT_NE(maps.find(file), std::string::npos) << file;
    cholmod_common common;
    EXPECT_NE(solver->Cholmod.Start(&common), 0);
    EXPECT_NE(solver->Cholmod.Finish(&common), 0);
}

TEST(SolverLibraries, TheUnwrapLoadsSuperLUAloneAndNamesAMissingOne) {
    const SuperLUCalls* superlu = LoadSuperLU();
    ASSERT_NE(superlu, nullptr) << SuperLUMissingMessage().ToCharPtr();
    EXPECT_EQ(LoadSuperLU(), superlu);
    EXPECT_TRUE(SuperLUMissingMessage().IsEmpty());
    EXPECT_NE(MappedNow().find(kSuperLULibraryName), std::string::npos);
    // The allocator pair taken from the library works as one.
    int* block = superlu->IntMalloc(16);
    ASSERT_NE(block, nullptr);
    superlu->Free(block);
    EXPECT_GT(superlu->Ienv(1), 0);

    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"libsuperlu-not-installed.so.5", "the library libsuperlu-not-installed.so.5 is not installed"},
        {"libz.so.1", "the library libz.so.1 has no sCreate_CompCol_Matrix"},
    };
    for (const auto& c : cases) {
        SuperLUCalls calls = {};
        comms::cStr message;
        EXPECT_FALSE(LoadSuperLUFrom(c.file, "UV unwrapping can't be solved", &calls, &message)) << c.file;
        const std::string text = message.ToCharPtr();
        EXPECT_EQ(text.rfind("UV unwrapping can't be solved: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(calls.Gssv, nullptr) << c.file;
    }
}

TEST(SolverLibraries, AMissingOrWrongLibraryIsNamedInTheMessage) {
    const struct {
        const char* cholmod;
        const char* umfpack;
        const char* superlu;
        const char* says;
    } cases[] = {
        {"libcholmod-not-installed.so.3", kUmfpackLibraryName, kSuperLULibraryName,
         "the library libcholmod-not-installed.so.3 is not installed"},
        // A library that loads but is not the one asked for.
        {kCholmodLibraryName, "libz.so.1", kSuperLULibraryName, "the library libz.so.1 has no umfpack_di_defaults"},
        {kCholmodLibraryName, kUmfpackLibraryName, "libsuperlu-not-installed.so.5",
         "the library libsuperlu-not-installed.so.5 is not installed"},
        // The right file under the wrong role lacks that role's first entry point.
        {kCholmodLibraryName, kUmfpackLibraryName, kCholmodLibraryName,
         "the library libcholmod.so.3 has no sCreate_CompCol_Matrix"},
    };
    for (const auto& c : cases) {
        SolverCalls calls = {};
        comms::cStr message;
        EXPECT_FALSE(LoadSolverFrom(c.cholmod, c.umfpack, c.superlu, &calls, &message)) << c.says;
        const std::string text = message.ToCharPtr();
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.rfind("Quad remeshing and coarsened meshes can't be solved: ", 0), 0u) << text;
        EXPECT_EQ(calls.Cholmod.Start, nullptr) << c.says;
    }
}

} // namespace
