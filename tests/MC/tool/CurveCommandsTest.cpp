// The curve commands of the voxel tool: which set they act on, their undo steps and
// preconditions, the sharp and closed toggles, the curve files with a damaged file refused, and
// the export of the swept tubes.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "ui/widgets/FileDialogHooks.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

using T = VoxelSculptTool;

// Puts every curve command test on a fresh volume with the three curve sets empty and the file
// dialog replaced by a fake. The fake's state sits in static functions because the hook lambdas
// capture nothing and so cannot reach the fixture object.
class CurveCommands : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        StartVolumeUndo();
        // Both the current and the last used volume point at the same new volume, so a command
        // finds it whichever of the two it reads.
        CurVObj = LastUsedVO = NewVolume("Body");
        tool.CurvesBox.Clear();
        tool.TextBox.Clear();
        tool.SplineStrokeBox.Clear();
        Chosen() = "";
        Remembered().clear();
        // Stands in for the user. An empty Chosen() is a cancel: the request is recorded, but path
        // and folder stay untouched. Otherwise the chosen path is handed back and the folder
        // buffer receives "picked/", which the tests later look for in Remembered().
        FileDialogHooks::ShowFileDialog = [](const FileDialogRequest& d, char* folder, int, bool, std::string& chosen) {
            Dialogs().push_back(d);
            if (Chosen().empty()) return false;
            chosen = Chosen();
            std::snprintf(folder, 64, "picked/");
            return true;
        };
        // Keeps each remembered folder as key=folder, so one string comparison checks both the key
        // a command uses and the folder the dialog gave it.
        FileDialogHooks::MemFolderState = [](const char* key, const char* folder) {
            Remembered().push_back(std::string(key) + "=" + folder);
        };
        Dialogs().clear();
    }
    void TearDown() override {
        // The hooks are global, so they are unset here; otherwise the fake dialog would go on
        // answering in tests outside this fixture.
        FileDialogHooks::ShowFileDialog = nullptr;
        FileDialogHooks::MemFolderState = nullptr;
        tool.CurvesBox.Clear();
        tool.TextBox.Clear();
        tool.SplineStrokeBox.Clear();
        UndoMaster::RemoveAllFromDisk();
        VoxelToolScene::TearDown();
    }
    static std::string& Chosen() {
        static std::string path;
        return path;
    }
    static std::vector<std::string>& Remembered() {
        static std::vector<std::string> keys;
        return keys;
    }
    static std::vector<FileDialogRequest>& Dialogs() {
        static std::vector<FileDialogRequest> shown;
        return shown;
    }
    // A curve of `n` points along x, current, with its point `current` current (-1 none).
    static void Curve(SplineBox& box, int n, int current) {
        // The new curve joins those already in the box, so callers wanting exactly one curve clear
        // the box first.
        box.AddCurve();
        for (int i = 0; i < n; ++i) box.AddScreenPoint2(comms::cVec3(float(i), 0, 0), 1, 1, comms::cVec3::Zero);
        // Set after the points are added, so the requested index holds whatever adding them did to
        // the current point.
        box.CurrPoint = current;
        // Clears the flag on all curves of the box, so that a Changed seen later comes from the
        // command under test and not from this setup.
        for (SplineCurve& c : box.Curves) c.Changed = false;
    }
    // Reads the first curve only, which is enough for tests that clear the box before building
    // their curve.
    static std::vector<unsigned short> Flags(const SplineBox& box) {
        std::vector<unsigned short> out;
        for (const SplinePointAtrib& r : box.Curves[0].Refs) out.push_back(r.Flags);
        return out;
    }
    VoxelSculptTool& tool = m_VoxelSculptTool;
};

// Sharpness is the lowest bit of a record's flags, and the other bits must survive the toggle.
// With no point current, one sharp record is enough to turn all smooth: {0, 3, 0} becomes {0, 2,
// 0}, where the 2 stays. With none sharp, {0, 2, 0} becomes {1, 3, 1}.
TEST_F(CurveCommands, TheSharpToggleFollowsTheSelectedRecords) {
    const struct {
        const char* what;
        std::vector<unsigned short> before;
        int current;
        std::vector<unsigned short> after;
    } rows[] = {
        {"no point current, none sharp: all become sharp", {0, 2, 0}, -1, {1, 3, 1}},
        {"no point current, one sharp: all become smooth", {0, 3, 0}, -1, {0, 2, 0}},
        {"a current point toggles only its record", {0, 0, 1}, 1, {0, 1, 1}},
        {"a sharp current point becomes smooth", {1, 1, 0}, 0, {0, 1, 0}},
    };
    for (const auto& row : rows) {
        tool.CurvesBox.Clear();
        Curve(tool.CurvesBox, 3, row.current);
        for (size_t i = 0; i < row.before.size(); ++i) tool.CurvesBox.Curves[0].Refs[i].Flags = row.before[i];
        // The level is read after the curve is built, so the comparison below covers the toggle
        // alone.
        const int level = UndoMaster::UndoLevel;
        tool.SPL_HARDNESS();
        EXPECT_EQ(Flags(tool.CurvesBox), row.after) << row.what;
        EXPECT_TRUE(tool.CurvesBox.Curves[0].Changed) << row.what;
        EXPECT_EQ(UndoMaster::UndoLevel, level) << row.what << ": a toggle drops no undo step";
    }
}

// A single point stays open on both calls, while two points close on the first call and open again
// on the second. Even the refused closing of one point marks the curve as changed.
TEST_F(CurveCommands, ClosingNeedsTwoPointsButAlwaysRebuildsTheSweep) {
    for (int n : {1, 2}) {
        tool.CurvesBox.Clear();
        Curve(tool.CurvesBox, n, -1);
        tool.SPL_CLOSENESS();
        EXPECT_EQ(tool.CurvesBox.Curves[0].Closed, n > 1) << n;
        EXPECT_TRUE(tool.CurvesBox.Curves[0].Changed) << n;
        tool.SPL_CLOSENESS();
        EXPECT_FALSE(tool.CurvesBox.Curves[0].Closed) << n;
    }
}

// Only mode 38 sends the new curve to the text set; 32, 33 and 36 send it to the curves set. The
// stroke set stays empty in all four modes, so a command that added to two sets at once would fail
// here.
TEST_F(CurveCommands, CommandsActOnTheTextSetOnlyInTheTextMode) {
    for (int mode : {38, 32, 33, 36}) {
        tool.CurvesBox.Clear();
        tool.TextBox.Clear();
        T::CurrentMode = mode;
        tool.SPL_NEW_CURVE();
        SplineBox& expected = mode == 38 ? tool.TextBox : tool.CurvesBox;
        SplineBox& other = mode == 38 ? tool.CurvesBox : tool.TextBox;
        EXPECT_EQ(expected.Curves.size(), 1u) << mode;
        EXPECT_TRUE(other.Curves.empty()) << mode;
        EXPECT_TRUE(tool.SplineStrokeBox.Curves.empty()) << mode;
    }
}

// Runs each command with and without a current curve. Those marked needsCurve must leave the undo
// level alone when there is none, while SPL_NEW_CURVE and SPL_TUBE drop their step either way.
TEST_F(CurveCommands, EditsDropOneUndoStepAndNeedACurrentCurve) {
    const struct {
        const char* name;
        void (T::*command)();
        bool needsCurve;
    } rows[] = {
        {"SPL_NEW_CURVE", &T::SPL_NEW_CURVE, false}, {"SPL_DEL_CURVE", &T::SPL_DEL_CURVE, true},
        {"SPL_RESET_ANGLES", &T::SPL_RESET_ANGLES, true}, {"SPL_RESET_SCALE", &T::SPL_RESET_SCALE, true},
        {"SPL_TUBE", &T::SPL_TUBE, false},
    };
    for (const auto& row : rows) {
        for (bool withCurve : {true, false}) {
            tool.CurvesBox.Clear();
            Curve(tool.CurvesBox, 2, -1);
            // Gives the records angles and scales that differ from what a reset leaves, so both
            // resets have something to undo.
            for (SplinePointAtrib& r : tool.CurvesBox.Curves[0].Refs) {
                r.Angles = comms::cVec3(1, 2, 3);
                r.Scale = comms::cVec3(2, 2, 2);
            }
            // The curve itself stays in the box; only the index says that none is current.
            if (!withCurve) tool.CurvesBox.CurrCurve = -1;
            const int level = UndoMaster::UndoLevel;
            std::invoke(row.command, tool);
            // A row such as SPL_DEL_CURVE with no curve gives false and expects the same level;
            // SPL_TUBE with no curve gives true and expects one more.
            const bool acts = withCurve || !row.needsCurve;
            EXPECT_EQ(UndoMaster::UndoLevel, level + (acts ? 1 : 0)) << row.name << " with curve " << withCurve;
        }
    }
    // The effects of the resets and of the delete on the current curve.
    Curve(tool.CurvesBox, 2, -1);
    // back() is the curve just added. The box still holds the one left by the last row of the
    // loop, so there are two curves here and one after the delete.
    tool.CurvesBox.Curves.back().Refs[0].Angles = comms::cVec3(5, 6, 7);
    tool.CurvesBox.Curves.back().Refs[1].Scale = comms::cVec3(3, 3, 3);
    tool.SPL_RESET_ANGLES();
    tool.SPL_RESET_SCALE();
    const SplineCurve& c = tool.CurvesBox.Curves.back();
    // The sum was 5 + 6 + 7 = 18 before the reset, and the product on the next line was 3 * 3 * 3
    // = 27.
    EXPECT_EQ(c.Refs[0].Angles.x + c.Refs[0].Angles.y + c.Refs[0].Angles.z, 0);
    EXPECT_EQ(c.Refs[1].Scale.x * c.Refs[1].Scale.y * c.Refs[1].Scale.z, 1);
    const size_t curves = tool.CurvesBox.Curves.size();
    tool.SPL_DEL_CURVE();
    EXPECT_EQ(tool.CurvesBox.Curves.size(), curves - 1);
    // Deleting leaves no curve current, even though another one is still in the box.
    EXPECT_EQ(tool.CurvesBox.CurrCurve, -1);
}

// With point 1 current the curve goes from three records to two. With none current it keeps all
// three, yet the undo level still rises by one.
TEST_F(CurveCommands, DeletingAPointDropsItsUndoStepEvenWithNothingToDelete) {
    for (int current : {1, -1}) {
        tool.CurvesBox.Clear();
        Curve(tool.CurvesBox, 3, current);
        const int level = UndoMaster::UndoLevel;
        tool.SPL_DEL_POINT();
        EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << current;
        EXPECT_EQ(tool.CurvesBox.Curves[0].Refs.size(), current == -1 ? 3u : 2u) << current;
    }
}

// The profile name is held twice, by the set and by each curve, and the command must empty both
// and mark the curve for a new sweep. Curve() left Changed false, so a true value is the command's
// doing.
TEST_F(CurveCommands, TheTubeCommandClearsTheProfileOfTheModesSetAndOfTheStrokeSet) {
    T::CurrentMode = 38;
    for (SplineBox* box : {&tool.TextBox, &tool.SplineStrokeBox, &tool.CurvesBox}) {
        Curve(*box, 2, -1);
        box->MeshName = "profile.obj";
        box->Curves[0].MeshName = "profile.obj";
    }
    tool.SPL_TUBE();
    for (SplineBox* box : {&tool.TextBox, &tool.SplineStrokeBox}) {
        EXPECT_TRUE(box->MeshName.empty());
        EXPECT_TRUE(box->Curves[0].MeshName.empty());
        EXPECT_TRUE(box->Curves[0].Changed);
    }
    EXPECT_EQ(tool.CurvesBox.MeshName, "profile.obj") << "the curves mode's set is not the text mode's";
}

// Saves the text set, compares the file byte by byte with the set's own record, loads it back, and
// then checks that an unreadable file leaves the set as it was.
TEST_F(CurveCommands, ACurveFileCarriesTheModesSetAndADamagedOneIsRefusedByName) {
    T::CurrentMode = 38;
    Curve(tool.TextBox, 3, 1);
    tool.TextBox.Curves[0].Closed = true;
    // The expected bytes are taken from the set before the command runs, through the same Store
    // that writes a set's record.
    MemoryBinStream expected;
    tool.TextBox.Store(&expected);

    Chosen() = folder + "/letters.curves";
    tool.SAVE_CURVE();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_TRUE(Dialogs()[0].Save);
    EXPECT_EQ(Dialogs()[0].DefaultExt, "curves");
    ASSERT_EQ(Dialogs()[0].Filters.size(), 1u);
    EXPECT_EQ(Dialogs()[0].Filters[0], (std::pair<std::string, std::string>("curves", "*.curves")));
    // The folder remembered is the one the dialog wrote into its buffer, here "picked/", and not
    // the folder of the chosen path.
    EXPECT_EQ(Remembered(), std::vector<std::string>{"SAVERAW=picked/"});
    std::ifstream in(Chosen(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. Binary mode above keeps the bytes unconverted.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is passed explicitly because the record may contain zero bytes, at which a plain
    // C string would end.
    EXPECT_EQ(bytes, std::string(reinterpret_cast<char*>(expected.GetData()), size_t(expected.Size())))
        << "the file is the set's record, nothing before or after";

    // Emptied first, so the closed curve found afterwards can only have come from the file.
    tool.TextBox.Clear();
    tool.LOAD_CURVE();
    ASSERT_EQ(tool.TextBox.Curves.size(), 1u);
    EXPECT_TRUE(tool.TextBox.Curves[0].Closed);
    EXPECT_TRUE(tool.CurvesBox.Curves.empty());
    EXPECT_TRUE(Messages().empty());

    // Cut in the point list: refused with one message naming the file, the set unchanged.
    const std::string cut = folder + "/cut.curves";
    // The temporary stream closes at the end of this statement, so the 69 bytes are on disk before
    // the load opens the file.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 29 + 40);
    // Adds a second curve, so the set now differs from the saved file and a partial load would
    // show in the comparison.
    Curve(tool.TextBox, 2, -1);
    MemoryBinStream before;
    tool.TextBox.Store(&before);
    for (const std::string& path : {cut, folder + "/missing.curves"}) {
        // Cleared for each path, so that exactly one message per refused file can be asserted.
        Messages().clear();
        Chosen() = path;
        tool.LOAD_CURVE();
        ASSERT_EQ(Messages().size(), 1u) << path;
        EXPECT_NE(Messages()[0].find(path), std::string::npos) << Messages()[0];
        MemoryBinStream after;
        tool.TextBox.Store(&after);
        // The sizes must match before memcmp runs, since it reads before.Size() bytes from both
        // buffers.
        ASSERT_EQ(after.Size(), before.Size()) << path;
        EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(), size_t(before.Size())), 0) << path;
    }
}

// All three commands still open their dialog, but a cancel must stop them before a folder is
// remembered or the set is touched.
TEST_F(CurveCommands, ACancelledDialogChangesNothing) {
    Curve(tool.CurvesBox, 2, -1);
    Chosen() = "";
    tool.LOAD_CURVE();
    tool.SAVE_CURVE();
    tool.SPL_EXPORT();
    EXPECT_EQ(Dialogs().size(), 3u);
    EXPECT_TRUE(Remembered().empty());
    EXPECT_EQ(tool.CurvesBox.Curves.size(), 1u);
}

// A tube of one quad and one triangle over five positions.
comms::cMeshConatainer* Tube(float x) {
    // The caller owns the returned mesh; the export test hands it to a curve's Tube.
    auto* m = new comms::cMeshConatainer;
    for (int i = 0; i < 5; ++i) m->Positions.Add(comms::cVec3(x, float(i), 0));
    // Each face is a head, with the corner count first, followed by that many corners, with the
    // position index first. The quad takes 1 + 4 entries and the triangle 1 + 3, nine in all. The
    // sevens in the heads and the distinct other corner indices show what the export drops and
    // what it keeps.
    const int raw[][3] = {{4, 7, 7}, {0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 8, 9}, {3, 0, 0}, {4, 10, 11}, {2, 12, 13}, {0, 14, 15}};
    for (const auto& r : raw) m->Raw.Add(comms::cVec<int, 3>(r[0], r[1], r[2]));
    return m;
}

// Two of three curves carry a tube, so the result must hold 2 * 5 positions and 2 * 9 face entries
// under a single object and material.
TEST_F(CurveCommands, TheExportJoinsTheTubesOfTheSweptCurves) {
    SplineBox& box = tool.CurvesBox;
    Curve(box, 2, -1);
    Curve(box, 2, -1);
    Curve(box, 2, -1);
    box.Curves[0].Tube.reset(Tube(0));
    box.Curves[2].Tube.reset(Tube(9));  // the middle curve was never swept
    // Points at one place: the full-detail rebuild keeps the tubes given here.
    for (SplineBoxPoint& p : box.SharedPoints) p.Pos = comms::cVec3::Zero;
    // Starts in the coarse state, so the check after the export proves that it switched the set to
    // full detail.
    box.CoarseSweep = true;
    comms::cMeshConatainer out;
    T::ExportCurveTubes(box, out);
    EXPECT_FALSE(box.CoarseSweep);
    ASSERT_EQ(out.Objects.Count(), 1);
    EXPECT_STREQ(out.Objects[0].Name.ToCharPtr(), "Spline");
    ASSERT_EQ(out.Materials.Count(), 1);
    EXPECT_STREQ(out.Materials[0].Name.ToCharPtr(), "Spline");
    ASSERT_EQ(out.Positions.Count(), 10);
    // Position 5 is the first of the second tube, which was built at x = 9.
    EXPECT_EQ(out.Positions[5].x, 9);
    ASSERT_EQ(out.Raw.Count(), 18);
    // Heads lose their material and object; corners move past the first tube's five positions
    // and keep their other two indices.
    EXPECT_EQ(out.Raw[0], (comms::cVec<int, 3>(4, 0, 0)));
    // Entry 5 is the triangle's head, after the quad's head and its four corners.
    EXPECT_EQ(out.Raw[5], (comms::cVec<int, 3>(3, 0, 0)));
    EXPECT_EQ(out.Raw[9], (comms::cVec<int, 3>(4, 0, 0)));
    // The second tube's first corner was {0, 1, 2}; only its position index moves, 0 + 5 = 5.
    EXPECT_EQ(out.Raw[10], (comms::cVec<int, 3>(5, 1, 2)));
    // The last corner, {0, 14, 15}, moves in the same way to {5, 14, 15}.
    EXPECT_EQ(out.Raw[17], (comms::cVec<int, 3>(5, 14, 15)));
}

// With no tube to join, the file must still name the object but have no vertex or face lines.
TEST_F(CurveCommands, ExportingUnsweptCurvesWritesTheNamedObjectWithoutGeometry) {
    comms::InstallMeshCodecs();
    comms::cMeshIO::Init();
    Curve(tool.CurvesBox, 3, -1);
    T::CurrentMode = 38;  // the export always takes the curves mode's set
    Chosen() = folder + "/tubes.obj";
    tool.SPL_EXPORT();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].DefaultExt, "obj");
    EXPECT_NE(Dialogs()[0].Filters[0].first.find("Obj"), std::string::npos);
    EXPECT_EQ(Dialogs()[0].Filters[0].first, Dialogs()[0].Filters[0].second);
    EXPECT_EQ(Remembered(), std::vector<std::string>{"OPENOBJ=picked/"});
    std::ifstream in(Chosen());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Spline"), std::string::npos) << text.str();
    // The newline and the trailing space match only a line that starts with a plain v, not vn or
    // vt lines or a letter inside a name.
    EXPECT_EQ(text.str().find("\nv "), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("\nf "), std::string::npos) << text.str();
}

}  // namespace
