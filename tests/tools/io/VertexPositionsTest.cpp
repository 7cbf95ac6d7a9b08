#include "tools/io/VertexPositions.h"

#include "framework/platform/cDialogScript.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using comms::cVec3;

namespace {

// The scene mesh as a row of three unit quads (vertices 0-3 along the bottom, 4-7 along the
// top); each face belongs to the sub-object named for it.
struct VertexPositions : ::testing::Test {
    TempFolder folder{"morv_positions"};
    std::vector<cVec3> before;

    void Build(const std::vector<const char*>& names, const std::vector<int>& objectOfFace) {
        meshtest::BuildGrid(PMS, 3, 1, 0);
        for (const char* n : names) {
            auto* o = new OneSubObject;
            o->Name.Assign(n);
            PMS.AddSubObject(o);
        }
        for (int f = 0; f < 3; ++f) PMS.Faces[f].ObjIdx = (unsigned short)objectOfFace[size_t(f)];
        before = Positions();
    }
    void TearDown() override { PMS.Clear(false); }

    static std::vector<cVec3> Positions() {
        std::vector<cVec3> p;
        for (int i = 0; i < PMS.Verts.NValues; ++i) p.emplace_back(PMS.Verts[i].x, PMS.Verts[i].y, PMS.Verts[i].z);
        return p;
    }
    // File position k of the fixtures: (10 + k, 20 + k, 30 + k).
    static cVec3 FilePos(int k) { return cVec3(float(10 + k), float(20 + k), float(30 + k)); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    // The file's positions 0 .. count-1, then the given object and face lines.
    static std::string Obj(int count, const std::string& rest) {
        std::string s;
        for (int k = 0; k < count; ++k) {
            const cVec3 p = FilePos(k);
            s += "v " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n";
        }
        return s + rest;
    }
    // Which vertices moved, each to which file position (-1 stayed).
    std::vector<int> Moved() const {
        std::vector<int> out;
        const std::vector<cVec3> now = Positions();
        for (size_t i = 0; i < now.size(); ++i) {
            int which = -1;
            for (int k = 0; k < 16 && which < 0; ++k)
                if (cVec3::Distance(now[i], FilePos(k) - PMS.Shift) < 1e-4f) which = k;
            if (which < 0) {
                EXPECT_LT(cVec3::Distance(now[i], before[i]), 1e-6f) << "vertex " << i;
            }
            out.push_back(which);
        }
        return out;
    }
};

TEST_F(VertexPositions, AnObjectMovesTheSubObjectOfItsNameElseTheLastThatBeginsWithIt) {
    const std::string path = Write("head.obj", Obj(4, "o Head\nf 1 2 3 4\n"));
    struct Case {
        std::vector<const char*> names;
        std::vector<int> objectOfFace;
        std::vector<int> moved;
    } cases[] = {
        // Exact name first: Head (face 0: vertices 0, 1, 4, 5) rather than the later Head_eyes.
        {{"Head", "Head_eyes", "Body"}, {0, 1, 2}, {0, 1, -1, -1, 2, 3, -1, -1}},
        // No exact name: the last whose name begins with it (face 2: vertices 2, 3, 6, 7).
        {{"Head_eyes", "Head_teeth"}, {0, 0, 1}, {-1, -1, 0, 1, -1, -1, 2, 3}},
        // No sub-object of that name: nothing moves.
        {{"Body", "Arm"}, {0, 1, 1}, {-1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names[0]);
        PMS.Clear(false);
        Build(c.names, c.objectOfFace);
        ImportPositions(path.c_str());
        EXPECT_EQ(Moved(), c.moved);
    }
}

TEST_F(VertexPositions, PositionsAndVerticesPairInAscendingOrderAsFarAsBothGo) {
    Build({"Body"}, {0, 0, 0});
    // Six file positions (named out of order) for the eight vertices: the six lowest move.
    ImportPositions(Write("few.obj", Obj(6, "o Body\nf 6 5 2 1\nf 3 4 2\n")).c_str());
    EXPECT_EQ(Moved(), (std::vector<int>{0, 1, 2, 3, 4, 5, -1, -1}));
    // Surplus file positions are ignored.
    PMS.Clear(false);
    Build({"Body"}, {0, 0, 0});
    ImportPositions(Write("many.obj", Obj(10, "o Body\nf 1 2 3 4 5 6 7 8 9 10\n")).c_str());
    EXPECT_EQ(Moved(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(VertexPositions, AVertexOfTwoSubObjectsTakesThePositionOfTheLaterObject) {
    Build({"A", "B", "C"}, {0, 1, 2});
    // A: vertices 0, 1, 4, 5 from positions 0-3; B: vertices 1, 2, 5, 6 from positions 4-7.
    ImportPositions(Write("two.obj", Obj(8, "o A\nf 1 2 3 4\no B\nf 5 6 7 8\n")).c_str());
    EXPECT_EQ(Moved(), (std::vector<int>{0, 4, 5, -1, 2, 6, 7, -1}));
}

TEST_F(VertexPositions, PositionsAreTakenRelativeToTheMeshShift) {
    Build({"Body"}, {0, 0, 0});
    PMS.Shift = FilePos(0);
    ImportPositions(Write("shift.obj", Obj(1, "o Body\nf 1 1 1\n")).c_str());
    EXPECT_LT(cVec3::Distance(Positions()[0], cVec3::Zero), 1e-6f);
}

TEST_F(VertexPositions, AFileThatCannotBeUsedMovesNothingAndIsNamed) {
    Build({"Body"}, {0, 0, 0});
    const std::string damaged = Write("nine.obj", Obj(4, "o Body\nf 1 2 9 4\n"));
    const std::string missing = folder / "missing.obj";
    for (const std::string& path : {damaged, missing}) {
        SCOPED_TRACE(path);
        const size_t start = comms::cLog::GetLog()->Length();
        ImportPositions(path.c_str());
        EXPECT_EQ(Moved(), std::vector<int>(8, -1));
        const std::string log = comms::cLog::GetLog()->ToCharPtr();
        EXPECT_NE(log.find(path, start), std::string::npos) << log.substr(start);
    }
}

} // namespace

namespace {

TEST_F(VertexPositions, TheCommandAsksForTheModelFileAndImportsIt) {
    Build({"Body"}, {0, 0, 0});
    const std::string path = Write("asked.obj", Obj(8, "o Body\nf 1 2 3 4 5 6 7 8\n"));
    comms::cDialogScript::ScriptAnswers({path.c_str()});
    ImportPositions();
    comms::cDialogScript::ClearScript();
    EXPECT_EQ(Moved(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A cancelled dialog imports nothing (scripted: once the toolkit is up, an unscripted
    // dialog would wait on the display for a user).
    PMS.Clear(false);
    Build({"Body"}, {0, 0, 0});
    comms::cDialogScript::ScriptAnswers({""});
    ImportPositions();
    comms::cDialogScript::ClearScript();
    EXPECT_EQ(Moved(), std::vector<int>(8, -1));
}

} // namespace
