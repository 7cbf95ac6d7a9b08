// Reading model files into the paint mesh: what the import questions are given and how their
// answers are used (UV treatment, subdivision levels, centring, the reference frame), a model
// in the form other modellers write, and damaged files, which leave the open scene as it was.
#include "SceneFileFixture.h"
#include "tests/tools/io/LayerMapFixture.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "paint/mesh/HashCounts.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/ModelImports.h"
#include "tools/io/ModelReadHooks.h"
#include "tools/io/UnifiedExport.h"
#include "ui/tools/FrameStep.h"
#include "ui/tools/SceneFileHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using comms::cVec3;
using namespace scenetest;

// The import questions as a script: what the reader passed, and the answers to give.
struct Script {
    int calls = 0;
    float proposed = -1;
    bool smoothGroups = true;
    float angle = 0;
    bool preserve = false;
    int faces = 0;
    int uvSmoothing = -1;
    PolyMesh* mesh = nullptr;

    int word = 1;               // keep the UVs, no smoothing
    float resolution = 0.002f;  // millions of surface points
    int target = -1;            // -1: the face count passed in
    bool preserveAnswer = false;
};
Script script;

int Answer(float& resolution, bool& smoothGroups, float& angle, bool& preserve, int& faces, int& uvSmoothing,
           PolyMesh* mesh) {
    ++script.calls;
    script.proposed = resolution;
    script.smoothGroups = smoothGroups;
    script.angle = angle;
    script.preserve = preserve;
    script.faces = faces;
    script.uvSmoothing = uvSmoothing;
    script.mesh = mesh;
    resolution = script.resolution;
    if (script.target >= 0) faces = script.target;
    preserve = script.preserveAnswer;
    return script.word;
}

// A w x h grid of unit quads in the plane z = 0 from (x0, y0) on, with texture coordinates
// spread inside the unit square unless `uv` is false; `triangles` halves every quad.
std::string GridObj(int w, int h, float x0, float y0, bool uv, bool triangles = false) {
    std::ostringstream out;
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i) {
            out << "v " << x0 + float(i) << ' ' << y0 + float(j) << " 0\n";
            if (uv) out << "vt " << 0.05f + 0.9f * float(i) / float(w) << ' ' << 0.05f + 0.7f * float(j) / float(h) << '\n';
        }
    const auto corner = [&](int i, int j) {
        const int n = j * (w + 1) + i + 1;
        return uv ? std::to_string(n) + "/" + std::to_string(n) : std::to_string(n);
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::string a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1), d = corner(i, j + 1);
            if (triangles)
                out << "f " << a << ' ' << b << ' ' << c << "\nf " << a << ' ' << c << ' ' << d << '\n';
            else
                out << "f " << a << ' ' << b << ' ' << c << ' ' << d << '\n';
        }
    return out.str();
}

class ModelReading : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        kept = ImportQuestionHooks::AskAboutUV;
        keptPtex = ImportQuestionHooks::AskAboutUV_PTEX;
        keptFull = ModelReadHooks::PerformFullUnwrap;
        keptIslands = ModelReadHooks::CreateLSCM_clusters;
        ImportQuestionHooks::AskAboutUV = Answer;
        script = Script();
    }
    void TearDown() override {
        ImportQuestionHooks::AskAboutUV = kept;
        ImportQuestionHooks::AskAboutUV_PTEX = keptPtex;
        ModelReadHooks::PerformFullUnwrap = keptFull;
        ModelReadHooks::CreateLSCM_clusters = keptIslands;
        Global_DontCentrify = false;
        PMS.Shift = cVec3::Zero;
        PMS.Scale = PMS.CellSize = 1;
        LastMeshName[0] = 0;
        SceneFile::TearDown();
    }
    std::string Written(const std::string& name, const std::string& text) {
        const std::string path = Path(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
    int (*keptPtex)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
    void (*keptFull)(PolyMesh*, bool, float) = nullptr;
    void (*keptIslands)(PolyMesh*, bool) = nullptr;
};

TEST_F(ModelReading, AModelInTheFormOtherModellersWriteKeepsItsUVsMaterialsAndObjects) {
    const std::string path = std::string(MORV_TEST_DATA) + "/models/hand_made.obj";
    ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
    ASSERT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(script.proposed, 0) << "the islands do not overlap";
    EXPECT_EQ(script.faces, 2);

    ASSERT_EQ(PMS.Materials.NValues, 2);
    EXPECT_STREQ(PMS.Materials[0]->Name.GetText(), "Wood");
    EXPECT_STREQ(PMS.Materials[1]->Name.GetText(), "Metal");
    const std::string folder = std::string(MORV_TEST_DATA) + "/models/";
    EXPECT_EQ(PMS.Materials[0]->TexName.GetText(), folder + "wood.png");
    EXPECT_EQ(PMS.Materials[0]->Map2.GetText(), folder + "wood_gloss.png");
    EXPECT_EQ(PMS.Materials[1]->TexName.GetText(), folder + "metal.png");
    ASSERT_EQ(PMS.SubObjects.NValues, 3);
    EXPECT_STREQ(PMS.SubObjects[1]->Name.GetText(), "bottom");
    EXPECT_STREQ(PMS.SubObjects[2]->Name.GetText(), "Lid");
    ASSERT_EQ(PMS.UVSets.NValues, 2);
    EXPECT_STREQ(PMS.UVSets[1]->Name.GetText(), "Metal");

    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        const OneFace& face = PMS.Faces[f];
        EXPECT_EQ(face.MtlIdx, f);
        EXPECT_EQ(face.ObjIdx, f + 1);
        EXPECT_EQ(face.RTIdx, f);
        EXPECT_EQ(face.UVSetIdx, f);
        DynArray<unsigned int, 15> ring;
        ASSERT_EQ(PMS.GetFaceVerts(unsigned(f), ring), 4u);
        for (int k = 0; k < 4; ++k) {
            const VertexUV& c = PMS.UVVerts[int(ring[k])];
            const VertexPos& p = PMS.Verts[c.PosIndex];
            // Both quads map x and z of the unit square into their own half of the texture;
            // the negative indices of the lid name its own four vertices.
            EXPECT_EQ(c.PosIndex / 4, f);
            EXPECT_FLOAT_EQ(c.U0, 0.5f * float(f) + (p.x + 1) / 4);
            EXPECT_FLOAT_EQ(c.V0, 0.5f * float(f) + (p.z + 1) / 4);
            EXPECT_EQ(c.NormalIndex, f) << "the file's normal of the face";
        }
    }
    // The model stands on y = 0, so it is centred on x and z only, which it is already.
    EXPECT_EQ(PMS.Shift.x, 0);
    EXPECT_EQ(PMS.Shift.y, 0);
    EXPECT_EQ(PMS.Shift.z, 0);
    EXPECT_FLOAT_EQ(PMS.Scale, 1024 / std::sqrt(9.0f));
    EXPECT_EQ(PMS.Pos0.NValues, 8);
    EXPECT_GT(PMS.Faces[0].TexW, 0) << "the faces have surface points";
    EXPECT_STREQ(PMS.MeshName.GetText(), path.c_str());
    EXPECT_EQ(LastRecent(), path);
}

TEST_F(ModelReading, TheModelIsSubdividedUntilItReachesTheTargetFaceCount) {
    struct Case {
        const char* what;
        int w, h;
        bool triangles;
        int target;      // -1: as passed in
        int passedIn;    // the face count the questions are given
        int faces;       // after the import
    };
    const Case cases[] = {
        {"1000 quads, 16000 wanted: two levels", 40, 25, false, 16000, 1000, 16000},
        {"1000 quads, 1000 wanted: none", 40, 25, false, 1000, 1000, 1000},
        {"1000 quads, 1001 wanted: one", 40, 25, false, 1001, 1000, 4000},
        {"triangles reaching the target still get a level", 1, 1, true, 2, 8, 6},
        {"triangles as passed in", 1, 1, true, -1, 8, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        script.target = k.target;
        const std::string path = Written("grid.obj", GridObj(k.w, k.h, 0.5f, 0.5f, true, k.triangles));
        ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        EXPECT_EQ(script.faces, k.passedIn);
        EXPECT_EQ(PMS.Faces.NValues, k.faces);
        for (int f = 0; f < PMS.Faces.NValues; ++f) ASSERT_EQ(PMS.FaceVerts.size(unsigned(f)), 5) << "face " << f;
    }
}

TEST_F(ModelReading, EveryOfferedFaceCountOfAQuadModelGivesItsLevel) {
    // 3,000 quads; the questions offer 3000 x 4^k faces for k subdivision steps.
    const std::string path = Written("quads.obj", GridObj(60, 50, 0.5f, 0.5f, true));
    for (int k = 0; k <= 2; ++k) {
        SCOPED_TRACE(k);
        script.target = 3000 << (2 * k);
        ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        EXPECT_EQ(script.faces, 3000);
        EXPECT_EQ(PMS.Faces.NValues, script.target);
    }
}

TEST_F(ModelReading, SmoothingMovesTheCornersUnlessPositionsArePreserved) {
    const std::string cube =
        "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
        "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n";
    const std::string path = Written("cube.obj", cube);
    // Answer words: UV treatment 1 (keep), bit 3 smoothing. How far the first corner of the
    // cube, centred on the origin, ends from (-1, -1, -1).
    const auto moved = [&](int word, bool preserve) {
        script.word = word;
        script.preserveAnswer = preserve;
        script.target = 24;
        EXPECT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        EXPECT_EQ(PMS.Faces.NValues, 24);
        const VertexPos& corner = PMS.Verts[0];
        return cVec3::Distance(cVec3(corner.x, corner.y, corner.z), cVec3(-1, -1, -1));
    };
    const float divided = moved(1, false), smoothed = moved(1 | 8, false), preserved = moved(1 | 8, true);
    EXPECT_LT(divided, 1e-5f);
    EXPECT_GT(smoothed, 0.3f);
    EXPECT_LT(preserved, smoothed / 2) << "the smoothed corner is pulled back towards the file's position";
}

TEST_F(ModelReading, APtexModelOfTrianglesIsPaintedOnTheQuadsOfItsFirstLevel) {
    int ptexCalls = 0;
    static int* calls = nullptr;
    calls = &ptexCalls;
    ImportQuestionHooks::AskAboutUV_PTEX = [](float& r, bool& g, float& a, bool& p, int& f, int& u, PolyMesh* m) {
        ++*calls;
        return Answer(r, g, a, p, f, u, m) & 8;
    };
    script.target = 2;
    const std::string path = Written("ptex.obj", GridObj(1, 1, 0.5f, 0.5f, true, true));
    ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, true));
    EXPECT_EQ(ptexCalls, 1);
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(script.proposed, 0) << "no UV check for Ptex";
    ASSERT_EQ(PMS.Faces.NValues, 6);
    // The base of the import is the subdivided mesh: six quads and all their vertices.
    for (int f = 0; f < 6; ++f) EXPECT_EQ(PMS.BaseFaceVerts.size(unsigned(f)), 5) << "face " << f;
    EXPECT_EQ(PMS.Pos0.NValues, PMS.Verts.NValues);
    EXPECT_EQ(PMS.SubdRecords.NValues, 0);
}

TEST_F(ModelReading, TheQuestionsAreOfferedTheUVTreatmentTheModelNeeds) {
    struct Case {
        const char* what;
        std::string obj;
        float proposed;
    };
    // Two quads whose texture coordinates cover the same square overlap.
    const std::string overlapping =
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\nf 2/1 5/2 6/3 3/4\n";
    const Case cases[] = {
        {"islands apart: keep", GridObj(2, 2, 1, 1, true), 0},
        {"islands overlapping: unwrap each", overlapping, 1},
        {"no texture coordinates: unwrap the model", GridObj(2, 2, 1, 1, false), 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = Written("uv.obj", k.obj);
        ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        EXPECT_EQ(script.proposed, k.proposed);
        EXPECT_FALSE(script.smoothGroups);
        EXPECT_EQ(script.angle, 30);
        EXPECT_TRUE(script.preserve);
        EXPECT_EQ(script.uvSmoothing, 0);
        EXPECT_EQ(script.mesh, &PMS);
    }
}

TEST_F(ModelReading, TheChosenUVTreatmentUnwrapsForTheScenesTextureAspect) {
    static std::vector<std::string> calls;
    ModelReadHooks::PerformFullUnwrap = [](PolyMesh* m, bool smooth, float aspect) {
        calls.push_back("full " + std::to_string(m->Faces.NValues) + (smooth ? " smooth " : " ") + std::to_string(aspect));
    };
    ModelReadHooks::CreateLSCM_clusters = [](PolyMesh* m, bool flag) {
        calls.push_back("islands " + std::to_string(m->Faces.NValues) + (flag ? " true" : " false"));
    };
    // The scene's first UV set is twice as wide as high.
    auto* set = new RTUVSet;
    set->uvTexSizeX = 2048;
    set->uvTexSizeY = 1024;
    PMS.UVSets.Add(set);
    const std::string path = Written("unwrapped.obj", GridObj(2, 2, 0, 0, true));
    struct Case {
        int word;
        bool preserve;
        const char* call;  // "" none
    };
    const Case cases[] = {
        {1, false, ""},
        {2, false, "islands 4 true"},
        {3, true, "full 4 0.500000"},
        {3 | 8, true, "full 4 0.500000"},
        {3 | 8, false, "full 4 smooth 0.500000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        calls.clear();
        script.word = k.word;
        script.preserveAnswer = k.preserve;
        PolyMesh added;
        ASSERT_TRUE(ReadObj(added, path.c_str(), false, nullptr, false));
        EXPECT_EQ(calls, std::string(k.call).empty() ? std::vector<std::string>{} : std::vector<std::string>{k.call});
    }
}

TEST_F(ModelReading, TheModelIsCentredExceptOnAxesWhereItStartsAtZero) {
    struct Case {
        const char* what;
        float x0, y0;  // a 10 x 8 grid from there
        bool dontCentrify;
        cVec3 shift;
    };
    const Case cases[] = {
        {"x from -5 to 5, y from 0 to 8", -5, 0, false, cVec3(0, 0, 0)},
        {"y from 2 to 10", -5, 2, false, cVec3(0, 6, 0)},
        {"x from 1 to 11", 1, 0, false, cVec3(6, 0, 0)},
        {"kept where it is", 1, 2, true, cVec3(0, 0, 0)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Global_DontCentrify = k.dontCentrify;
        script.target = 80;
        const std::string path = Written("placed.obj", GridObj(10, 8, k.x0, k.y0, true));
        ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        EXPECT_FLOAT_EQ(PMS.Shift.x, k.shift.x);
        EXPECT_FLOAT_EQ(PMS.Shift.y, k.shift.y);
        EXPECT_FLOAT_EQ(PMS.Shift.z, k.shift.z);
        // The first vertex of the file, moved by the shift; the box follows.
        EXPECT_FLOAT_EQ(PMS.Verts[0].x, k.x0 - k.shift.x);
        EXPECT_FLOAT_EQ(PMS.Verts[0].y, k.y0 - k.shift.y);
        EXPECT_FLOAT_EQ(PMS.Bounds.Min.x, k.x0 - k.shift.x);
        EXPECT_FLOAT_EQ(PMS.Bounds.Max.y, k.y0 + 8 - k.shift.y);
        EXPECT_FLOAT_EQ(PMS.Pos0[0].x, k.x0) << "the import positions keep the file's coordinates";
    }
}

TEST_F(ModelReading, AnImportBesideTheSceneTakesTheScenesFrameAndBuildsNoCells) {
    PMS.Shift = cVec3(1, 2, 3);
    PMS.Scale = 5;
    PMS.CellSize = 7;
    PolyMesh added;
    added.KeepTransform = true;
    const std::string path = Written("added.obj", GridObj(3, 3, 4, 4, true));
    ASSERT_TRUE(ReadObj(added, path.c_str(), false, &PMS, false));
    EXPECT_EQ(added.Faces.NValues, 9);
    EXPECT_EQ(added.Shift.y, 2);
    EXPECT_EQ(added.Scale, 5);
    EXPECT_EQ(added.CellSize, 7);
    EXPECT_FLOAT_EQ(added.Verts[0].x, 4 - 1);
    EXPECT_EQ(EntryCount(added.CellFaces), 0);
    EXPECT_EQ(EntryCount(added.CellMeshes), 0);
    EXPECT_EQ(script.mesh, &added);
    added.Clear(true);
}

TEST_F(ModelReading, ACancelledQuestionLeavesAnEmptyMesh) {
    BuildPainted(PMS);
    script.word = -1;
    const std::string path = Written("cancelled.obj", GridObj(2, 2, 0, 0, true));
    EXPECT_FALSE(ReadObj(PMS, path.c_str(), false, nullptr, false));
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(PMS.Faces.NValues, 0);
    EXPECT_EQ(PMS.Verts.NValues, 0);
    EXPECT_EQ(LastRecent(), path);
}

// The mesh's base texture is the white texture once a model is read, none when that texture
// is missing or empty, and none after a cancelled question.
TEST_F(ModelReading, TheBaseTextureIsTheWhiteTextureWhenItLoads) {
    const std::string white = "textures\\white.dds";
    struct Case {
        const char* what;
        bool missing;
        int height;
        int word;
        bool named;
    } cases[] = {{"loaded", false, 256, 1, true},
                 {"missing", true, 256, 1, false},
                 {"empty", false, 0, 1, false},
                 {"cancelled", false, 256, -1, false}};
    const std::string path = Written("based.obj", GridObj(2, 1, 0, 0, true));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        device->MissingTextures.clear();
        // A texture already loaded is not loaded again, so each case loads it anew.
        for (auto& t : device->Textures)
            if (t.Name == white) t.Freed = true;
        if (k.missing) device->MissingTextures.insert(white);
        device->LoadedTextureHeight = k.height;
        script.word = k.word;
        PMS.BaseTexture = 12345;
        EXPECT_EQ(ReadObj(PMS, path.c_str(), false, nullptr, false), k.word != -1);
        if (k.named) {
            ASSERT_GE(PMS.BaseTexture, 0);
            ASSERT_LT(size_t(PMS.BaseTexture), device->Textures.size());
            EXPECT_EQ(device->Textures[size_t(PMS.BaseTexture)].Name, white);
        } else {
            EXPECT_EQ(PMS.BaseTexture, -1);
        }
    }
    device->LoadedTextureHeight = 256;
}

TEST_F(ModelReading, TheCommandLineAndTheFileMenuImportThroughTheReader) {
    const std::string path = Written("named.obj", GridObj(2, 1, 0, 0, true));
    ASSERT_NE(SceneFileHooks::ReadObj, nullptr);
    SceneFileHooks::ReadObj(path.c_str(), false);
    EXPECT_EQ(PMS.Faces.NValues, 2);
    EXPECT_EQ(script.calls, 1);
}

TEST_F(ModelReading, ADamagedModelIsRefusedByNameAndTheOpenSceneStays) {
    // Faces before the positions they name: any cut leaves a face naming a missing position or
    // a line without its numbers.
    std::string faceFirst = "# two quads, written before what they name\nf 1/1 2/2 3/3 4/4\nf 2/2 5/5 6/6 3/3\n";
    const std::string positions = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n";
    const std::string texture = "vt 0 0\nvt 0.5 0\nvt 0.5 1\nvt 0 1\nvt 1 0\nvt 1 1\n";
    faceFirst += texture + positions;
    struct Case {
        std::string what, text;
    };
    std::vector<Case> cases;
    // The last line is shorter than a sixteenth, so no cut leaves every position in place.
    ASSERT_LT(std::string("v 2 1 0\n").size(), faceFirst.size() / 16);
    for (int k = 1; k < 16; ++k) {
        const size_t length = faceFirst.size() * size_t(k) / 16;
        cases.push_back({"cut at " + std::to_string(k) + "/16", faceFirst.substr(0, length)});
    }
    cases.push_back({"position 9 of 4", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 9\n"});
    cases.push_back({"no face", "v 0 0 0\nv 1 0 0\nv 1 1 0\n"});
    cases.push_back({"only a repeated position", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 2\n"});
    cases.push_back({"empty", ""});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BuildPainted(PMS);
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", "open.hrb");
        const std::string path = Written("bad.obj", k.text);
        const size_t before = LogSince().size();
        EXPECT_FALSE(ReadObj(PMS, path.c_str(), false, nullptr, false));
        const std::string logged = LogSince().substr(before);
        EXPECT_EQ(Count(logged, "Can't import " + path), 1) << logged;
        EXPECT_EQ(script.calls, 0) << "nothing is asked about a model that cannot be read";
        EXPECT_EQ(PMS.Faces.NValues, 2);
        EXPECT_EQ(PMS.Layers.NValues, 2);
        EXPECT_EQ(PMS.GetSomeLayer(0, 1, false)->Points[2].Color, 0x40102032u) << "the paint stays";
        EXPECT_STREQ(LastMeshName, "open.hrb");
        EXPECT_EQ(LastRecent(), path);
        PMS.Clear(false);
    }
    const std::string missing = Path("missing.obj");
    EXPECT_FALSE(ReadObj(PMS, missing.c_str(), false, nullptr, false));
    EXPECT_EQ(Count(LogSince(), "Can't import " + missing), 1);
}

// An LWO written through the mesh registry comes back through it with every face and imports into
// the paint mesh with the same face count; the same file cut in half imports nothing.
TEST_F(ModelReading, AWrittenLwoLoadsAndImportsWithItsFaces) {
    comms::cMeshConatainer grid;
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 3; ++i) {
            grid.Positions.Add(cVec3(float(i), float(j), 0));
            grid.TexCoords.Add(comms::cVec2(0.05f + 0.3f * float(i), 0.05f + 0.45f * float(j)));
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            grid.Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            for (const int p : {j * 4 + i, j * 4 + i + 1, (j + 1) * 4 + i + 1, (j + 1) * 4 + i})
                grid.Raw.Add(comms::cVec<int, 3>(p, p, -1));
        }
    comms::cMeshConatainer::Object object;
    object.Name = "A";
    grid.Objects.Add(object);
    comms::cSurface surface;
    surface.Name = "S";
    grid.Materials.Add(surface);
    const std::string path = Path("grid.lwo");
    ASSERT_TRUE(comms::cMeshIO::SaveMesh(grid, path.c_str()));

    comms::cMeshConatainer* loaded = comms::cMeshIO::LoadMesh(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetPolyCount(), 6);
    EXPECT_EQ(loaded->Positions.Count(), 12);
    delete loaded;

    ASSERT_TRUE(ReadObj(PMS, path.c_str(), false, nullptr, false));
    EXPECT_EQ(script.faces, 6);
    EXPECT_EQ(PMS.Faces.NValues, 6);
    PMS.Clear(false);

    std::ifstream in(path, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = Written("cut.lwo", whole.substr(0, whole.size() / 2));
    const size_t before = LogSince().size();
    EXPECT_FALSE(ReadObj(PMS, cut.c_str(), false, nullptr, false));
    EXPECT_EQ(Count(LogSince().substr(before), "Can't import " + cut), 1) << LogSince().substr(before);
    EXPECT_EQ(PMS.Faces.NValues, 0);
}

} // namespace

namespace {

// A cube of twelve triangles with texture coordinates and no "vn" line, off the origin.
const char* kCubeWithoutNormals =
    "v 1 2 3\nv 3 2 3\nv 3 4 3\nv 1 4 3\nv 1 2 5\nv 3 2 5\nv 3 4 5\nv 1 4 5\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "f 1/1 3/3 2/2\nf 1/1 4/4 3/3\nf 5/1 6/2 7/3\nf 5/1 7/3 8/4\nf 1/1 2/2 6/3\nf 1/1 6/3 5/4\n"
    "f 4/1 8/4 7/3\nf 4/1 7/3 3/2\nf 1/1 5/2 8/3\nf 1/1 8/3 4/4\nf 2/1 3/2 7/3\nf 2/1 7/3 6/4\n";

std::vector<cVec3> ObjPositions(const std::string& path) {
    std::vector<cVec3> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        float x, y, z;
        if (line.compare(0, 2, "v ") == 0 && std::sscanf(line.c_str(), "v %f %f %f", &x, &y, &z) == 3) out.emplace_back(x, y, z);
    }
    return out;
}

int ObjFaces(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.compare(0, 2, "f ") == 0 ? 1 : 0;
    return n;
}

// The face count another program reads in a model file (-1 when it reads none).
int AssimpFaces(const std::string& path) {
    const std::string out = maptest::Run("assimp info '" + path + "'");
    const size_t at = out.find("Faces:");
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

// A model imported from an OBJ without normals, subdivided at import, kept in a scene file and
// opened again, is exported with its twelve triangles where they were: as its UV layout and at
// the low-polygon resolution, as OBJ and as FBX, read back by other programs.
TEST_F(ModelReading, ACubeWithoutNormalsKeptInASceneIsExportedWithItsTwelveTrianglesInPlace) {
    script.target = 12;
    script.preserveAnswer = true;  // the corners stay where the file puts them
    const std::string model = Written("cube.obj", kCubeWithoutNormals);
    ASSERT_TRUE(ReadObj(PMS, model.c_str(), false, nullptr, false));
    ASSERT_GT(PMS.Faces.NValues, 12) << "triangles are subdivided at import";
    ASSERT_TRUE(SaveMesh(PMS, Path("cube.hrb").c_str()));
    PMS.Clear(false);
    ASSERT_TRUE(LoadMesh(PMS, Path("cube.hrb").c_str())) << LogSince();

    bc.reset_class(&bc);
    bc.ExportColor = bc.ExportSpecular = bc.ExportNormalmap = bc.ExportDispl = false;
    bc.ApplyMeasurementScale = bc.CoarseMesh = false;
    const std::vector<cVec3> corners = ObjPositions(model);
    std::vector<cVec3> layout;
    struct Case {
        const char* file;
        int mode;
    } cases[] = {{"layout.obj", 1}, {"low.obj", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        bc.ExportResolution = 0;
        PMS.InExchangeImport = PMS.SkipExport = c.mode == 0;  // no dialog
        ASSERT_EQ(PerformUnifiedExport(&PMS, Path(c.file).c_str(), c.mode), 0);
        PMS.InExchangeImport = PMS.SkipExport = false;
        EXPECT_EQ(ObjFaces(Path(c.file)), 12);
        const std::vector<cVec3> written = ObjPositions(Path(c.file));
        ASSERT_EQ(written.size(), corners.size());
        // The export places each corner on the painted surface, a little inside the cube's edge.
        for (size_t i = 0; i < corners.size(); ++i) EXPECT_LT(cVec3::Distance(written[i], corners[i]), 0.15f) << i;
        if (c.mode == 1) layout = written;
        if (maptest::HaveTool("assimp")) {
            EXPECT_EQ(AssimpFaces(Path(c.file)), 12);
        }
    }

    // Blender takes the FBX's +Y-up centimetres into its +Z-up metres: (x, -z, y) x 0.01 of the
    // positions our OBJ holds.
    ASSERT_EQ(PerformUnifiedExport(&PMS, Path("layout.fbx").c_str(), 1), 0);
    if (!maptest::HaveTool("blender")) GTEST_SKIP() << "blender is not installed";
    const std::string run = "HOME='" + folder + "' XDG_CONFIG_HOME='" + folder + "/config' XDG_CACHE_HOME='" + folder + "/cache' ";
    std::ofstream(Path("read.py")) << "import bpy\nbpy.ops.wm.read_factory_settings(use_empty=True)\n"
                                      "bpy.ops.import_scene.fbx(filepath='" << Path("layout.fbx") << "')\n"
                                      "for o in bpy.data.objects:\n"
                                      "    if o.type == 'MESH':\n"
                                      "        print('Faces', len(o.data.polygons))\n"
                                      "        for v in o.data.vertices:\n"
                                      "            p = o.matrix_world @ v.co\n"
                                      "            print('P %.5f %.5f %.5f' % (p.x, p.y, p.z))\n";
    const std::string out = maptest::Run(run + "blender -b --factory-startup -noaudio --python '" + Path("read.py") + "'");
    std::istringstream lines(out);
    int faces = 0, found = 0;
    for (std::string line; std::getline(lines, line);) {
        float x, y, z;
        if (std::sscanf(line.c_str(), "Faces %d", &faces) == 1) continue;
        if (std::sscanf(line.c_str(), "P %f %f %f", &x, &y, &z) != 3) continue;
        const cVec3 p(x, y, z);
        const bool known = std::any_of(layout.begin(), layout.end(), [&](const cVec3& c) {
            return cVec3::Distance(p, cVec3(c.x, -c.z, c.y) * 0.01f) < 1e-4f;
        });
        EXPECT_TRUE(known) << line;
        ++found;
    }
    EXPECT_EQ(faces, 12) << out;
    EXPECT_GE(found, 8) << out;
}

} // namespace
