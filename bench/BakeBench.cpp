// The texture bake at full size: a 2048^2 tangent-space normal map of a bumpy sculpt of about a
// million triangles (a 707 x 707 grid of split quads) baked onto a low mesh of 5,041 quads
// (71 x 71) half a unit above it, with every worker the machine offers (at most 8). Reports
// texels per second. A peer measurement of the same pair is taken by hand, outside CI: with
// MORV_BAKE_OUT naming a folder, the sculpt, the low mesh and our map are written there (as
// sculpt.obj, low.obj and ours.png) for that peer run.
#include "framework/core/EdgeFill.h"
#include "framework/images/cImages.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/BakeTextureTool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// 707 x 707 quads split in two give 999,698 triangles.
constexpr int kSculptSide = 707;  // quads per side; two triangles each
constexpr int kLowSide = 71;
constexpr float kSize = 100;

// The two terms have amplitudes 0.8 and 0.3, so the height stays within 1.1 of zero. The scan
// depths of the bake rely on this bound.
float Height(float x, float y) { return 0.8f * std::sin(x * 0.7f) * std::cos(y * 0.5f) + 0.3f * std::sin(x * 3.1f + y * 2.3f); }

// Maps grid indices 0 to 707 onto 0 to 100 on both axes. The scene mesh and the exported OBJ both
// take their points from here, so they describe the same surface.
comms::cVec3 SculptPoint(int i, int j) {
    const float x = kSize * float(i) / kSculptSide, y = kSize * float(j) / kSculptSide;
    return comms::cVec3(x, y, Height(x, y));
}

// The sculpt as OBJ, the same grid and split as BuildSculpt.
void WriteSculptObj(const std::string& file) {
    std::ofstream out(file);
    // Nine significant digits are enough for a float to be read back exactly.
    out.precision(9);
    const int n = kSculptSide + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const comms::cVec3 p = SculptPoint(i, j);
            out << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n';
        }
    for (int j = 0; j < kSculptSide; ++j)
        for (int i = 0; i < kSculptSide; ++i) {
            // OBJ counts vertices from 1. With n = 708 the first quad has a = 1, b = 2, c = 710
            // and d = 709, and it is split along the diagonal from a to c.
            const int a = j * n + i + 1, b = a + 1, c = a + n + 1, d = a + n;
            out << "f " << a << ' ' << b << ' ' << c << "\nf " << a << ' ' << c << ' ' << d << '\n';
        }
}

void BuildSculpt() {
    // Fills the global scene mesh. It must start empty, because the indices below are counted from
    // zero.
    PMS.Clear(false);
    PMS.Materials.Add(new OneMaterial);
    const int n = kSculptSide + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            PMS.AddVertexPos(SculptPoint(i, j));
            PMS.AddVertexN(comms::cVec3(0, 0, 1));
            VertexUV c{};
            // Each grid point adds one position, one normal and one UV vertex in the same order,
            // so a single index serves all three: i = 3, j = 2 gives 2 * 708 + 3 = 1419.
            c.PosIndex = c.NormalIndex = j * n + i;
            c.u = c.U0 = float(i) / kSculptSide;
            c.v = c.V0 = float(j) / kSculptSide;
            PMS.AddVertexUV(&c);
        }
    unsigned face = 0;
    for (int j = 0; j < kSculptSide; ++j)
        for (int i = 0; i < kSculptSide; ++i) {
            const unsigned a = unsigned(j * n + i), b = a + 1, c = a + unsigned(n) + 1, d = a + unsigned(n);
            const unsigned tris[2][3] = {{a, b, c}, {a, c, d}};
            for (const auto& t : tris) {
                // The corner loop is closed by repeating the first corner, so triangle a, b, c
                // goes in as a, b, c, a before `FinalizeFace`.
                for (unsigned k : {t[0], t[1], t[2], t[0]}) PMS.AddFaceVertex(face, k);
                OneFace& f = PMS.Faces[int(face)];
                f.MtlIdx = 0;
                f.RTIdx = 0;
                f.Visible = true;
                PMS.FinalizeFace(face++);
            }
        }
    // These two passes cover the whole mesh, so they come after the last face. The upright normals
    // added above only fill the slots until then.
    PMS.SetupUVIds();
    PMS.CalcNormals();
}

std::string LowMeshObj() {
    std::string s;
    char line[96];
    const int n = kLowSide + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "v %g %g 0.5\nvt %g %g\n", kSize * i / kLowSide, kSize * j / kLowSide,
                          double(i) / kLowSide, double(j) / kLowSide);
            s += line;
        }
    s += "vn 0 0 1\n";
    for (int j = 0; j < kLowSide; ++j)
        for (int i = 0; i < kLowSide; ++i) {
            const int a = j * n + i + 1, b = a + 1, c = a + n + 1, d = a + n;
            // The largest index is 72 * 72 = 5184, so the longest line has about 50 characters and
            // fits the buffer.
            std::snprintf(line, sizeof line, "f %d/%d/1 %d/%d/1 %d/%d/1 %d/%d/1\n", a, a, b, b, c, c, d, d);
            s += line;
        }
    return s;
}

bool SaveRgba(const char* file, const unsigned* pixels, int width, int height) {
    comms::cImage image;
    if (!CreateRgbaImage(image, width, height)) return false;
    // Copies four bytes per pixel, 16,777,216 for a 2048 x 2048 map. The channel swap then works
    // on the image, leaving the caller's pixels as they were.
    std::memcpy(image.GetPixels(0), pixels, size_t(width) * size_t(height) * 4);
    ARGB2RGBA(image);
    return SaveRgbaImage(image, file);
}

void BM_TangentNormalMap2048(benchmark::State& state) {
    // The benchmark does not run the program's start-up, so it installs the codecs, the image
    // service and the save hook itself.
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    EdgeFillHooks::SaveRgba = SaveRgba;
    BuildSculpt();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "morv_bake_bench";
    std::filesystem::create_directories(dir);
    const std::string obj = (dir / "low.obj").string();
    // The temporary stream closes at the end of this statement, so the file is complete before
    // `LoadMesh` opens it.
    std::ofstream(obj) << LowMeshObj();
    comms::cMeshIO::Init();
    BakeTextureTool tool;
    tool.Params.TexSizeX = tool.Params.TexSizeY = 2;
    // The low mesh lies at 0.5 and the sculpt between -1.1 and 1.1, so the two are at most 1.6
    // apart, within the depth of 2.
    tool.Params.InScanDepth = tool.Params.OutScanDepth = 2;
    tool.Params.CreatePadding = false;
    for (auto _ : state) {
        // Loaded anew for each pass and deleted after it; both are part of the measured time.
        comms::cMeshConatainer* mesh = comms::cMeshIO::LoadMesh(obj.c_str());
        OutTexList out;
        out.TangentNormalName = (dir / "n.png").string();
        const BakeOutcome outcome = tool.PerformTextureBaking(mesh, out);
        delete mesh;
        if (outcome != BakeOutcome::Done) state.SkipWithError("the bake did not finish");
    }
    // The export comes after the timed loop, and before `remove_all`, which deletes the files
    // copied here.
    if (const char* keep = std::getenv("MORV_BAKE_OUT")) {
        const std::filesystem::path to(keep);
        std::filesystem::create_directories(to);
        WriteSculptObj((to / "sculpt.obj").string());
        std::filesystem::copy_file(obj, to / "low.obj", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(dir / "n.png", to / "ours.png", std::filesystem::copy_options::overwrite_existing);
    }
    // The rate divides the total by the elapsed time: two passes count 8,388,608 texels.
    state.counters["texels/s"] = benchmark::Counter(double(state.iterations()) * 2048.0 * 2048.0, benchmark::Counter::kIsRate);
    state.counters["triangles"] = double(PMS.Faces.NValues);
    std::filesystem::remove_all(dir);
    PMS.Clear(false);
}
// Wall-clock time, because the CPU time of the main thread would leave out the work of the other
// threads.
BENCHMARK(BM_TangentNormalMap2048)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
