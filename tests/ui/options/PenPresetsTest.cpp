// Pen presets: numbering and order of added presets, loading with and without replacing, what
// a preset restores by its flags, and tool presets that never bring back a material.
#include "PenShapesFixture.h"

#include "paint/brush/PenStyles.h"
#include "ui/options/PenNames.h"

namespace {

using A = AppOptions;
using P = GeneralPen;

// Takes brush state from the static fields of GeneralPen into presets, through files and back
// again. The tests share one pattern: set the brush, capture it, change the brush to other values,
// then activate or read and see which values return. The changed values differ from the stored
// ones, so a field that was not restored cannot pass by chance. Since that state is static,
// teardown empties the pen list before the base class frees the shapes.
class PenPresets : public PenShapesFixture {
protected:
    void TearDown() override {
        for (int i = 0; i < P::Pens.NValues; ++i) delete P::Pens[i];
        P::Pens.Clear();
        P::CurrentPenPtr = nullptr;
        P::CurrentPen = 0;
        PenShapesFixture::TearDown();
    }
    // The names come in list order, so a single comparison checks both the number of presets and
    // their order.
    static std::vector<std::string> Names(PresetsManager& manager) {
        std::vector<std::string> names;
        for (int i = 0; i < manager.Presets.NValues; ++i) names.push_back(manager.Presets[i]->Name.GetText());
        return names;
    }
    // Builds an entry with nothing but a name, without the numbering that AddPreset applies.
    static void AddNamed(PresetsManager& manager, const char* name) {
        OnePreset* preset = new OnePreset;
        preset->Name.Assign(name);
        manager.Presets.Add(preset);
    }
};

TEST_F(PenPresets, AddedPresetsAreNumberedAndTheNewestComesFirst) {
    MakeLists();
    P::PenRadius = 7;
    ASSERT_TRUE(PrManager.AddPreset());
    P::PenRadius = 9;
    ASSERT_TRUE(PrManager.AddPreset());
    EXPECT_EQ(Names(PrManager), (std::vector<std::string>{"Preset #2", "Preset #1"}));
    EXPECT_EQ(PrManager.Presets[0]->Radius, 9);
    EXPECT_TRUE(Exists("Presets.xml"));
    // A second manager, filled only from the file, shows that the order and the values were saved
    // and not just held in memory.
    PresetsManager reread;
    reread.LoadPresets("Presets.xml", true);
    EXPECT_EQ(Names(reread), (std::vector<std::string>{"Preset #2", "Preset #1"}));
    EXPECT_EQ(reread.Presets[1]->Radius, 7);
    EXPECT_EQ(reread.Presets[0]->ShapePreview, 100);  // "#0", the current shape
}

TEST_F(PenPresets, LoadingWithoutReplacingPutsTheFilesPresetsFirst) {
    PresetsManager file;
    AddNamed(file, "F1");
    AddNamed(file, "F2");
    ASSERT_TRUE(file.SavePresets("two.xml"));
    PresetsManager list;
    for (const char* name : {"O1", "O2", "O3"}) AddNamed(list, name);
    // The file's presets go in as a block in their own order, F1 then F2, ahead of the three that
    // were there.
    list.LoadPresets("two.xml", false);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"F1", "F2", "O1", "O2", "O3"}));
    list.LoadPresets("missing.xml", false);
    EXPECT_EQ(Names(list).size(), 5u);
    // The text breaks off before its closing tags. Not even the complete name X gets into the
    // list, which keeps its five entries.
    Put("broken.xml", "<PresetsManager><Presets><OnePreset><Name>X</Name>");
    list.LoadPresets("broken.xml", false);
    EXPECT_EQ(Names(list).size(), 5u);
    list.LoadPresets("two.xml", true);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"F1", "F2"}));
    // With replacing on, an unreadable file still empties the list; only the call without
    // replacing keeps the old entries.
    list.LoadPresets("broken.xml", true);
    EXPECT_TRUE(Names(list).empty());
}

TEST_F(PenPresets, APresetRestoresOnlyWhatItsFlagsSay) {
    MakeLists();
    P::Color = comms::cVec4(1, 0, 0, 1);
    P::FocalShift = 0.5f;
    P::DeepDegree = 0.7f;
    P::SmoothDegree = 0.3f;
    OnePreset preset;
    PresetsManager::CreatePreset(preset);
    P::Color = comms::cVec4(0, 0, 1, 1);
    P::EnableColor = false;
    P::DeepDegree = 0.1f;
    P::SmoothDegree = 0.9f;

    // The flags are changed after the capture, so the preset still holds the red colour. They
    // limit what activation brings back, which is why the same preset can restore red once the
    // flag is on again.
    preset.Sets.StoreColors = false;
    preset.Sets.StoreFocal = false;
    preset.Sets.StoreSmooth = false;  // the smoothing travels with the depth
    A::ShowFocalShift = false;
    // 0.25 is neither the stored 0.5 nor zero, so the 0 found afterwards can only come from
    // clearing.
    P::FocalShift = 0.25f;
    PresetsManager::ActivatePreset(preset);
    EXPECT_EQ(P::Color.z, 1);
    EXPECT_FALSE(P::EnableColor);
    EXPECT_EQ(P::FocalShift, 0);  // hidden focal shift is always cleared
    EXPECT_EQ(P::DeepDegree, 0.7f);
    EXPECT_EQ(P::SmoothDegree, 0.3f);

    // Only this flag differs from the first activation, so the colour and EnableColor must both
    // depend on it.
    preset.Sets.StoreColors = true;
    PresetsManager::ActivatePreset(preset);
    EXPECT_EQ(P::Color.x, 1);
    EXPECT_EQ(P::Color.z, 0);
    EXPECT_TRUE(P::EnableColor);
    A::ShowFocalShift = false;
}

TEST_F(PenPresets, ARandomPenSetComesBackInStoredOrder) {
    MakeLists();
    // The order 2, 0, 1 is deliberately not ascending, so a sorted set would be noticed.
    P::SelectedShapes.Add(2);
    P::SelectedShapes.Add(0);
    P::SelectedShapes.Add(1);
    OnePreset preset;
    PresetsManager::CreatePreset(preset);
    ASSERT_EQ(preset.RPens.NValues, 3);
    EXPECT_STREQ(preset.RPens[0]->Name.GetText(), "b.psd");
    EXPECT_STREQ(preset.RPens[1]->Name.GetText(), "#0");
    EXPECT_STREQ(preset.RPens[2]->Name.GetText(), "a.psd");  // the later "a.psd"
    P::SelectedShapes.Clear();
    // Moves the current shape to 2 so that the final value is set by the activation. Shapes are
    // stored by name, so index 1 is saved as "a.psd" and comes back as 3; the set 2, 0, 1 returns
    // as 2, 0, 3, and its last member becomes current.
    P::CurrentShape = 2;
    P::CurrentShapePtr = P::RadialShapes[2];
    PresetsManager::ActivatePreset(preset);
    ASSERT_EQ(P::SelectedShapes.NValues, 3);
    EXPECT_EQ(P::SelectedShapes[0], 2);
    EXPECT_EQ(P::SelectedShapes[1], 0);
    EXPECT_EQ(P::SelectedShapes[2], 3);
    EXPECT_EQ(P::CurrentShape, 3);
}

TEST_F(PenPresets, ToolPresetsBringBackTheBrushButNeverTheMaterial) {
    MakeLists();
    // Two styles make index 1 a valid choice, so CurrentPen staying at 0 means the material was
    // held back and not merely out of range.
    for (int i = 0; i < 2; ++i) P::Pens.Add(new OnePenStyle);
    P::CurrentPen = 0;
    P::CurrentPenPtr = P::Pens[0];
    P::PenRadius = 12;
    P::DeepDegree = 0.8f;
    P::Color = comms::cVec4(1, 1, 0, 1);
    AppOpt.StoreToolPreset("Sculpt");
    OneToolPreset* stored = AppOpt.GetToolPreset("Sculpt");
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->Sets.StoreMaterial);
    stored->Sets.StoreMaterial = true;  // as an edited options file may have it
    stored->MtlIndex = 1;

    P::PenRadius = 3;
    P::DeepDegree = 0.2f;
    P::Color = comms::cVec4(0, 0, 0, 1);
    AppOpt.ActivateToolPreset("Sculpt");
    EXPECT_EQ(P::PenRadius, 12);
    EXPECT_EQ(P::DeepDegree, 0.8f);
    EXPECT_EQ(P::Color.x, 0);  // colours are not part of a tool's brush
    EXPECT_EQ(P::CurrentPen, 0);
    // Activating a tool preset adds no entry of its own.
    EXPECT_EQ(A::ToolPresets.NValues, 1);

    // With this option off the radius stays at 3 while the stored 12 is ignored. The option is
    // static, so it is switched on again before the test goes on.
    A::StorePenRadiusForTools = false;
    P::PenRadius = 3;
    AppOpt.ActivateToolPreset("Sculpt");
    EXPECT_EQ(P::PenRadius, 3);
    A::StorePenRadiusForTools = true;

    // Without a current shape nothing is stored or applied.
    P::CurrentShapePtr = nullptr;
    AppOpt.StoreToolPreset("Paint");
    // The count is still 1 because "Paint" was refused; only "Sculpt" is in the list.
    EXPECT_EQ(A::ToolPresets.NValues, 1);
}

TEST_F(PenPresets, TheBrushOfThePreviousRunComesBack) {
    MarkThemeApplied();
    MakeLists();
    AppOpt.Read();
    P::PenRadius = 33;
    P::Color = comms::cVec4(0.5f, 0.25f, 1, 1);
    P::EnableChannel[3] = false;
    A::PresSets.StoreColors = false;  // the user's flags do not limit the stored brush
    ASSERT_TRUE(AppOpt.Write(false));
    // Overwrites the brush in memory, so the values seen after the second read must come from the
    // written files.
    P::PenRadius = 1;
    P::Color = comms::cVec4(0, 0, 0, 1);
    P::EnableChannel[3] = true;
    AppOpt.Read();
    EXPECT_EQ(P::PenRadius, 33);
    // One step of 255 is allowed for a colour channel kept as a byte: 0.5 may come back as
    // 127/255, about 0.498.
    EXPECT_NEAR(P::Color.x, 0.5f, 1.0f / 255);
    EXPECT_NEAR(P::Color.y, 0.25f, 1.0f / 255);
    EXPECT_FALSE(P::EnableChannel[3]);
    // The user's own flag is kept as it was written, even though the stored brush brought its
    // colours back.
    EXPECT_FALSE(A::PresSets.StoreColors);
}

} // namespace

namespace {

TEST_F(PenPresets, AStartWithoutAStoredBrushKeepsTheCurrentShape) {
    MarkThemeApplied();  // no option files: the stored brush names no shape
    A::CurPreset.ShapeName.Assign("");  // nor does the one an earlier read left in memory
    A::CurPreset.RPens.Clear();
    MakeLists();
    P::CurrentShape = 2;
    P::CurrentShapePtr = P::RadialShapes[2];
    AppOpt.Read();
    EXPECT_EQ(P::CurrentShape, 2);
    // The shape was not even switched off and on again on the way.
    EXPECT_EQ(Shape(2)->Deactivations, 0);

    // A stored brush does bring its shape back.
    ASSERT_TRUE(AppOpt.Write(false));
    // Shape 2 was written as the current one. Moving to shape 1 first makes the return to 2 the
    // work of the read.
    P::CurrentShape = 1;
    P::CurrentShapePtr = P::RadialShapes[1];
    AppOpt.Read();
    EXPECT_EQ(P::CurrentShape, 2);
}

} // namespace
