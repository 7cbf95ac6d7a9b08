// The cross-field remesh gives the same quads whichever BLAS the solver runs on: the reference
// BLAS, with OpenBLAS missing (one box names it and the remesh still runs), and OpenBLAS linked
// as the system's BLAS with a thread count of its own in the environment, which the solver
// brings down to one. A process keeps the BLAS it loads first, so each runs in a process of its
// own, the system's BLAS chosen by the library path.
#include "CrossFieldMeshes.h"
#include "SculptShapes.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/ShowMessageBox.h"
#include "retopo/quad/solver/BlasLibrary.h"
#include "tests/support/LoadedAtStart.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace cftest;

namespace {

// The parent test starts one process per library setup, and each child runs this same test binary
// again with a filter that picks only the disabled test. That test remeshes the sculpts and writes
// counts, positions, box texts, the thread count and the mapped libraries as words to the file
// this variable names. The parent waits, parses the file into a ChildRun and compares the two runs
// mesh by mesh. Writer and reader share the word format and the order of kSculpts, so a change on
// one side needs the same change on the other.
constexpr const char* kOutVariable = "MORV_TEST_REMESH_OUT";
constexpr const char* kMissingOpenBlas = "libopenblas-not-installed.so.0";
#if defined(__x86_64__)
constexpr const char* kLibraries = "/usr/lib/x86_64-linux-gnu";
#else
constexpr const char* kLibraries = "/usr/lib/i386-linux-gnu";
#endif

// The benchmark's sculpts (82,668 and 62,208 triangles) and the quads wanted of each; the
// sanitizer build, many times slower, remeshes small versions of them.
const struct {
    const char* name;
    // The triangle count is 12 n²: 83 gives 12 * 6889 = 82,668 and 72 gives 12 * 5184 = 62,208.
    int n;
    float (*radius)(const comms::cVec3&);
    int target;
} kSculpts[] = {
#if defined(__SANITIZE_ADDRESS__)
    {"bumpy sphere", 10, sculpt::BumpySphereRadius, 300},
    {"figure", 12, sculpt::FigureRadius, 400},
#else
    {"bumpy sphere", 83, sculpt::BumpySphereRadius, 5000},
    {"figure", 72, sculpt::FigureRadius, 5000},
#endif
};

// Stays all zero and empty when the solve fails, which the parent's lower bound on the quads then
// reports.
struct Remeshed {
    int polygons = 0, quads = 0, singular = 0;
    std::vector<float> positions;  // x, y, z per vertex
};

struct ChildRun {
    std::vector<Remeshed> meshes;
    std::vector<std::string> boxes;
    int blasThreads = -1;  // OpenBLAS's thread count after the remeshes; -1 without OpenBLAS
    bool openBlasMapped = false, referenceMapped = false;
};

// Collects over all the remeshes of the process, so a single entry at the end means the later
// remesh raised no box of its own.
std::vector<std::string> s_Boxes;

int RecordBox(const char* text, const char*, const char* const*, int, int) {
    s_Boxes.emplace_back(text);
    return 1;
}

// The steps build on one another and keep this order; the coarse mesh is made only after SolveTC
// has succeeded.
Remeshed Remesh(const Mesh& mesh, int target) {
    auto cf = Field(mesh);
    RunField(*cf);
    cf->CreateCollapsedSpanningTree();
    cf->AssignDUDV();
    cf->AssignTC();
    Remeshed r;
    if (!cf->SolveTC(target)) return r;
    comms::cMat4 identity = comms::cMat4::Identity;
    std::unique_ptr<comms::cMeshConatainer> mc(cf->CreateCoarseMesh(identity, 1, false));
    // An entry with the corner count precedes the corners of each polygon, so a quad at index 0
    // puts the next count at index 5.
    for (int i = 0; i < mc->Raw.Count(); i += 1 + mc->Raw[i][0]) {
        ++r.polygons;
        r.quads += mc->Raw[i][0] == 4;
    }
    r.singular = cf->singularVerts.NValues;
    for (int i = 0; i < mc->Positions.Count(); ++i)
        for (int k = 0; k < 3; ++k) r.positions.push_back(mc->Positions[i][k]);
    return r;
}

Mesh Sculpt(int n, float (*radius)(const comms::cVec3&)) {
    Mesh m = CubeSurface(n, 1, true);
    for (comms::cVec3& p : m.verts) p = p * radius(p);
    return m;
}

// Diagonal of the bounding box, used to scale the tolerance; the mesh must have at least one
// vertex. A box 100 units on a side gives about 173, hence a tolerance of about 0.017.
float Size(const Mesh& m) {
    comms::cVec3 lo = m.verts[0], hi = m.verts[0];
    for (const comms::cVec3& p : m.verts)
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    return (hi - lo).Length();
}

// Runs the child test below with the library path and environment given; reads what it wrote.
ChildRun RunChild(const TempFolder& folder, const std::string& name, const std::string& libraryPath,
                  const std::vector<std::pair<const char*, const char*>>& environment) {
    const std::string out = folder / name;
    const pid_t child = fork();
    // The dynamic loader reads LD_LIBRARY_PATH when a program starts, so the variables are set
    // first and the binary is then executed afresh; a fork alone would keep the libraries already
    // loaded.
    if (child == 0) {
        setenv(kOutVariable, out.c_str(), 1);
        setenv("LD_LIBRARY_PATH", libraryPath.c_str(), 1);
        for (const auto& [variable, value] : environment) setenv(variable, value, 1);
        execl("/proc/self/exe", "retopo_quad_tests", "--gtest_filter=RemeshOnEveryBlas.DISABLED_Child",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers inherited from the parent,
        // and the non-zero status makes the parent report the run.
        _exit(127);
    }
    int status = 0;
    ChildRun run;
    // The fork is checked first because waitpid(-1) would wait for any child. A child killed by a
    // signal fails WIFEXITED, and the empty run returned then stops the test at its mesh count.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the " << name << " run failed";
        return run;
    }
    std::ifstream in(out);
    std::string word;
    while (in >> word) {
        if (word == "mesh") {
            Remeshed r;
            std::size_t count = 0;
            in >> r.polygons >> r.quads >> r.singular >> count;
            r.positions.resize(count);
            for (float& x : r.positions) in >> x;
            run.meshes.push_back(r);
        } else if (word == "box") {
            std::string text;
            // Takes the rest of the line, including the space after the word; the text is only
            // searched for a substring, so that space does no harm.
            std::getline(in, text);
            run.boxes.push_back(text);
        } else if (word == "threads") {
            in >> run.blasThreads;
        } else if (word == "mapped") {
            in >> run.openBlasMapped >> run.referenceMapped;
        }
    }
    return run;
}

TEST(RemeshOnEveryBlas, TheQuadsAreTheSameOnTheReferenceBlasAndOnOpenBlas) {
    TempFolder folder;
    const std::string lib = kLibraries;
    const ChildRun reference =
        RunChild(folder, "reference", lib + "/blas:" + lib + "/lapack", {{"MORV_TEST_OPENBLAS_FILE", kMissingOpenBlas}});
    // Asking for 15 threads keeps the expected count of 1 from being simply what the environment
    // requested.
    const ChildRun openblas = RunChild(folder, "openblas", lib + "/openblas-pthread",
                                       {{"OPENBLAS_NUM_THREADS", "15"}, {"OMP_NUM_THREADS", "15"}});
    ASSERT_EQ(reference.meshes.size(), std::size(kSculpts));
    ASSERT_EQ(openblas.meshes.size(), std::size(kSculpts));

    EXPECT_TRUE(reference.referenceMapped);
    EXPECT_FALSE(reference.openBlasMapped);
    ASSERT_EQ(reference.boxes.size(), 1u) << "one box for both remeshes";
    EXPECT_NE(reference.boxes[0].find(kMissingOpenBlas), std::string::npos) << reference.boxes[0];

    EXPECT_TRUE(openblas.openBlasMapped);
    EXPECT_FALSE(openblas.referenceMapped);
    EXPECT_TRUE(openblas.boxes.empty());
    EXPECT_EQ(openblas.blasThreads, 1);

    for (std::size_t s = 0; s < std::size(kSculpts); ++s) {
        const char* name = kSculpts[s].name;
        const Remeshed &a = reference.meshes[s], &b = openblas.meshes[s];
        // Two failed solves would compare as equal with zero quads each, so the reference run must
        // first reach more than half its target, 2500 of 5000.
        EXPECT_GT(a.quads, kSculpts[s].target / 2) << name;
        EXPECT_EQ(a.polygons, b.polygons) << name;
        EXPECT_EQ(a.quads, b.quads) << name;
        EXPECT_EQ(a.singular, b.singular) << name;
        ASSERT_EQ(a.positions.size(), b.positions.size()) << name;
        const float tolerance = 1e-4f * Size(Sculpt(kSculpts[s].n, kSculpts[s].radius));
        float farthest = 0;
        for (std::size_t i = 0; i < a.positions.size(); ++i) farthest = std::max(farthest, std::fabs(a.positions[i] - b.positions[i]));
        EXPECT_LE(farthest, tolerance) << name;
    }
}

// The process of one BLAS, started only by the test above.
TEST(RemeshOnEveryBlas, DISABLED_Child) {
    const char* out = std::getenv(kOutVariable);
    if (out == nullptr) GTEST_SKIP() << "runs as a process of TheQuadsAreTheSameOnTheReferenceBlasAndOnOpenBlas";
    if (const char* file = std::getenv("MORV_TEST_OPENBLAS_FILE")) SetOpenBlasFileForTests(file);
    comms::cMessageBoxHost::s_Show = RecordBox;
    std::ofstream file(out);
    // Nine significant digits bring every finite float back unchanged, so the text file adds no
    // difference of its own.
    file.precision(9);
    for (const auto& s : kSculpts) {
        const Remeshed r = Remesh(Sculpt(s.n, s.radius), s.target);
        file << "mesh " << r.polygons << ' ' << r.quads << ' ' << r.singular << ' ' << r.positions.size();
        for (const float x : r.positions) file << ' ' << x;
        file << '\n';
    }
    for (const std::string& text : s_Boxes) {
        std::string line = text;
        // The reader takes one line per box, so a line break inside the text would cut it short.
        std::replace(line.begin(), line.end(), '\n', ' ');
        file << "box " << line << '\n';
    }
    using Count = int (*)();
    // Looked up after the remeshes so that a library loaded during them can be found; a null
    // result is written as -1.
    const auto threads = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
    file << "threads " << (threads != nullptr ? threads() : -1) << '\n';
    const std::string maps = MappedNow();
    file << "mapped " << (maps.find("libopenblas") != std::string::npos) << ' '
         << (maps.find(std::string(kLibraries) + "/blas/libblas.so.3") != std::string::npos) << '\n';
}

}  // namespace
