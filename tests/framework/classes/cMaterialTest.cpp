/*
 * Checks the material kinds from the outside: the members they register, their defaults, the
 * textures they hold and the colours and matrices they compute. A test sets file names on the maps
 * and calls Create or ReCreate; FakeServices stands in for loading, samplers and the clock, and
 * its records show what was requested and what is still alive. It is declared ahead of the
 * materials, so it outlives them and can see their textures released. Import buttons go through
 * the global cClassHooks::Import, which a test has to set and clear itself.
 */
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cClassList.h"
#include "framework/classes/cMaterialImport.h"
#include "framework/classes/cMaterialKinds.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace comms;
using testing_classes::FakeServices;

namespace {

// The position in the result is the element index that GetElementCMS, GetElementClass and
// GetElementPtr take in the tests below.
std::vector<std::string> MemberNames(cClass& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.GetAmountOfElements(); ++i) names.push_back(object.GetElementID(i));
    return names;
}

// A map without a file shows up as an empty string instead of being skipped, so the result has one
// entry for each map.
std::vector<std::string> Files(cMaterial& material) {
    cList<cStr> list;
    material.ListTextureFiles(&list);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].ToCharPtr());
    return names;
}

// The tolerance absorbs rounding from the modulator products and the sine easing. The checks don't
// stop at the first mismatch, so one run reports all the wrong components.
void ExpectColor(const cColor& c, float r, float g, float b, float a, const char* what) {
    EXPECT_NEAR(c.r, r, 1e-4f) << what;
    EXPECT_NEAR(c.g, g, 1e-4f) << what;
    EXPECT_NEAR(c.b, b, 1e-4f) << what;
    EXPECT_NEAR(c.a, a, 1e-4f) << what;
}

// Order matters as much as the names: later tests address Bump members 3, 4 and 7 and Decal member
// 8 by number, so a member inserted ahead of them shifts those indexes. Entries starting with "&"
// are buttons bound to a method.
TEST(Material, KindsRegisterTheirMembersInOrder) {
    cMaterial_Bump bump;
    EXPECT_EQ(MemberNames(bump),
              (std::vector<std::string>{"MaterialName", "", "&cMaterial_Bump::ReCreate", "DiffuseMapModulator",
                                        "DiffuseMap", "&cMaterial_Bump::ImportDiffuseMap",
                                        "ImportDiffuseMapKeepAlpha", "NormalMap", "&cMaterial_Bump::ImportHeightMap",
                                        "ImportHeightMapScaleZ", "ImportHeightMapSaveHeightAsAlpha",
                                        "&cMaterial_Bump::ImportNormalMap", "ImportNormalMapKeepAlpha",
                                        "ImportNormalMapInvertGreen", "&cMaterial_Bump::ImportNormalMapPlusHeightMap"}));
    cMaterial_Cartoon cartoon;
    const std::vector<std::string> cartoonNames = MemberNames(cartoon);
    // Asserted, not just expected, because the lines below index up to 8 and would read past the
    // end of a shorter list.
    ASSERT_EQ(cartoonNames.size(), 16u);
    EXPECT_EQ(cartoonNames[2], "&cMaterial_Cartoon::ReCreate");
    EXPECT_EQ(cartoonNames[7], "DiffuseWarp");
    EXPECT_EQ(cartoonNames[8], "NormalMap");
    cMaterial_Glass glass;
    EXPECT_EQ(MemberNames(glass),
              (std::vector<std::string>{"MaterialName", "", "&cMaterial_Glass::ReCreate", "Color", "ReflectionDepth",
                                        "RefractionDepth", "AmbientCoeff", "DiffuseCoeff", "MixRatio"}));
    cMaterial_Decal decal;
    EXPECT_EQ(MemberNames(decal),
              (std::vector<std::string>{"MaterialName", "", "&cMaterial_Decal::ReCreate", "DecalMap",
                                        "&cMaterial_Decal::ImportDecalMap", "Color0", "Color1", "PeriodSec",
                                        "&cMaterial_Decal::SwapColors", "UPeriodSec", "VPeriodSec"}));
    cMaterial_Interface ui;
    EXPECT_EQ(MemberNames(ui), (std::vector<std::string>{"MaterialName", "", "&cMaterial_Interface::ReCreate",
                                                        "InterfaceMap", "&cMaterial_Interface::ImportInterfaceMap",
                                                        "Specular"}));
}

// Indexes 3, 4 and 7 are positions in the Bump list checked above. The last check shows that a map
// knows its material straight after construction, without a SetParent call in the test.
TEST(Material, MapsAreSimpleAndTheModulatorIsNot) {
    cMaterial_Bump bump;
    EXPECT_FALSE(bump.GetElementCMS(3)->Simple) << "DiffuseMapModulator";
    EXPECT_TRUE(bump.GetElementCMS(4)->Simple) << "DiffuseMap";
    EXPECT_TRUE(bump.GetElementCMS(7)->Simple) << "NormalMap";
    EXPECT_EQ(bump.DiffuseMap.GetParent(), &bump);
}

TEST(Material, DefaultsOfTheKinds) {
    cMaterial_Bump bump;
    EXPECT_TRUE(bump.ImportDiffuseMapKeepAlpha);
    EXPECT_FALSE(bump.ImportHeightMapSaveHeightAsAlpha);
    EXPECT_EQ(bump.ImportHeightMapScaleZ, 1.0f);
    // -1 is the id of a map that holds no texture; the load tests below compare against the same
    // value.
    EXPECT_EQ(bump.DiffuseMapID, -1);
    cMaterial_Glass glass;
    EXPECT_FLOAT_EQ(glass.GetRefractionDepth(), 0.1f);
    EXPECT_FLOAT_EQ(glass.ReflectionDepth[1], -2.0f);
    EXPECT_FLOAT_EQ(glass.GetDiffuseCoeff(), 3.0f);
    EXPECT_FLOAT_EQ(glass.DiffuseCoeff[2], 5.0f);
    ExpectColor(glass.GetColor(), 0.4f, 0.4f, 1.0f, 1.0f, "glass colour");
    // A plain cMaterial gives answers that leave a product unchanged, a white modulator and an
    // identity matrix, so calling code needs no special case for it.
    cMaterial base;
    ExpectColor(base.GetColor(), 0, 0, 0, 1, "base colour");
    ExpectColor(base.GetDiffuseMapModulator(), 1, 1, 1, 1, "base modulator");
    EXPECT_EQ(base.GetTextureMatrix(), cMat4::Identity);
    EXPECT_EQ(base.GetType(), 0);
}

// Modulator[0] multiplies all four components, alpha included, and nothing is clamped to 1: (1,
// 0.5, 0.25, 1) times 2 gives (2, 1, 0.5, 2).
TEST(Material, ModulatorScalesEveryComponent) {
    cMaterial_Bump bump;
    bump.DiffuseMapModulator.Color = cColor(1.0f, 0.5f, 0.25f, 1.0f);
    bump.DiffuseMapModulator.Modulator[0] = 2.0f;
    ExpectColor(bump.GetDiffuseMapModulator(), 2.0f, 1.0f, 0.5f, 2.0f, "bump");
    cMaterial_Cartoon cartoon;
    // The colour is left alone here, so 0.5 in each component also proves that it starts out
    // white.
    cartoon.DiffuseMapModulator.Modulator[0] = 0.5f;
    ExpectColor(cartoon.GetDiffuseMapModulator(), 0.5f, 0.5f, 0.5f, 0.5f, "cartoon");
}

// The number is the material's position in its parent list plus one, which is why SetParent is
// called as well as List.Add. Without a name the text goes from the number straight to the kind.
TEST(Material, ToStringNumbersTheMaterialInItsList) {
    cClassList<cMaterial> list;
    list.ExpandWith("cMaterial", &list);
    cMaterial* marble = new cMaterial;
    marble->MaterialName = "Marble";
    marble->SetParent(&list);
    // ExpandWith has already put a first element into the list, so marble lands at index 1 and
    // reads "2.".
    list.List[0]->MaterialName = "Stone";
    list.List.Add(marble);
    cMaterial_Bump* rock = new cMaterial_Bump;
    rock->SetParent(&list);
    list.List.Add(rock);
    EXPECT_STREQ(list.List[0]->ToString().ToCharPtr(), "1. Stone (None)");
    EXPECT_STREQ(marble->ToString().ToCharPtr(), "2. Marble (None)");
    EXPECT_STREQ(rock->ToString().ToCharPtr(), "3. (Bump)");
    rock->MaterialName = "Rock";
    EXPECT_STREQ(rock->ToString().ToCharPtr(), "3. Rock (Bump)");
}

// Kinds without maps add nothing, while the others add one entry per map even if its file is
// blank. Callers therefore have to expect empty names. Cartoon reports its warp file without any
// setup, since that map has a default.
TEST(Material, ListsTheFilesOfItsMaps) {
    cMaterial base;
    cMaterial_Bump bump;
    cMaterial_Cartoon cartoon;
    cMaterial_Glass glass;
    cMaterial_Decal decal;
    cMaterial_Interface ui;
    EXPECT_TRUE(Files(base).empty());
    EXPECT_TRUE(Files(glass).empty());
    EXPECT_EQ(Files(bump), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Files(cartoon), (std::vector<std::string>{"", "Textures/DiffuseWarp.dds", ""}));
    decal.DecalMap.File = "d.dds";
    EXPECT_EQ(Files(decal), (std::vector<std::string>{"d.dds"}));
    EXPECT_EQ(Files(ui), (std::vector<std::string>{""}));
}

// Create does nothing while Created is set, ReCreate releases and loads again, and Free returns to
// the state before the first Create.
TEST(Material, CreateBuildsOnceAndReCreateRebuilds) {
    FakeServices fake;
    // Names entered in Files can be loaded; a name left out fails, as "gone.dds" does in the next
    // test.
    fake.Files["d.dds"] = {4, 4, 1, 3, "Dxt1"};
    fake.Files["n.dds"] = {4, 4, 1, 3, "Dxt1"};
    {
        // The inner scope destroys the material while the fake still exists, so the check after it
        // can see what the destructor released.
        cMaterial_Bump bump;
        bump.DiffuseMap.File = "d.dds";
        bump.NormalMap.File = "n.dds";
        bump.Create();
        bump.Create();
        // Two maps and two Create calls give two loads, so the second call requested nothing.
        EXPECT_EQ(fake.Loads.size(), 2u);
        EXPECT_NE(bump.GetDiffuseMapID(), -1);
        EXPECT_NE(bump.GetNormalMapID(), -1);
        for (auto& live : fake.Live) EXPECT_TRUE(live.second.FromImage);
        fake.ExpectSampler(bump.DiffuseMapID, {5, 0, 0, 0});
        fake.ExpectSampler(bump.NormalMapID, {5, 0, 0, 0});
        const int first = bump.DiffuseMapID;
        bump.ReCreate();
        // Loads keeps growing, 2 + 2 = 4, whereas Live counts textures held at the moment. It
        // stays at 2 because the old pair was released.
        EXPECT_EQ(fake.Loads.size(), 4u);
        EXPECT_EQ(fake.Live.size(), 2u);
        // The id changes on a rebuild, so an id fetched before ReCreate must not be kept.
        EXPECT_NE(bump.DiffuseMapID, first);
        bump.Free();
        EXPECT_FALSE(bump.Created);
        EXPECT_EQ(bump.DiffuseMapID, -1);
        EXPECT_TRUE(fake.Live.empty());
        // Loads once more after Free so that the destructor has textures to release; otherwise the
        // final check would pass without testing anything.
        bump.Create();
    }
    EXPECT_TRUE(fake.Live.empty()) << "destruction releases the textures";
}

// A failed load leaves the map at -1 but still sets Created, so a missing file is not requested
// again by each later Create. ReCreate is the call that loads anew.
TEST(Material, MapsThatDoNotLoadStayEmptyAndAreNotRetried) {
    FakeServices fake;
    fake.Files["Textures/DiffuseWarp.dds"] = {256, 1, 1, 1, "Rgb8"};
    cMaterial_Cartoon cartoon;
    cartoon.NormalMap.File = "gone.dds";
    cartoon.Create();
    EXPECT_EQ(cartoon.GetDiffuseMapID(), -1);
    EXPECT_NE(cartoon.GetDiffuseWarpID(), -1);
    EXPECT_EQ(cartoon.GetNormalMapID(), -1);
    // The warp map needs its own sampler state, unlike the {5, 0, 0, 0} that both Bump maps ask
    // for.
    fake.ExpectSampler(cartoon.DiffuseWarpID, {1, 1, 1, 1});
    EXPECT_TRUE(cartoon.Created);
    cartoon.Create();
    // Three maps but two requests: the diffuse map has a blank file name and never reaches the
    // loader. The second Create added nothing.
    EXPECT_EQ(fake.Loads, (std::vector<std::string>{"Textures/DiffuseWarp.dds", "gone.dds"}));
}

// Glass has no maps, so Create only has to set the flag, and neither a load nor a sampler request
// may be recorded.
TEST(Material, GlassCreatesWithoutTheRenderer) {
    FakeServices fake;
    cMaterial_Glass glass;
    glass.Create();
    EXPECT_TRUE(glass.Created);
    EXPECT_TRUE(fake.Loads.empty());
    EXPECT_TRUE(fake.SamplerRequests.empty());
}

TEST(Material, InterfaceUsesLinearWrapAndReportsSpecular) {
    FakeServices fake;
    fake.Files["ui.dds"] = {4, 4, 1, 1, "Dxt5"};
    cMaterial_Interface ui;
    ui.InterfaceMap.File = "ui.dds";
    ui.Specular = true;
    ui.Create();
    // Stops here on a failed load, since a sampler check on id -1 would only blur the cause.
    ASSERT_NE(ui.GetInterfaceMapID(), -1);
    fake.ExpectSampler(ui.GetInterfaceMapID(), {1, 0, 0, 0});
    EXPECT_TRUE(ui.UseSpecular());
}

// The share of Color1 rises as sin(t / period * pi/2) in one period and falls as 1 minus that sine
// in the next, so a full cycle takes two periods. With a period of 2 s, 1 s gives sin(pi/4), about
// 0.707, and 3 s gives about 0.293. Alpha is 1 in both colours and has to stay there.
TEST(Material, DecalColourEasesBetweenItsColoursOverEachPeriod) {
    FakeServices fake;
    fake.Now = 10.0f;
    cMaterial_Decal decal;
    decal.Color0.Color = cColor(0, 0, 0, 1);
    decal.Color1.Color = cColor(1, 0.5f, 0, 1);
    decal.PeriodSec = 2.0f;
    // Stamps the start time from the clock, so Now must be set first; the easing is measured from
    // this moment.
    decal.ReCreate();
    EXPECT_EQ(decal.StartTimeSec, 10.0f);
    const float k = std::sin(cMath::Pi / 4.0f);
    struct Step {
        float after, share;
    } steps[] = {{0, 0}, {1, k}, {2, 1}, {3, 1 - k}, {4, 0}, {5, k}};
    // The steps run past 4 s to show the cycle starting over: 5 s has the same share as 1 s. Green
    // peaks at 0.5, hence the halved expectation.
    for (const Step& s : steps) {
        fake.Now = 10.0f + s.after;
        const cColor c = decal.GetColor();
        EXPECT_NEAR(c.r, s.share, 1e-4f) << s.after << " s";
        EXPECT_NEAR(c.g, 0.5f * s.share, 1e-4f) << s.after << " s";
        EXPECT_NEAR(c.a, 1.0f, 1e-4f) << s.after << " s";
    }
    // A period of zero selects Color0 instead of dividing by it. The clock moves to 1 s after the
    // start, where the old period would have given a visible blend.
    decal.PeriodSec = 0.0f;
    fake.Now = 11.0f;
    ExpectColor(decal.GetColor(), 0, 0, 0, 1, "no period: Color0");
}

// The offset is the fractional part of time over period: 1 / 4 = 0.25, and 5 / 4 = 1.25 wraps to
// 0.25 as well. These fractions are exact in binary, so the matrices can be compared for equality.
TEST(Material, DecalTextureScrollsOncePerPeriod) {
    FakeServices fake;
    cMaterial_Decal decal;
    decal.UPeriodSec = 4.0f;
    decal.ReCreate();
    for (float after : {1.0f, 5.0f}) {
        fake.Now = after;
        const cMat4 m = decal.GetTextureMatrix();
        cMat4 expected;
        expected.Translation(0.25f, 0.0f);
        EXPECT_EQ(m, expected) << after;
    }
    // A negative period turns scrolling off. The clock still stands at 5 s, so an offset would
    // show.
    decal.UPeriodSec = -1.0f;
    EXPECT_EQ(decal.GetTextureMatrix(), cMat4::Identity);
}

// The modulators travel with their colours. Different slots are set on the two sides, 0 and 2, so
// an exchange that misses one slot or goes one way is noticed, and a second swap must restore the
// start.
TEST(Material, SwapColorsExchangesColoursAndModulators) {
    cMaterial_Decal decal;
    decal.Color0.Color = cColor(1, 0, 0, 1);
    decal.Color0.Modulator[0] = 1.5f;
    decal.Color1.Color = cColor(0, 0, 1, 0.5f);
    decal.Color1.Modulator[2] = 4.0f;
    decal.SwapColors();
    ExpectColor(decal.Color0.Color, 0, 0, 1, 0.5f, "swapped 0");
    EXPECT_EQ(decal.Color0.Modulator[2], 4.0f);
    EXPECT_EQ(decal.Color1.Modulator[0], 1.5f);
    decal.SwapColors();
    ExpectColor(decal.Color0.Color, 1, 0, 0, 1, "restored 0");
    ExpectColor(decal.Color1.Color, 0, 0, 1, 0.5f, "restored 1");
    EXPECT_EQ(decal.Color0.Modulator[0], 1.5f);
}

TEST(Material, SavedFormKeepsTheSettingsNotTheTextures) {
    FakeServices fake;
    fake.Files["d.dds"] = {4, 4, 1, 3, "Dxt1"};
    cMaterial_Bump bump;
    bump.MaterialName = "Rock";
    bump.DiffuseMap.File = "d.dds";
    bump.ImportHeightMapScaleZ = 3.0f;
    // Created before saving, so there is live texture state that the text has to leave out.
    bump.Create();
    cStr text;
    ASSERT_TRUE(bump.WriteToString(&text));
    cMaterial_Bump back;
    ASSERT_TRUE(back.ReadFromString(text));
    EXPECT_STREQ(back.MaterialName.ToCharPtr(), "Rock");
    EXPECT_STREQ(back.DiffuseMap.File.ToCharPtr(), "d.dds");
    EXPECT_EQ(back.ImportHeightMapScaleZ, 3.0f);
    // Reading restores settings only; the new material needs its own Create before it has a
    // texture id.
    EXPECT_FALSE(back.Created);
    EXPECT_EQ(back.GetDiffuseMapID(), -1);
}

// Records the import each button asks for and answers as a test says.
struct ImportProbe {
    // Static because the hook is a plain function that carries no object. The records would
    // survive into another test, so a user clears them first.
    static inline std::vector<cMaterial_ImportArgs> Calls;
    static inline bool Answer = false;
    static void Run(cMaterial_ImportArgs* args) {
        // Copied before Imported is written, so the record holds what the button passed in; the
        // answer goes back through the pointer.
        Calls.push_back(*args);
        args->Imported = Answer;
    }
};

// A button fills one record with the settings and target maps, passes it to the hook and rebuilds
// only if Imported comes back true.
TEST(Material, ImportButtonsFillTheirRecordAndRebuildOnlyOnSuccess) {
    FakeServices fake;
    cClassHooks::Import = ImportProbe::Run;
    ImportProbe::Calls.clear();
    ImportProbe::Answer = false;
    cMaterial_Bump bump;
    bump.ImportDiffuseMapKeepAlpha = false;
    bump.ImportNormalMapInvertGreen = true;
    bump.ImportHeightMapScaleZ = 2.5f;
    bump.ImportHeightMapSaveHeightAsAlpha = true;
    bump.ImportHeightMap();
    ASSERT_EQ(ImportProbe::Calls.size(), 1u);
    // Valid only until the next import, because push_back may move the records. The checks on it
    // are finished before another button is pressed.
    const cMaterial_ImportArgs& a = ImportProbe::Calls[0];
    EXPECT_EQ(a.Type, cMaterial::ImportType::Height);
    // A height import still carries the diffuse and normal settings, so the record is filled the
    // same way whatever the type.
    EXPECT_FALSE(a.DiffuseKeepAlpha);
    EXPECT_TRUE(a.DiffuseMipMaps);
    EXPECT_TRUE(a.NormalInvertGreen);
    EXPECT_EQ(a.HeightScaleZ, 2.5f);
    EXPECT_TRUE(a.HeightSaveAsAlpha);
    EXPECT_EQ(a.DiffuseTarget, &bump.DiffuseMap);
    EXPECT_EQ(a.NormalTarget, &bump.NormalMap);
    EXPECT_EQ(a.OtherTarget, nullptr);
    EXPECT_FALSE(bump.Created) << "a cancelled import changes nothing";

    ImportProbe::Answer = true;
    bump.ImportNormalMapPlusHeightMap();
    EXPECT_EQ(ImportProbe::Calls.back().Type, cMaterial::ImportType::NormalPlusHeight);
    EXPECT_TRUE(bump.Created) << "a written file rebuilds the textures";

    cMaterial_Decal decal;
    decal.ImportDecalMap();
    const cMaterial_ImportArgs& d = ImportProbe::Calls.back();
    // Decal has no import type of its own: it goes out as Diffuse with DecalMap as the target.
    // Interface does likewise, but keeps alpha and asks for no mipmaps.
    EXPECT_EQ(d.Type, cMaterial::ImportType::Diffuse);
    EXPECT_FALSE(d.DiffuseKeepAlpha);
    EXPECT_TRUE(d.DiffuseMipMaps);
    EXPECT_EQ(d.DiffuseTarget, &decal.DecalMap);
    // Nothing here called Create, so the successful import alone built the material.
    EXPECT_TRUE(decal.Created);

    cMaterial_Interface ui;
    ui.ImportInterfaceMap();
    const cMaterial_ImportArgs& u = ImportProbe::Calls.back();
    EXPECT_TRUE(u.DiffuseKeepAlpha);
    EXPECT_FALSE(u.DiffuseMipMaps);
    EXPECT_EQ(u.DiffuseTarget, &ui.InterfaceMap);
    // The hook is global; left in place, it would keep receiving imports from tests that run
    // later.
    cClassHooks::Import = nullptr;
}

TEST(Material, ButtonsCallTheirMethods) {
    FakeServices fake;
    cMaterial_Decal decal;
    decal.Color0.Color = cColor(1, 0, 0, 1);
    // Index 8 comes from the Decal list in the first test, and the name check below catches a
    // shift. The button holds only the method, so the object is supplied at the call through
    // GetElementPtr.
    cClass* swap = decal.GetElementClass(8);
    ASSERT_STREQ(decal.GetElementID(8), "&cMaterial_Decal::SwapColors");
    swap->call(decal.GetElementPtr(8, &decal), nullptr);
    ExpectColor(decal.Color1.Color, 1, 0, 0, 1, "swapped through the button");
}

} // namespace
