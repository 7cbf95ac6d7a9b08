// The questions a model import asks, answered through their real modal box: the subdivision
// levels offered, the default texture size of each UV set, what OK and Cancel do to the mesh
// and the options, the answers handed back, the patch and Ptex forms and the members each
// form shows.
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/RgbaImages.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/AskAboutUV.h"
#include "ui/files/ImportQuestionClasses.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;
using Ids = std::vector<std::string>;

// Lists the ids an object shows in its present state. The list changes with the object's members,
// so take it after they are set.
std::vector<std::string> Shown(BaseClass& object) {
    std::vector<std::string> ids;
    const int n = object.GetAmountOfElements();
    for (int i = 0; i < n; ++i) ids.emplace_back(object.GetElementID(i));
    return ids;
}

// Reads the texts from the program-wide enumerator, which stays filled after the box has closed.
// The name must already be registered, because the result of Get is used directly.
std::vector<std::string> Offered(const char* enumerator) {
    std::vector<std::string> texts;
    Enumerator* e = ENUM.Get(enumerator);
    for (int i = 0; i < e->GetAmount(); ++i) texts.emplace_back(e->GetStr(i));
    return texts;
}

// The corner entries of a face in a corner table, in order.
std::vector<unsigned> Corners(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, unsigned face) {
    std::vector<unsigned> corners;
    hash_context ctx;
    // The scan context holds the place in the table; next gives null once the entries stored for
    // this face are used up.
    table.start_scan(face, ctx);
    while (const unsigned* c = table.next(ctx)) corners.push_back(*c);
    return corners;
}

// What one question handed back.
struct Asked {
    // The starting values are what a question finds in its arguments. A refused import must leave
    // them alone, and UVSmooth starts at -1 so that an answered 0 can be told apart.
    int Result = 0;
    float Resolution = 0;
    bool AutoSmooth = false;
    float Angle = 30;
    bool Preserve = true;
    int Polygons = 0;
    int UVSmooth = -1;
};

// Runs the questions against a small mesh of its own, with the box answered by a script. A test
// sets the script with Answer and then calls Ask, which hands back the result and the arguments as
// the question left them.
class ImportQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp at once, but TearDown still runs, so TearDown has to cope
        // with a fixture that was not set up.
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        // Materials here name real image files: the codecs are needed both to write them in
        // AddMaterial and to load them in the question.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        const std::string folder = MakeTempFolder("askuv");
        ASSERT_FALSE(folder.empty());
        m_Folder = folder;
        ResetState();
        // Two quads side by side with six vertices; face 0 has the corners 0, 1, 4, 3 and face 1
        // the corners 1, 2, 5, 4.
        meshtest::BuildGrid(Mesh, 2, 1, 0);
    }
    void TearDown() override {
        A::Stop();
        ResetState();
        // The name is still empty when SetUp skipped or failed to make the folder, and then there
        // is nothing to remove.
        if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder);
    }
    // The program-wide state the questions read and write, as at start-up.
    static void ResetState() {
        // Texture sizes are kept as indices: index n stands for 512 << n, so 2 is 2048.
        AppOptions::TexSizeX = AppOptions::TexSizeY = 2;
        AppOptions::MillionsOfPolygons = 4;
        // The angles are static and outlive a question, so without this reset one test would hand
        // its angle to the next.
        AskAboutUV_class::AUTO_SMOOTH_LIMIT_ANGLE = AskAboutUV_Ptex::AUTO_SMOOTH_LIMIT_ANGLE = 30;
        comms::cMeshIO::m_SwapYZ = false;
        AskAboutUVStyle = 0;
        PMS.KeepTransform = PMS.InExchangeImport = PMS.SkipImport = false;
    }

    // A UV set named `name` listing the given material indices.
    RTUVSet& AddUVSet(const char* name, std::initializer_list<int> materials = {}) {
        auto* set = new RTUVSet;
        set->Name.Assign(name);
        for (int m : materials) {
            auto* entry = new OneMtlInUVSet;
            entry->MtlIndex = m;
            set->MtlsList.Add(entry);
        }
        Mesh.UVSets.Add(set);
        // The set is returned so that a test can change it further after it has joined the mesh.
        return *set;
    }
    // A material whose colour texture is a w x h image written here (none for w = 0).
    int AddMaterial(int w, int h) {
        auto* material = new OneMaterial;
        // The number of materials so far makes the file name unique within the test's folder.
        const std::string file = m_Folder + "/tex" + std::to_string(Mesh.Materials.NValues) + ".tga";
        // With w = 0 no file is written but the name is still assigned below, which gives a
        // material whose texture cannot be loaded.
        if (w > 0) {
            comms::cImage image;
            if (!CreateRgbaImage(image, w, h)) {
                ADD_FAILURE() << "no image of " << w << " x " << h;
                return -1;
            }
            // Four bytes a pixel, all the same: the tests look at the size of the image, not at
            // its colours.
            std::fill_n(image.GetPixels(0), size_t(w) * size_t(h) * 4, 0x80);
            EXPECT_TRUE(SaveRgbaImage(image, file.c_str()));
        }
        material->TexName.Assign(file.c_str());
        return Mesh.AddMaterial(material);
    }

    // Calls the vertex or the Ptex question with the same set of arguments. The first one works
    // both ways: it brings in the UV mapping type and takes out the mesh resolution. Without a
    // mesh given, the fixture's own is used, not the scene's PMS.
    Asked Ask(float mapping, int polygons, PolyMesh* mesh = nullptr, bool ptex = false) {
        Asked a;
        a.Resolution = mapping;
        a.Polygons = polygons;
        // Both functions have the same signature, so one call below serves either form.
        auto ask = ptex ? AskAboutUV_PTEX : AskAboutUV;
        a.Result = ask(a.Resolution, a.AutoSmooth, a.Angle, a.Preserve, a.Polygons, a.UVSmooth,
                       mesh != nullptr ? mesh : &Mesh);
        return a;
    }
    // Answers the next box with Enter (OK) or Escape (Cancel) after the edit.
    template <class Questions>
    static void Answer(unsigned key, std::function<void(Questions&)> edit = {}) {
        // The edit is copied into the script because Answer returns before the box opens. Locals
        // that the edit itself captures by reference must live until Ask has returned.
        A::Script({{key, [edit](BaseClass* object) {
                        auto* q = dynamic_cast<Questions*>(object);
                        // A box of another class fails here, and the edit is not run on it.
                        ASSERT_NE(q, nullptr);
                        // Without an edit the function is empty, and calling an empty
                        // std::function would throw.
                        if (edit) edit(*q);
                    }}});
    }

    PolyMesh Mesh;
    std::string m_Folder;
};

TEST_F(ImportQuestion, OffersThePolygonCountsOfEachSubdivisionStepAndDefaultsBelowSixtyThousand) {
    struct Case {
        int Polygons;
        std::vector<std::string> Counts;
        unsigned Default;
    };
    // A step multiplies the count by 4, and steps are offered while the count stays below a
    // million; the first is offered even above that. 3000 gives 12000, 48000, 192000 and 768000,
    // while 3072000 is too many. The default is the last count below 60000, here 48000 at index 2,
    // or index 0 if there is none.
    const Case cases[] = {
        {100000, {"100000", "400000"}, 0},
        {1000, {"1000", "4000", "16000", "64000", "256000"}, 2},
        {3000, {"3000", "12000", "48000", "192000", "768000"}, 2},
        {59999, {"59999", "239996", "959984"}, 0},
        {60000, {"60000", "240000", "960000"}, 0},
        {999999, {"999999"}, 0},
        {2000000, {"2000000"}, 0},
        {1, {"1", "4", "16", "64", "256", "1024", "4096", "16384", "65536", "262144"}, 7},
    };
    for (const Case& c : cases) {
        // 99 is not a valid step, so it shows up if the box was never reached.
        unsigned shown = 99;
        Answer<AskAboutUV_class>(A::kEnter, [&](AskAboutUV_class& q) { shown = q.CARCASS_RES; });
        const Asked a = Ask(0, c.Polygons);
        EXPECT_EQ(Offered("POLS_ENUM"), c.Counts) << c.Polygons;
        EXPECT_EQ(shown, c.Default) << c.Polygons;
        // Shifting by twice the step multiplies by 4 for each step: 1000 << 4 is 16000.
        EXPECT_EQ(a.Polygons, c.Polygons << (2 * c.Default)) << c.Polygons;
    }
}

TEST_F(ImportQuestion, TheChosenStepMultipliesThePolygonCount) {
    // Step 4 is four times 4: 3000 * 256 = 768000. The Ptex form below uses the same rule, with
    // step 1 giving 12000.
    Answer<AskAboutUV_class>(A::kEnter, [](AskAboutUV_class& q) { q.CARCASS_RES = 4; });
    EXPECT_EQ(Ask(0, 3000).Polygons, 768000);
    Answer<AskAboutUV_Ptex>(A::kEnter, [](AskAboutUV_Ptex& q) { q.CARCASS_RES = 1; });
    EXPECT_EQ(Ask(0, 3000, nullptr, true).Polygons, 12000);
}

TEST_F(ImportQuestion, AnEmptyModelIsRefusedWithAWarningAndNothingChanges) {
    AddUVSet("Skin");
    for (bool ptex : {false, true}) {
        // Enter closes the warning, which is the one box expected here.
        A::Script({{A::kEnter}});
        const Asked a = Ask(2, 0, nullptr, ptex);
        EXPECT_EQ(a.Result, -1);
        ASSERT_EQ(A::Texts().size(), 1u);
        EXPECT_NE(A::Texts()[0].find(TextManager::GetText("The_model_is_empty")), std::string::npos);
        // The warning carries no question object, unlike the import form.
        EXPECT_EQ(A::Objects()[0], nullptr);
        // The mapping passed in is still there, so the refusal came before the resolution was
        // written to the argument.
        EXPECT_EQ(a.Resolution, 2.0f);
        EXPECT_EQ(a.Angle, 30.0f);
        EXPECT_TRUE(a.Preserve);
        EXPECT_EQ(Mesh.RenderTargets.NValues, 0);
        EXPECT_EQ(AppOptions::TexSizeX, 2);
        // Texts and objects pile up from box to box; they are emptied so that the second form is
        // counted by itself.
        A::Texts().clear();
        A::Objects().clear();
    }
}

TEST_F(ImportQuestion, EachUVSetDefaultsToTheOptionsSizeWithinTheTextureMemory) {
    struct Case {
        int Option;
        int UVSets;
        unsigned Default;
    };
    // 4096 x 4096 x 2 sets x 8 bytes is the renderer's whole texture memory: not below it.
    // An index outside the sizes, as a damaged options file may hold, is brought into them.
    const Case cases[] = {{3, 2, 2}, {3, 1, 3}, {2, 2, 2}, {4, 1, 3}, {1, 5, 1}, {0, 3, 0}, {-7, 1, 0}, {99, 1, 3}};
    for (const Case& c : cases) {
        // Takes away the sets of the previous case, since the number of sets decides the default.
        Mesh.UVSets.reset_class(static_cast<BaseClass*>(&Mesh.UVSets));
        for (int k = 0; k < c.UVSets; ++k) AddUVSet(("Set" + std::to_string(k)).c_str());
        AppOptions::TexSizeX = AppOptions::TexSizeY = c.Option;
        std::vector<unsigned> sizes;
        // The sizes are gathered while the box is open; Cancel then keeps the case from making
        // textures.
        Answer<AskAboutUV_class>(A::kEscape, [&](AskAboutUV_class& q) {
            for (int k = 0; k < q.UVSets.NValues; ++k) {
                sizes.push_back(q.UVSets[k]->TEXTURE_SIZE_X);
                sizes.push_back(q.UVSets[k]->TEXTURE_SIZE_Y);
                EXPECT_STREQ(q.UVSets[k]->UVSetName.GetText(), Mesh.UVSets[k]->Name.GetText());
            }
            // The full unwrap's size starts from the options, at most 4096.
            EXPECT_EQ(q.TEXTURE_SIZE_X, unsigned(std::clamp(c.Option, 0, 3)));
        });
        Ask(0, 100);
        // Two entries per set, X and Y, and all of them equal the one default.
        EXPECT_EQ(sizes, std::vector<unsigned>(size_t(2 * c.UVSets), c.Default)) << c.Option << " " << c.UVSets;
        // The index is brought into 0 to 3 and written back even after Cancel: -7 becomes 0 and 99
        // becomes 3.
        EXPECT_EQ(AppOptions::TexSizeX, std::clamp(c.Option, 0, 3));
    }
}

TEST_F(ImportQuestion, AUVSetWithATexturedMaterialDefaultsToTheTexturesSize) {
    const int wide = AddMaterial(3000, 600);
    const int missing = AddMaterial(0, 0);
    const int small = AddMaterial(100, 700);
    AddUVSet("Wide", {wide});
    // One material without a file and two indices that no material has, so nothing loads for this
    // set.
    AddUVSet("Missing", {missing, 57, -3});
    // Three textures, of which the middle one fails: the last one that loads decides, here 100 x
    // 700.
    AddUVSet("LastLoaded", {wide, missing, small});
    // 9000 is above 8192, the largest size on offer.
    AddUVSet("Huge", {AddMaterial(9000, 512)});
    std::vector<unsigned> sizes;
    Answer<AskAboutUV_class>(A::kEnter, [&](AskAboutUV_class& q) {
        for (int k = 0; k < q.UVSets.NValues; ++k) {
            sizes.push_back(q.UVSets[k]->TEXTURE_SIZE_X);
            sizes.push_back(q.UVSets[k]->TEXTURE_SIZE_Y);
        }
    });
    Ask(0, 100);
    // A texture that does not load, or a material index outside the list, leaves the default;
    // a texture wider than the largest size offered takes the largest.
    EXPECT_EQ(sizes, (std::vector<unsigned>{3, 1, 2, 2, 0, 1, 4, 0}));
    // One texture for each of the four sets, in the order of the sets.
    ASSERT_EQ(Mesh.RenderTargets.NValues, 4);
    EXPECT_EQ(Mesh.RenderTargets[0]->rtSizeX, 4096);
    EXPECT_EQ(Mesh.RenderTargets[0]->rtSizeY, 1024);
    EXPECT_EQ(Mesh.RenderTargets[3]->rtSizeX, 8192);
}

TEST_F(ImportQuestion, OkNamesTheUVSetsAndMakesOneTextureEachAtItsChosenSize) {
    // The set starts with a size of its own, which OK has to overwrite.
    AddUVSet("Skin").uvTexSizeX = 1;
    AddUVSet("Eyes");
    Answer<AskAboutUV_class>(A::kEnter, [](AskAboutUV_class& q) {
        q.UVSets[0]->UVSetName.Assign("Body");
        q.UVSets[0]->TEXTURE_SIZE_X = 3;
        q.UVSets[0]->TEXTURE_SIZE_Y = 0;
        // Only X is changed for the second set; its Y keeps the default index 2, which is 2048.
        q.UVSets[1]->TEXTURE_SIZE_X = 1;
        q.MESH_RESOLUTION = 2.5f;
        q.UvSmoothType = 3;
        q.PRESERVE_POSITIONS = true;
    });
    const Asked a = Ask(1, 100);
    // The low part is the mapping type plus one, here 1 + 1 = 2; the 8 is added when the object is
    // to be smoothed.
    EXPECT_EQ(a.Result, 2 | 8);
    EXPECT_EQ(a.Resolution, 2.5f);
    EXPECT_EQ(a.UVSmooth, 3);
    EXPECT_TRUE(a.Preserve);
    EXPECT_FALSE(a.AutoSmooth);
    EXPECT_STREQ(Mesh.UVSets[0]->Name.GetText(), "Body");
    ASSERT_EQ(Mesh.RenderTargets.NValues, 2);
    const MRenderTarget& body = *Mesh.RenderTargets[0];
    EXPECT_STREQ(body.Name.GetText(), "Body");
    // Index 3 is 512 << 3 = 4096, and index 0 is 512.
    EXPECT_EQ(body.rtSizeX, 4096);
    EXPECT_EQ(body.rtSizeY, 512);
    EXPECT_EQ(body.ColorTexture, -1);
    EXPECT_EQ(body.NormalTexture, -1);
    EXPECT_EQ(body.Store, nullptr);
    EXPECT_FALSE(body.UseExternalTexture);
    EXPECT_EQ(Mesh.UVSets[0]->uvTexSizeX, 4096);
    EXPECT_EQ(Mesh.UVSets[0]->uvTexSizeY, 512);
    EXPECT_STREQ(Mesh.RenderTargets[1]->Name.GetText(), "Eyes");
    EXPECT_EQ(Mesh.RenderTargets[1]->rtSizeX, 1024);
    EXPECT_EQ(Mesh.RenderTargets[1]->rtSizeY, 2048);
    // The options remember the largest sizes chosen and the resolution.
    EXPECT_EQ(AppOptions::TexSizeX, 3);
    // Each axis takes its own largest: X is the larger of 3 and 1, Y the larger of 0 and 2, so the
    // pair need not belong to one set.
    EXPECT_EQ(AppOptions::TexSizeY, 2);
    EXPECT_EQ(AppOptions::MillionsOfPolygons, 2.5f);
}

TEST_F(ImportQuestion, AFullUnwrapGivesEveryUVSetTheUnwrapSize) {
    AddUVSet("Skin");
    AddUVSet("Eyes");
    Answer<AskAboutUV_class>(A::kEnter, [](AskAboutUV_class& q) {
        // The mapping arrives as a float and is cut to a whole number: 2.7 gives type 2.
        EXPECT_EQ(q.UV_MAPPING_TYPE, 2u);
        q.TEXTURE_SIZE_X = 3;
        q.TEXTURE_SIZE_Y = 1;
        q.SMOOTH_OBJECT = false;
    });
    const Asked a = Ask(2.7f, 100);
    // Type 2 plus one is 3, and smoothing is off, so the 8 is missing.
    EXPECT_EQ(a.Result, 3);
    ASSERT_EQ(Mesh.RenderTargets.NValues, 2);
    // The sizes chosen for the sets one by one do not count in a full unwrap; both get the 4096 x
    // 1024 of the form.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Mesh.RenderTargets[k]->rtSizeX, 4096);
        EXPECT_EQ(Mesh.RenderTargets[k]->rtSizeY, 1024);
    }
    EXPECT_EQ(Mesh.TexWidth, 4096);
    EXPECT_EQ(Mesh.TexHeight, 1024);
    EXPECT_EQ(AppOptions::TexSizeX, 3);
    EXPECT_EQ(AppOptions::TexSizeY, 1);
}

TEST_F(ImportQuestion, CancelStillWeldsTurnsTheAxesAndSetsTheUnwrapSize) {
    AddUVSet("Skin");
    // Two coincident vertices: the second quad's first corner sits on a vertex of its own.
    Mesh.AddVertexPos(comms::cVec3(1, 0, 0));
    // This UV vertex now points to the new position, which coincides with that of vertex 1, so
    // there is something to weld.
    Mesh.UVVerts[4].PosIndex = int(Mesh.Verts.NValues) - 1;
    Answer<AskAboutUV_class>(A::kEscape, [](AskAboutUV_class& q) {
        q.WeldVertices = true;
        // The axis switch is a static of the mesh reader and not a member of the form; ResetState
        // puts it back.
        comms::cMeshIO::m_SwapYZ = true;
        q.TEXTURE_SIZE_X = 1;
        q.TEXTURE_SIZE_Y = 3;
        q.MESH_RESOLUTION = 7;
        q.IgnoreSmoothingGroups = true;
    });
    const Asked a = Ask(2, 100);
    EXPECT_EQ(a.Result, -1);
    // After welding both UV vertices share one position again.
    EXPECT_EQ(Mesh.UVVerts[4].PosIndex, Mesh.UVVerts[1].PosIndex);
    // (x, y, z) becomes (y, z, x): the vertex at (2, 1, 0) is now at (1, 0, 2).
    EXPECT_EQ(Mesh.Verts[5].x, 1.0f);
    EXPECT_EQ(Mesh.Verts[5].y, 0.0f);
    EXPECT_EQ(Mesh.Verts[5].z, 2.0f);
    EXPECT_EQ(Mesh.RenderTargets.NValues, 0);
    // Mapping 2 was passed in, so the unwrap size reaches the mesh in spite of Cancel: index 1 is
    // 1024 and index 3 is 4096.
    EXPECT_EQ(Mesh.TexWidth, 1024);
    EXPECT_EQ(Mesh.TexHeight, 4096);
    EXPECT_EQ(AppOptions::TexSizeX, 1);
    EXPECT_EQ(AppOptions::TexSizeY, 3);
    // The resolution typed before Cancel is handed back to the caller, as 7 below, but the options
    // do not remember it.
    EXPECT_EQ(AppOptions::MillionsOfPolygons, 4.0f);
    EXPECT_EQ(a.Resolution, 7.0f);
    EXPECT_TRUE(a.AutoSmooth);
    // Ignoring the smoothing groups is answered as automatic smoothing with the widest limit
    // angle, 180 degrees.
    EXPECT_EQ(a.Angle, 180.0f);
}

TEST_F(ImportQuestion, CancelWithoutChangesLeavesMeshAndOptions) {
    AddUVSet("Skin");
    const comms::cVec3 before(Mesh.Verts[5].x, Mesh.Verts[5].y, Mesh.Verts[5].z);
    // Turning the normals, unlike welding and turning the axes, waits for OK.
    Answer<AskAboutUV_class>(A::kEscape, [](AskAboutUV_class& q) { q.InvertNormals = true; });
    EXPECT_EQ(Ask(0, 100).Result, -1);
    // The corners keep their first order, with the first one repeated at the end.
    EXPECT_EQ(Corners(Mesh.FaceVerts, 0), (std::vector<unsigned>{0, 1, 4, 3, 0}));
    EXPECT_STREQ(Mesh.UVSets[0]->Name.GetText(), "Skin");
    EXPECT_EQ(Mesh.RenderTargets.NValues, 0);
    EXPECT_EQ(Mesh.Verts[5].x, before.x);
    EXPECT_EQ(Mesh.Verts[5].z, before.z);
    // With mapping 0 the mesh gets no texture size on Cancel, in contrast to the full unwrap in
    // the test before.
    EXPECT_EQ(Mesh.TexWidth, 0);
    EXPECT_EQ(AppOptions::TexSizeX, 2);
}

TEST_F(ImportQuestion, InvertingNormalsReversesBothCornerTablesOfEveryFace) {
    // The vertex and the Ptex form must turn the faces in the same way, so both go through the
    // same checks.
    const std::function<void(PolyMesh*)> forms[] = {
        [this](PolyMesh* m) {
            Answer<AskAboutUV_class>(A::kEnter, [](AskAboutUV_class& q) { q.InvertNormals = true; });
            EXPECT_NE(Ask(0, 2, m).Result, -1);
        },
        [this](PolyMesh* m) {
            Answer<AskAboutUV_Ptex>(A::kEnter, [](AskAboutUV_Ptex& q) { q.InvertNormals = true; });
            EXPECT_EQ(Ask(0, 2, m, true).Result, 8);
        },
    };
    for (const auto& ask : forms) {
        // A fresh mesh for each form: turning the same one twice would bring back the first order.
        PolyMesh m;
        meshtest::BuildGrid(m, 2, 1, 0);
        ask(&m);
        // The loop 0, 1, 4, 3, 0 read backwards is 0, 3, 4, 1, 0, so the face still starts at its
        // first corner and stays closed.
        EXPECT_EQ(Corners(m.FaceVerts, 0), (std::vector<unsigned>{0, 3, 4, 1, 0}));
        EXPECT_EQ(Corners(m.FaceVerts, 1), (std::vector<unsigned>{1, 4, 5, 2, 1}));
        // The base table has to follow, or the two would disagree about which way a face looks.
        EXPECT_EQ(Corners(m.BaseFaceVerts, 0), (std::vector<unsigned>{0, 3, 4, 1, 0}));
        EXPECT_EQ(Corners(m.BaseFaceVerts, 1), (std::vector<unsigned>{1, 4, 5, 2, 1}));
    }
}

TEST_F(ImportQuestion, TheSmoothingAnswersAndTheirLimitAngleCarryOver) {
    Answer<AskAboutUV_class>(A::kEnter, [](AskAboutUV_class& q) {
        // The limit angle below is static, so setting it through the object changes it for later
        // questions as well.
        q.AUTO_SMOOTH_GROUPS = true;
        q.AUTO_SMOOTH_LIMIT_ANGLE = 45;
    });
    Asked a = Ask(0, 100);
    EXPECT_TRUE(a.AutoSmooth);
    EXPECT_EQ(a.Angle, 45.0f);
    // The next import offers the angle chosen last; the Ptex form keeps an angle of its own.
    float offered = 0;
    Answer<AskAboutUV_class>(A::kEnter, [&](AskAboutUV_class& q) {
        offered = q.AUTO_SMOOTH_LIMIT_ANGLE;
        EXPECT_FALSE(q.AUTO_SMOOTH_GROUPS);
    });
    a = Ask(0, 100);
    EXPECT_EQ(offered, 45.0f);
    EXPECT_FALSE(a.AutoSmooth);
    // The angle is handed back even when automatic smoothing is off, so callers must look at
    // AutoSmooth too.
    EXPECT_EQ(a.Angle, 45.0f);
    Answer<AskAboutUV_Ptex>(A::kEnter, [](AskAboutUV_Ptex& q) { q.IgnoreSmoothingGroups = true; });
    a = Ask(0, 100, nullptr, true);
    EXPECT_TRUE(a.AutoSmooth);
    EXPECT_EQ(a.Angle, 180.0f);
    Answer<AskAboutUV_Ptex>(A::kEnter);
    // The 180 given for ignored smoothing groups was not stored: the Ptex form is back at its own
    // 30, untouched by the 45 of the vertex form.
    EXPECT_EQ(Ask(0, 100, nullptr, true).Angle, 30.0f);
}

TEST_F(ImportQuestion, AnExchangeRequestThatSkipsTheImportTakesTheDefaultsUnasked) {
    AddUVSet("Skin");
    // With both flags set the question is answered by its defaults and no box opens, so no script
    // is needed.
    PMS.InExchangeImport = PMS.SkipImport = true;
    const Asked a = Ask(1, 3000);
    EXPECT_TRUE(A::Texts().empty());
    EXPECT_EQ(a.Result, 2 | 8);
    // The default step for 3000 polygons is 2, and 3000 * 16 = 48000.
    EXPECT_EQ(a.Polygons, 48000);
    // The resolution comes from the options, which ResetState sets to 4; the 1 passed in was the
    // mapping.
    EXPECT_EQ(a.Resolution, 4.0f);
    ASSERT_EQ(Mesh.RenderTargets.NValues, 1);
    EXPECT_EQ(Mesh.RenderTargets[0]->rtSizeX, 2048);
    EXPECT_EQ(Ask(0, 3000, nullptr, true).Result, 8);
    EXPECT_TRUE(A::Texts().empty());
    // Only both flags together skip the question.
    PMS.SkipImport = false;
    // With one flag cleared the box opens again and needs an answer; Cancel gives the -1 below.
    A::Script({{A::kEscape}});
    EXPECT_EQ(Ask(0, 3000).Result, -1);
    EXPECT_EQ(A::Texts().size(), 1u);
}

TEST_F(ImportQuestion, TheBoxNamesItsFormAndTheRetopologyMergeAsksThePatchQuestions) {
    struct Case {
        int Style;
        bool Ptex;
        const char* Text;
        const char* Title;
        const char* Class;
    };
    // The style chooses between the two vertex forms only; the Ptex form is the same under style 0
    // and 1, as the last two rows show.
    const Case cases[] = {
        {0, false, "REMAIN_UV_MAPPING", "OBJ_READING", "AskAboutUV_class"},
        {1, false, "PATCH_IMPORTING_HEADER", "PATCH_IMPORTING", "AskAboutUVPatch_class"},
        {0, true, "PTEX_IMPORTING_HEADER", "OBJ_READING", "AskAboutUV_Ptex"},
        {1, true, "PTEX_IMPORTING_HEADER", "OBJ_READING", "AskAboutUV_Ptex"},
    };
    for (const Case& c : cases) {
        AskAboutUVStyle = c.Style;
        std::string shownClass;
        A::Script({{A::kEscape, [&](BaseClass* q) { shownClass = q->GetClassName(); }}});
        Ask(0, 100, nullptr, c.Ptex);
        // Checked first, because back on an empty list is undefined.
        ASSERT_FALSE(A::Texts().empty());
        // The expected words come from the text manager, so the check holds in whatever language
        // is loaded. The last text is the one of this case, as earlier ones stay in the list.
        EXPECT_NE(A::Texts().back().find(TextManager::GetText(c.Text)), std::string::npos) << c.Class;
        EXPECT_NE(A::Texts().back().find(TextManager::GetText(c.Title)), std::string::npos) << c.Class;
        EXPECT_EQ(shownClass, c.Class);
    }
}

TEST_F(ImportQuestion, ThePatchQuestionsGiveEveryUVSetTheirSizeWhateverTheMapping) {
    AskAboutUVStyle = 1;
    AddUVSet("Skin");
    Answer<AskAboutUVPatch_class>(A::kEnter, [](AskAboutUVPatch_class& q) {
        q.TEXTURE_SIZE_X = 0;
        q.TEXTURE_SIZE_Y = 1;
    });
    // Mapping 0 gives 1, and smoothing adds 8.
    EXPECT_EQ(Ask(0, 100).Result, 1 | 8);
    ASSERT_EQ(Mesh.RenderTargets.NValues, 1);
    // The sets take the size of the form although the mapping is not a full unwrap; in the other
    // vertex form they would keep sizes of their own.
    EXPECT_EQ(Mesh.RenderTargets[0]->rtSizeX, 512);
    EXPECT_EQ(Mesh.RenderTargets[0]->rtSizeY, 1024);
    EXPECT_EQ(Mesh.TexWidth, 512);
    EXPECT_EQ(Mesh.TexHeight, 1024);
}

TEST_F(ImportQuestion, ThePtexQuestionsMakeNoTexturesAndAnswerOnlySmoothing) {
    AddUVSet("Skin");
    // Starts from a size other than 0, so that the change made by the Ptex form can be seen below.
    AppOptions::TexSizeX = 4;
    Answer<AskAboutUV_Ptex>(A::kEnter, [](AskAboutUV_Ptex& q) {
        q.MESH_RESOLUTION = 1.5f;
        q.PRESERVE_POSITIONS = true;
    });
    const Asked a = Ask(2, 100, nullptr, true);
    EXPECT_EQ(a.Result, 8);
    // The form does not ask for UV smoothing and answers 0, replacing the -1 that Ask starts with.
    EXPECT_EQ(a.UVSmooth, 0);
    EXPECT_TRUE(a.Preserve);
    EXPECT_EQ(a.Resolution, 1.5f);
    EXPECT_EQ(Mesh.RenderTargets.NValues, 0);
    // The form has no texture size to remember, and OK leaves both indices at 0, where they were 4
    // and 2 before.
    EXPECT_EQ(AppOptions::TexSizeX, 0);
    EXPECT_EQ(AppOptions::TexSizeY, 0);
    EXPECT_EQ(AppOptions::MillionsOfPolygons, 1.5f);
    Answer<AskAboutUV_Ptex>(A::kEnter, [](AskAboutUV_Ptex& q) { q.SMOOTH_OBJECT = false; });
    // Smoothing is the one part of the Ptex result, so without it the result is 0; this still
    // differs from the -1 of Cancel.
    EXPECT_EQ(Ask(0, 100, nullptr, true).Result, 0);
    Answer<AskAboutUV_Ptex>(A::kEscape, [](AskAboutUV_Ptex& q) { q.MESH_RESOLUTION = 3; });
    EXPECT_EQ(Ask(0, 100, nullptr, true).Result, -1);
    // The 3 typed before Cancel is not remembered; the value of the last OK stays.
    EXPECT_EQ(AppOptions::MillionsOfPolygons, 1.5f);
}

TEST_F(ImportQuestion, EachFormShowsItsMembersInOrderAsItsStateAsks) {
    // The forms are examined without a box: their list of members depends on their own state and
    // on PMS.KeepTransform.
    AskAboutUV_class uv;
    EXPECT_EQ(Shown(uv), (Ids{"OBJ_READING_HEADER", "MESH_RESOLUTION", "CARCASS_RES", "SMOOTH_OBJECT",
                              "UV_MAPPING_TYPE", "InvertNormals", "WeldVertices", "SwapYZ", "DontCentrify",
                              "UvSmoothType", "PRESERVE_POSITIONS", "IgnoreSmoothingGroups", "AUTO_SMOOTH_GROUPS",
                              "D", "UVSets"}));
    // A full unwrap swaps the list of sets for one pair of sizes, switching smoothing off hides
    // the questions that belong to it, and keeping the transform adds the one about snapping.
    uv.UV_MAPPING_TYPE = 2;
    uv.SMOOTH_OBJECT = false;
    PMS.KeepTransform = true;
    EXPECT_EQ(Shown(uv), (Ids{"OBJ_READING_HEADER", "MESH_RESOLUTION", "CARCASS_RES", "SMOOTH_OBJECT",
                              "UV_MAPPING_TYPE", "InvertNormals", "WeldVertices", "SwapYZ", "DontSnapSubdVertices",
                              "DontCentrify", "D", "TEXTURE_SIZE_X", "TEXTURE_SIZE_Y"}));
    uv.UV_MAPPING_TYPE = 1;
    // Automatic smoothing brings in the limit angle, which needs both switches on.
    uv.SMOOTH_OBJECT = uv.AUTO_SMOOTH_GROUPS = true;
    PMS.KeepTransform = false;
    EXPECT_EQ(Shown(uv), (Ids{"OBJ_READING_HEADER", "MESH_RESOLUTION", "CARCASS_RES", "SMOOTH_OBJECT",
                              "UV_MAPPING_TYPE", "InvertNormals", "WeldVertices", "SwapYZ", "DontCentrify",
                              "UvSmoothType", "PRESERVE_POSITIONS", "IgnoreSmoothingGroups", "AUTO_SMOOTH_GROUPS",
                              "AUTO_SMOOTH_LIMIT_ANGLE", "D", "UVSets"}));

    // The patch form shows the pair of sizes without a full unwrap and leaves out the questions
    // about axes, centring and normals.
    AskAboutUVPatch_class patch;
    patch.AUTO_SMOOTH_GROUPS = true;
    EXPECT_EQ(Shown(patch), (Ids{"D", "MESH_RESOLUTION", "CARCASS_RES", "SMOOTH_OBJECT", "WeldVertices",
                                 "UV_MAPPING_TYPE", "UvSmoothType", "PRESERVE_POSITIONS", "AUTO_SMOOTH_GROUPS",
                                 "AUTO_SMOOTH_LIMIT_ANGLE", "D", "TEXTURE_SIZE_X", "TEXTURE_SIZE_Y"}));

    AskAboutUV_Ptex ptex;
    EXPECT_EQ(Shown(ptex), (Ids{"OBJ_READING_HEADER", "MESH_RESOLUTION", "CARCASS_RES", "PtexTextureSizeForExport",
                                "SMOOTH_OBJECT", "WeldVertices", "PRESERVE_POSITIONS", "SwapYZ",
                                "IgnoreSmoothingGroups", "InvertNormals", "AUTO_SMOOTH_GROUPS"}));
    // Without smoothing the question about positions goes away. The one about automatic groups
    // stays, but its limit angle is hidden even though the switch is on.
    ptex.SMOOTH_OBJECT = false;
    ptex.AUTO_SMOOTH_GROUPS = ptex.TargetPatchFlag = ptex.IntoSceneMesh = true;
    EXPECT_EQ(Shown(ptex), (Ids{"OBJ_READING_HEADER", "MESH_RESOLUTION", "CARCASS_RES", "PtexTextureSizeForExport",
                                "SMOOTH_OBJECT", "WeldVertices", "DontSnapSubdVertices", "DontCentrify", "SwapYZ",
                                "IgnoreSmoothingGroups", "InvertNormals", "AUTO_SMOOTH_GROUPS"}));
    EXPECT_EQ(Offered("PTTSIZE").size(), 6u);
}

TEST_F(ImportQuestion, TheMasksOfTheFormsFollowMappingSmoothingAndTarget) {
    struct Case {
        unsigned mapping;
        bool smooth, autoGroups, keepTransform;
        unsigned uv, patch;
    };
    // The masks are sums of bits. Mapping 2 sets 64 and the others set 4; smoothing adds 2, and
    // automatic groups add 8 but only together with smoothing, as row 4 shows; keeping the
    // transform adds 2048. The first patch mask is 64 + 32 + 8 + 2 + 1 = 107, and the vertex form
    // has 4096 more in each row.
    const Case cases[] = {
        {2, true, true, false, 4203, 107},  {2, true, false, false, 4195, 99}, {0, true, true, false, 4143, 47},
        {1, false, true, false, 4133, 37},  {0, false, false, true, 6181, 2085},
    };
    for (const Case& c : cases) {
        AskAboutUV_class uv;
        AskAboutUVPatch_class patch;
        // The patch form derives from the vertex form; the cast gives both pointers one type,
        // which the braced list requires.
        for (AskAboutUV_class* q : {&uv, static_cast<AskAboutUV_class*>(&patch)}) {
            q->UV_MAPPING_TYPE = c.mapping;
            q->SMOOTH_OBJECT = c.smooth;
            q->AUTO_SMOOTH_GROUPS = c.autoGroups;
        }
        PMS.KeepTransform = c.keepTransform;
        EXPECT_EQ(uv.GetClassMask(), c.uv) << c.mapping << c.smooth << c.autoGroups;
        EXPECT_EQ(patch.GetClassMask(), c.patch) << c.mapping << c.smooth << c.autoGroups;
    }
    PMS.KeepTransform = false;
}

TEST_F(ImportQuestion, ThePtexAndTheVertexFormsKeepSeparateLimitAngles) {
    // The angles are static, so the values found are kept and put back at the end.
    const float uvAngle = AskAboutUV_class::AUTO_SMOOTH_LIMIT_ANGLE, ptexAngle = AskAboutUV_Ptex::AUTO_SMOOTH_LIMIT_ANGLE;
    AskAboutUV_Ptex::AUTO_SMOOTH_LIMIT_ANGLE = 123;
    // Both classes have a static of the same name; writing one must not show in the other, in
    // either direction.
    EXPECT_EQ(AskAboutUV_class::AUTO_SMOOTH_LIMIT_ANGLE, uvAngle);
    AskAboutUV_class::AUTO_SMOOTH_LIMIT_ANGLE = 45;
    EXPECT_EQ(AskAboutUV_Ptex::AUTO_SMOOTH_LIMIT_ANGLE, 123);
    AskAboutUV_class::AUTO_SMOOTH_LIMIT_ANGLE = uvAngle;
    AskAboutUV_Ptex::AUTO_SMOOTH_LIMIT_ANGLE = ptexAngle;
}

TEST_F(ImportQuestion, ThePtexFormLearnsFromTheMeshWhetherToOfferSnappingAndCentring) {
    struct Case {
        PolyMesh* Target;
        bool Snap;
        bool Centring;
    };
    PolyMesh other;
    // Centring is offered when the target is the scene mesh itself, and snapping when the target's
    // UVDialogOption is set. The two do not depend on each other.
    const Case cases[] = {{&PMS, false, true}, {&other, false, false}, {&other, true, false}};
    for (const Case& c : cases) {
        c.Target->UVDialogOption = c.Snap;
        Ids ids;
        // The list is taken while the box is open, after the question has told the form about its
        // target.
        Answer<AskAboutUV_Ptex>(A::kEscape, [&](AskAboutUV_Ptex& q) { ids = Shown(q); });
        Ask(0, 100, c.Target, true);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "DontSnapSubdVertices"), c.Snap ? 1 : 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "DontCentrify"), c.Centring ? 1 : 0);
        // The scene mesh outlives the test and the other mesh serves two cases, so the flag is
        // cleared again.
        c.Target->UVDialogOption = false;
    }
}

TEST_F(ImportQuestion, TheEnumeratorsOfTheQuestionsAreFilled) {
    // A question has to be asked first, because asking is what fills the enumerators; Cancel is
    // enough.
    Answer<AskAboutUV_class>(A::kEscape);
    Ask(0, 100);
    EXPECT_EQ(Offered("UV_MAPPING_ENUM"), (Ids{"REMAIN_UV", "REMAIN_CLUSTERS", "FULL_UNWRAP"}));
    // The order matters: the texture size indices used throughout count along this list, with 512
    // at 0 and 8192 at 4.
    EXPECT_EQ(Offered("TEXTURE_SIZE_ENUM"), (Ids{"512", "1024", "2048", "4096", "8192"}));
    EXPECT_EQ(Offered("UV_SMOOTHING"),
              (Ids{"NO_UV_SMOOTHING", "KEEP_UV_CLUSTERS_EDGES", "FULL_UV_SMOOTHING", "KEEP_UV_CORNERS"}));
    EXPECT_EQ(Offered("SMOOTH_METHOD_ENUM"), (Ids{"SUBDIVISION", "ADAPTIVE_SUBDIV"}));
}

} // namespace
