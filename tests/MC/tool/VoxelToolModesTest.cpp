// The voxel tool's mode lists, the choice of an entry, the surface-tool test, the extensions'
// places in the lists and what a mode switch keeps, restores and finishes.
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/surface/MCVertexFields.h"
#include "MC/volume/CellScan.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"

#include <string>
#include <vector>

namespace {

// The recording hooks below capture nothing, so they reach this list through a function with a
// static inside. The list outlives a single test, which is why SetUp empties it.
std::vector<std::string>& Presets() {
    static std::vector<std::string> calls;
    return calls;
}

// Records the preset calls; activating a preset changes the smoothing degree as a preset would.
class VoxelModes : public VoxelToolScene {
protected:
    // The scene is prepared first, then the preset services are replaced. The new volume is made
    // current because the mode lists and SetCurrentMode both depend on CurVObj: its SurfMode
    // selects the list, and with no current volume a switch is refused.
    void SetUp() override {
        VoxelToolScene::SetUp();
        Presets().clear();
        ToolRegistryHooks::StoreToolPreset = [](const char* name) { Presets().push_back(std::string("store ") + name); };
        ToolRegistryHooks::ActivateToolPreset = [](const char* name) {
            Presets().push_back(std::string("activate ") + name);
            // A value unlike the one a test sets (0.75 in the switch test) shows whether
            // SetCurrentMode puts the user's smoothing degree back after the preset has
            // overwritten it.
            PenFrameState::SmoothDegree = 0.125f;
        };
        v = NewVolume("V");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        LastUsedVO = v;
    }
    // Drops the header rows and keeps the list order, so a position in the result is the same
    // index that ActivateEnumMode takes and GetActiveEnumMode returns.
    static std::vector<int> Selectable(Enumerator& list) {
        std::vector<int> values;
        for (int i = 0; i < list.GetAmount(); ++i) {
            // Headers such as "*Surface" carry negative values, which show as negative only after
            // the cast to int; the modes themselves start at 0.
            if (static_cast<int>(list.GetVal(i)) >= 0) values.push_back(static_cast<int>(list.GetVal(i)));
        }
        return values;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

// The list returned depends on the current volume: with SurfMode off it is the voxel list, with
// SurfMode on the surface list. The order is checked as well as the content, because the entries
// are chosen by position.
TEST_F(VoxelModes, ListsHoldTheBuiltInModesInOrderWithTheirHeaders) {
    Enumerator* voxels = m_VoxelSculptTool.GetSubModesEnum();
    ASSERT_NE(voxels, nullptr);
    EXPECT_STREQ(voxels->GetName(), "VOXMODES");
    std::vector<int> expected;
    for (int m = 0; m <= 43; ++m) expected.push_back(m);
    // After the unbroken run 0 to 43 the voxel list skips numbers, so index and mode part ways:
    // index 44 is mode 45, 45 is 52, 46 is 55 and 49 is 58. That makes 50 selectable entries in
    // all.
    for (int m : {45, 52, 55, 56, 57, 58}) expected.push_back(m);
    EXPECT_EQ(Selectable(*voxels), expected);
    EXPECT_STREQ(voxels->GetStr(0), "*Voxels");
    EXPECT_EQ(static_cast<int>(voxels->FindVal("*Surface")), -4);
    EXPECT_EQ(static_cast<int>(voxels->FindVal("*Adjust")), -2);
    EXPECT_EQ(voxels->FindVal("IncRes"), 55u);
    EXPECT_STREQ(voxels->FindStr(11), "SCULP_VXPLANE");

    v->SurfMode = true;
    Enumerator* surface = m_VoxelSculptTool.GetSubModesEnum();
    EXPECT_STREQ(surface->GetName(), "VOXSURFMODES");
    // This list isn't in numeric order. Mode 40 comes first, mode 1 second, 41 to 54 fill
    // positions 2 to 15, and mode 14 follows at position 16.
    EXPECT_EQ(Selectable(*surface), (std::vector<int>{40, 1, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
                                                      14, 15, 16, 17, 21, 22, 56, 57, 58}));
    // Header values belong to their own list: "*Surface" is -4 among the voxel modes but -2 here,
    // and "*Adjust" goes from -2 to -3. A header value kept from one list can't be looked up in
    // the other.
    EXPECT_EQ(static_cast<int>(surface->FindVal("*Surface")), -2);
    EXPECT_EQ(static_cast<int>(surface->FindVal("*Adjust")), -3);
    EXPECT_STREQ(surface->FindStr(1), "SCULPT_SMOOTH");
}

// Checks both directions of the mapping: ActivateEnumMode turns a position into a mode, and
// GetActiveEnumMode must turn that mode back into the same position. Headers are not counted in
// either direction, and the current volume's SurfMode decides which list is used.
TEST_F(VoxelModes, AnEntryIsChosenByItsPositionAmongTheSelectableOnes) {
    struct Case {
        bool surface;
        int index, mode;
    } cases[] = {{false, 0, 0}, {false, 14, 14}, {false, 43, 43}, {false, 44, 45}, {false, 45, 52},
                 {true, 0, 40}, {true, 1, 1}, {true, 16, 14}};
    VoxelSculptTool::SilentMode = true;  // no surface hint
    for (const Case& c : cases) {
        v->SurfMode = c.surface;
        // The starting mode is never the target of a case, so each activation is a real switch;
        // setting the mode that is already current would do nothing and prove nothing.
        VoxelSculptTool::CurrentMode = c.surface ? 15 : 3;
        m_VoxelSculptTool.ActivateEnumMode(c.index);
        EXPECT_EQ(VoxelSculptTool::CurrentMode, c.mode) << c.index;
        EXPECT_EQ(m_VoxelSculptTool.GetActiveEnumMode(), c.index) << c.index;
    }
    v->SurfMode = false;
    VoxelSculptTool::CurrentMode = 3;
    // The 50 voxel entries have indexes 0 to 49, so 50 is the first one past the end and -1 lies
    // just before the start. Both must leave mode 3 in place.
    m_VoxelSculptTool.ActivateEnumMode(50);
    m_VoxelSculptTool.ActivateEnumMode(-1);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3) << "past the entries nothing happens";
    VoxelSculptTool::CurrentMode = 44;  // not in the voxel list
    // A mode missing from the list is reported as index 0, the same answer that mode 0 gives, so
    // the result alone doesn't tell the two apart.
    EXPECT_EQ(m_VoxelSculptTool.GetActiveEnumMode(), 0);
}

// Some entries are commands rather than modes: choosing one runs it at once and does not go
// through a mode switch. The empty preset record shows that nothing was stored or activated on the
// way.
TEST_F(VoxelModes, ClearIsACommandThatEmptiesTheVolumeAndKeepsTheMode) {
    UniformCell(*v, 0, 0, 0, 65535);
    UniformCell(*v, 1, 0, 0, 65535);
    VoxelSculptTool::CurrentMode = 3;
    // Index 48 is counted among the selectable entries: 44 is mode 45, 45 is 52, 46 is 55, 47 is
    // 56, and so 48 is the entry with value 57.
    m_VoxelSculptTool.ActivateEnumMode(48);  // "Clear"
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    EXPECT_TRUE(Presets().empty());
    ForEachCell(*v, [](const tri_DWORD&, const VolumeCell* cell) {
        EXPECT_EQ(cell->Uniform, 0);
        EXPECT_FALSE(cell->HasFlags(VCF_INSIDE));
    });
}

// Modes 16, 17 and 40 to 54 are surface tools whatever the volume is. Modes 1, 14, 15, 21 and 22
// stand in both lists and count only while the current volume is in surface mode. Modes 56 to 58
// are in the surface list too, yet never count.
TEST_F(VoxelModes, SurfaceToolTest) {
    for (int m = 0; m <= 58; ++m) {
        const bool always = m == 16 || m == 17 || (m >= 40 && m <= 54);
        const bool withVolume = m == 1 || m == 14 || m == 15 || m == 21 || m == 22;
        v->SurfMode = false;
        EXPECT_EQ(VoxelSculptTool::IsSurfaceToolMode(m), always) << m;
        v->SurfMode = true;
        EXPECT_EQ(VoxelSculptTool::IsSurfaceToolMode(m), always || withVolume) << m;
    }
    v->SurfMode = false;
    VoxelExtension surfaceExt;  // present in the surface tools by default
    // A current extension that is present in the surface tools makes the test true even for mode 3
    // on a voxel volume. Current is a static pointer to a local object here, so it has to be reset
    // before the test returns.
    VoxelExtension::Current = &surfaceExt;
    EXPECT_TRUE(VoxelSculptTool::IsSurfaceToolMode(3));
    VoxelExtension::Current = nullptr;
}

// The order matters: the old mode's settings are stored under its own number before the new preset
// overwrites them. The number is padded to two digits, so mode 3 gives "VOXTOOL_#03". The
// smoothing degree is the user's and survives the activation.
TEST_F(VoxelModes, ASwitchStoresTheOldPresetActivatesTheNewOneAndKeepsTheSmoothingDegree) {
    VoxelSculptTool::CurrentMode = 3;
    PenFrameState::SmoothDegree = 0.75f;
    VoxelSculptTool::SetCurrentMode(12, true);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 12);
    EXPECT_EQ(Presets(), (std::vector<std::string>{"store VOXTOOL_#03", "activate VOXTOOL_#12"}));
    EXPECT_FLOAT_EQ(PenFrameState::SmoothDegree, 0.75f);

    Presets().clear();
    VoxelSculptTool::SetCurrentMode(12, true);
    EXPECT_TRUE(Presets().empty()) << "switching to the current mode does nothing";

    CurVObj = nullptr;
    VoxelSculptTool::SetCurrentMode(5, true);
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 12) << "no switch without a current volume";
    EXPECT_TRUE(Presets().empty());
}

// Entering a rectangle mode parks the pressure type in DefPenSelectionType, and leaving hands it
// back. With type 6: entering 28 keeps 6, moving on to 29 must not park it a second time and lose
// it, and returning to 3 clears the kept value to 0 while the pressure type is still 6.
TEST_F(VoxelModes, RectangleModesTurnTheSelectionOnAndGiveThePressureTypeBack) {
    struct Step {
        int mode;
        int selection, pressure, kept;  // after the switch
    } steps[] = {{28, 1, 6, 6}, {29, 1, 6, 6}, {3, 0, 6, 0}};
    VoxelSculptTool::CurrentMode = 3;
    PenFrameState::PenPressureType = 6;
    for (const Step& s : steps) {
        VoxelSculptTool::SetCurrentMode(s.mode, true);
        EXPECT_EQ(PenFrameState::SelectionMode, s.selection) << s.mode;
        EXPECT_EQ(PenFrameState::PenPressureType, s.pressure) << s.mode;
        EXPECT_EQ(VoxelSculptTool::DefPenSelectionType, s.kept) << s.mode;
    }
    // A selection mode already set is kept on entering.
    PenFrameState::SelectionMode = 3;
    // The steps above ended in mode 3 with the selection off, so this is a fresh entry. Only a
    // selection mode of 0 is raised to 1; the 3 set by the user stays.
    VoxelSculptTool::SetCurrentMode(27, true);
    EXPECT_EQ(PenFrameState::SelectionMode, 3);
}

// Follows one extension through entry and exit. SetCurrentMode compares the mode number with
// ExtensionID, which Register assigns, so the extension must be registered before its identifier
// can be used as a mode.
TEST_F(VoxelModes, TheExtensionOfAModeIsCurrentWhileItsModeIs) {
    struct Recording : VoxelExtension {
        std::vector<std::string>* calls = nullptr;
        void OnActivate() override { calls->push_back("on"); }
        void OnDeActivate() override { calls->push_back("off"); }
        bool PresentInSurfaceTools() override { return false; }  // no surface hint
    };
    std::vector<std::string> calls;
    auto* ext = new Recording;
    ext->calls = &calls;
    VoxelExtension::Register(ext);
    ASSERT_EQ(ext->ExtensionID, 183 + kBuiltInExtensions);
    VoxelSculptTool::CurrentMode = 3;
    VoxelSculptTool::SetCurrentMode(ext->ExtensionID, true);
    EXPECT_EQ(VoxelExtension::Current, ext);
    // A number that belongs to no extension is still accepted as a mode. Current must then become
    // null and the old extension must be told once that it is no longer active, which gives "on"
    // followed by "off".
    VoxelSculptTool::SetCurrentMode(ext->ExtensionID + 1, true);  // no extension has that identifier
    EXPECT_EQ(VoxelExtension::Current, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
}

// The numbers come from cells 8 units wide. The inside cells 0 and 2 along x have their centres at
// 4 and 20, the middle of which is 12, and the transform moves that by 100 to 112; along y both
// give 4. Counting the cell at (5, 5, 5) would shift the result.
TEST_F(VoxelModes, TransformModesPutTheGizmoOnTheLayersCentreOrTheInsideCells) {
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = 100;
    v->SetTransform(m);
    UniformCell(*v, 0, 0, 0, 65535);
    UniformCell(*v, 2, 0, 0, 65535);
    UniformCell(*v, 5, 5, 5, 0);  // outside: not counted
    VoxelSculptTool::CurrentMode = 3;
    VoxelSculptTool::SetCurrentMode(21, true);
    const comms::cVec3 centre = m_VoxelSculptTool.Placer.Position;
    EXPECT_FLOAT_EQ(centre.x, 100 + 12);
    EXPECT_FLOAT_EQ(centre.y, 4);
    EXPECT_TRUE(layer->GizmoCenrtified);
    // Once centred, the layer keeps its stored centre.
    layer->GizmoCenter = comms::cVec3(-1, -2, -3);
    // GizmoCenrtified was set by the first entry, so mode 22 takes the stored centre instead of
    // measuring the cells again. Only z is compared, an axis that the translation along x doesn't
    // touch.
    VoxelSculptTool::SetCurrentMode(22, true);
    EXPECT_FLOAT_EQ(m_VoxelSculptTool.Placer.Position.z, -3);
}

// The hint of the surface tools shows on the first entry into one of them from a voxel tool,
// and never for the move and transpose modes.
TEST_F(VoxelModes, SurfaceHintShowsOnceOnEnteringASurfaceTool) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    ModalAnswers::Script({{ModalAnswers::kEnter}, {ModalAnswers::kEnter}});
    // Modes 17 and 16 are entered from mode 3 without a hint. The step from 3 to 40 shows it, 41
    // is reached from another surface tool, and 45 comes after the hint has been used up, so one
    // text is expected in all.
    const int steps[] = {17, 3, 16, 3, 40, 41, 3, 45};
    VoxelSculptTool::CurrentMode = 3;
    for (int mode : steps) VoxelSculptTool::SetCurrentMode(mode, true);
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("SURF_TOOLS_HINT")), std::string::npos);
    ModalAnswers::Stop();
}

// Leaving the merge mode with a placed, unmerged mesh merges it; whether the merge is inverted
// depends on the merge mode's own invert flag, not on the flag of the mode being entered.
TEST_F(VoxelModes, LeavingMergeModeMergesWithTheMergeModesOwnInvertFlag) {
    static std::vector<int> ops;
    ops.clear();
    VoxelToolHooks::RawMeshPolygons = [](comms::cMeshConatainer*) { return 12; };
    VoxelToolHooks::MergeRawMesh = [](VolumeObject&, int op) { ops.push_back(op); };
    // Only the address is used, as a mesh pointer that isn't null. The polygon hook ignores its
    // argument and answers 12, so the mesh counts as present; nothing may read through the
    // pointer.
    static char mesh;
    static int held = -1;
    KeyStateHooks::IsDown = [](int code) { return code == held; };
    VoxelSculptTool::SilentMode = true;
    struct Case {
        bool mergeInverted, nextInverted;
        int key;  // held virtual key, -1 none
        int op;
    } cases[] = {{false, true, -1, 0}, {true, false, -1, 1}, {true, false, 16, 2}, {false, false, 17, 1},
                 {true, true, 17, 0}};
    for (const Case& c : cases) {
        VoxelSculptTool::CurrRawMesh = reinterpret_cast<comms::cMeshConatainer*>(&mesh);
        VoxelSculptTool::CurrentMode = 30;
        VoxelSculptTool::InvertAtoolAction[30] = c.mergeInverted;
        VoxelSculptTool::InvertAtoolAction[3] = c.nextInverted;
        // The key hook is asked with key codes, not virtual keys, so the case's value is
        // translated first. The value -1 stands for no key held.
        held = c.key >= 0 ? GetCodeByVK(c.key) : -1;
        ops.clear();
        VoxelSculptTool::SetCurrentMode(3, true);
        EXPECT_EQ(ops, std::vector<int>{c.op}) << c.mergeInverted << c.nextInverted << c.key;
    }
    // Not interactive, already merged, or placed by angles: nothing is merged.
    ops.clear();
    held = -1;
    // Each variant breaks one condition and meets the other two: variant 0 is not interactive,
    // variant 1 has already merged, and variant 2 has TransformMode 0.
    for (int variant = 0; variant < 3; ++variant) {
        VoxelSculptTool::CurrentMode = 30;
        VoxelSculptTool::SomethingMerged = variant == 1;
        VoxelSculptTool::TransformMode = variant == 2 ? 0 : 1;
        VoxelSculptTool::SetCurrentMode(3, variant != 0);
    }
    EXPECT_TRUE(ops.empty());
    KeyStateHooks::IsDown = nullptr;
    VoxelToolHooks::RawMeshPolygons = nullptr;
    VoxelToolHooks::MergeRawMesh = nullptr;
}

// Outside silent mode the user is asked first; any answer but the first button leaves the mesh
// unmerged and the switch goes on.
TEST_F(VoxelModes, LeavingMergeModeAsksBeforeMerging) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    static int merges = 0;
    merges = 0;
    VoxelToolHooks::RawMeshPolygons = [](comms::cMeshConatainer*) { return 1; };
    VoxelToolHooks::MergeRawMesh = [](VolumeObject&, int) { ++merges; };
    static char mesh;
    ModalAnswers::Script({{ModalAnswers::kEscape}, {ModalAnswers::kEnter}});
    for (int round = 0; round < 2; ++round) {
        VoxelSculptTool::CurrRawMesh = reinterpret_cast<comms::cMeshConatainer*>(&mesh);
        VoxelSculptTool::CurrentMode = 30;
        VoxelSculptTool::SetCurrentMode(3, true);
        EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
        EXPECT_EQ(merges, round) << round;
    }
    ASSERT_EQ(ModalAnswers::Texts().size(), 2u);
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("NOTHING_MERGED_HINT")), std::string::npos);
    ModalAnswers::Stop();
    VoxelToolHooks::RawMeshPolygons = nullptr;
    VoxelToolHooks::MergeRawMesh = nullptr;
}

// What leaving the old mode finishes and entering the new one prepares, through the services of
// the cloth, the picking code, the reference images and the axial copies.
class VoxelModeServices : public VoxelModes {
protected:
    // The hooks are set after the base fixture has built the scene and the log has been emptied.
    // Silent mode keeps the questions about unapplied work away; a test that wants them turns it
    // off again.
    void SetUp() override {
        VoxelModes::SetUp();
        Log().clear();
        clothRuns = false;
        VoxelSculptTool::SilentMode = true;
        VoxelToolOptionHooks::ClothSimulationRuns = [] { return clothRuns; };
        VoxelToolModeHooks::StopClothSimulation = [] { Log().push_back("cloth"); };
        VoxelToolModeHooks::ClearSegSelection = [](VolumeObject&) { Log().push_back("sel"); };
        VoxelToolModeHooks::ActivateRefImages = [](bool on) { Log().push_back(on ? "ref on" : "ref off"); };
        VoxelToolModeHooks::ApplyAxial = [](VolumeObject*) { Log().push_back("axial"); };
    }
    // Hooks and panel pointers are static and would reach into the next test, so they are dropped
    // here, before the base fixture takes its scene down.
    void TearDown() override {
        VoxelToolOptionHooks::ClothSimulationRuns = nullptr;
        VoxelToolModeHooks::StopClothSimulation = nullptr;
        VoxelToolModeHooks::ClearSegSelection = nullptr;
        VoxelToolModeHooks::ActivateRefImages = nullptr;
        VoxelToolModeHooks::ApplyAxial = nullptr;
        VoxelToolModeHooks::DockHasPanel = nullptr;
        VoxelToolModeHooks::CreateDockableModelsPanel = nullptr;
        VoxelToolModeHooks::BringForward = nullptr;
        VoxelSculptTool::ModelsMenu = VoxelSculptTool::SplinesMenu = nullptr;
        VoxelModes::TearDown();
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> calls;
        return calls;
    }
    // Static, so that the simulation hook can read it without capturing the fixture.
    static inline bool clothRuns = false;
};

// Every switch clears the selection twice, and the other services have fixed places around that: a
// running cloth stops before the first clearing, the reference images change between the two, and
// the axial copies are applied last. That last step needs an interactive switch with nothing
// merged yet.
TEST_F(VoxelModeServices, LeavingAndEnteringModesCallTheirServicesInOrder) {
    using L = std::vector<std::string>;
    struct Case {
        int from, to;
        bool cloth, merged, interactive;
        L calls;
    } cases[] = {
        {3, 5, false, false, true, L{"sel", "sel"}},
        {39, 3, true, false, true, L{"cloth", "sel", "sel"}},  // a running cloth stops first
        {16, 3, false, false, true, L{"sel", "sel", "sel"}},   // the transpose selection goes too
        {3, 31, false, false, true, L{"sel", "ref on", "sel"}},
        {31, 3, false, false, true, L{"sel", "ref off", "sel"}},
        {24, 3, false, false, true, L{"sel", "sel", "axial"}},  // unapplied axial copies, silent
        {24, 3, false, true, true, L{"sel", "sel"}},            // already applied
        {24, 3, false, false, false, L{"sel", "sel"}},          // not the user's switch
    };
    for (const Case& c : cases) {
        // The starting mode is assigned directly instead of being switched to, so entering it runs
        // no services and the log holds the calls of one switch.
        VoxelSculptTool::CurrentMode = c.from;
        clothRuns = c.cloth;
        VoxelSculptTool::SomethingMerged = c.merged;
        Log().clear();
        VoxelSculptTool::SetCurrentMode(c.to, c.interactive);
        EXPECT_EQ(Log(), c.calls) << c.from << " to " << c.to;
    }
}

// ParamsHash is raised on entering mode 23, so the parameters no longer match an earlier result.
// Moving on to mode 39 must not raise it again, but does set TransformMode from 0 to 1.
TEST_F(VoxelModeServices, WrapSessionsRecomputeAndTheClothModePlacesByTheBox) {
    const int hash = m_VoxelSculptTool.WrapParams.ParamsHash;
    VoxelSculptTool::CurrentMode = 3;
    VoxelSculptTool::SetCurrentMode(23, true);
    EXPECT_EQ(m_VoxelSculptTool.WrapParams.ParamsHash, hash + 1) << "each wrap session recomputes";
    VoxelSculptTool::TransformMode = 0;
    VoxelSculptTool::SetCurrentMode(39, true);
    EXPECT_EQ(VoxelSculptTool::TransformMode, 1);
    EXPECT_EQ(m_VoxelSculptTool.WrapParams.ParamsHash, hash + 1);
}

// Leaving a tool that edits the surface for one that does not (the transpose mode counts as one
// that does not) clears the surface's freeze marks; moving between surface tools, or on from the
// transpose mode, keeps them.
TEST_F(VoxelModeServices, LeavingTheSurfaceToolsUnfreezesTheSurface) {
    VolumeCell* cell = UniformCell(*v, 0, 0, 0, 40000);
    cell->AllocAttributes();
    MCVertex vertex{};
    vertex.N = comms::cVec3(0, 0, 1);
    SetFreezeWeight(vertex, 30000);
    cell->Attrib->Vertices.Add(vertex);
    struct Case {
        int from, to;
        bool frozenAfter;
    } cases[] = {{40, 41, true}, {40, 17, true}, {16, 3, true}, {40, 16, false}, {40, 3, false}};
    for (const Case& c : cases) {
        // The weight is set again for each case, because a case that clears it would otherwise
        // leave the next one nothing to keep.
        SetFreezeWeight(cell->Attrib->Vertices[0], 30000);
        VoxelSculptTool::CurrentMode = c.from;
        VoxelSculptTool::SetCurrentMode(c.to, false);
        EXPECT_EQ(GetFreezeWeight(cell->Attrib->Vertices[0]) != 0, c.frozenAfter) << c.from << " to " << c.to;
    }
}

// Leaving the wrap or the axial mode with nothing applied asks first; only the first button
// applies, and the switch goes on either way.
TEST_F(VoxelModeServices, LeavingWrapOrAxialModeAsksBeforeApplying) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    VoxelSculptTool::SilentMode = false;
    // Without this hook the selection calls stay out of the log, which leaves the axial
    // application as its only possible entry.
    VoxelToolModeHooks::ClearSegSelection = nullptr;
    ModalAnswers::Script({{ModalAnswers::kEnter}, {ModalAnswers::kEscape}, {ModalAnswers::kEnter}});
    // The answers pair up with the modes: Enter for the wrap mode, Escape for the first axial
    // exit, Enter for the second. Three questions are asked, but "axial" is logged once.
    for (int left : {23, 24, 24}) {
        VoxelSculptTool::CurrentMode = left;
        VoxelSculptTool::SetCurrentMode(3, true);
        EXPECT_EQ(VoxelSculptTool::CurrentMode, 3);
    }
    ASSERT_EQ(ModalAnswers::Texts().size(), 3u);
    for (const std::string& text : ModalAnswers::Texts())
        EXPECT_NE(text.find(TextManager::GetText("NOTHING_APPLIED_HINT")), std::string::npos);
    EXPECT_EQ(Log(), std::vector<std::string>{"axial"}) << "the refused axial copies stay unapplied";
    ModalAnswers::Stop();
}

// The dock's models and splines panels are made once the dock holds their places; the merge mode
// shows the models, a curve mode entered from elsewhere the splines.
TEST_F(VoxelModeServices, DockPanelsAreMadeOnceAndBroughtForwardAfterwards) {
    static BaseWidget panels[2];
    VoxelToolModeHooks::CreateDockableModelsPanel = [](int kind, bool show) {
        Log().push_back("make " + std::to_string(kind) + (show ? " shown" : ""));
        return &panels[kind];
    };
    VoxelToolModeHooks::BringForward = [](BaseWidget* w) { Log().push_back(w == &panels[0] ? "forward 0" : "forward 1"); };
    VoxelToolModeHooks::ClearSegSelection = nullptr;
    VoxelSculptTool::CurrentMode = 3;
    VoxelSculptTool::SetCurrentMode(30, true);
    EXPECT_EQ(Log(), std::vector<std::string>{"make 0 shown"}) << "no dock: only the merge mode's own panel";

    // The first switch has already made the models panel, so the pointer is cleared to let the
    // dock part of the test begin with neither panel made.
    VoxelSculptTool::ModelsMenu = nullptr;
    VoxelToolModeHooks::DockHasPanel = [](const char* id) { return std::string(id) == "Models" || std::string(id) == "Splines"; };
    using L = std::vector<std::string>;
    // The switch to 5 makes both panels without showing them, because the dock has places for
    // both. Then 30 brings the models forward and 32 the splines. Going from 32 to 33 stays among
    // the curve modes and does nothing, as does leaving for 3.
    const std::pair<int, L> steps[] = {
        {5, L{"make 0", "make 1"}}, {30, L{"forward 0"}}, {32, L{"forward 1"}}, {33, L{}}, {3, L{}}};
    for (const auto& [mode, calls] : steps) {
        Log().clear();
        VoxelSculptTool::SetCurrentMode(mode, true);
        EXPECT_EQ(Log(), calls) << mode;
    }
    EXPECT_EQ(VoxelSculptTool::ModelsMenu, &panels[0]);
    EXPECT_EQ(VoxelSculptTool::SplinesMenu, &panels[1]);
}

} // namespace
