// The point-cloud readers: the registry of mesh-based readers and its file dialog, points and
// progress from a mesh, OBJ vertex lines and the line reader under them.
#include "MeshTestFiles.h"

#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/PointCloud.h"
#include "ui/widgets/FileDialogHooks.h"

#include <gtest/gtest.h>

using comms::cVec3;
using meshtest::TempDir;

namespace {

// One quad over four shared corners: a reader that went through triangle corners instead of
// positions would give more than four points.
const char* kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";

// Stands in for the file dialog. The state is static because the hook is a plain function without
// an object: Answer is what the user "picks", with an empty string acting as Cancel, and Seen
// keeps the last request for checking.
struct DialogScript {
    static inline FileDialogRequest Seen;
    static inline std::string Answer;
    static bool Show(const FileDialogRequest& request, char*, int, bool, std::string& chosen) {
        Seen = request;
        chosen = Answer;
        return !Answer.empty();
    }
};

// Installs the scripted dialog for one test and puts the hooks back afterwards.
class ScriptedDialog {
public:
    explicit ScriptedDialog(const std::string& answer)
        : show(FileDialogHooks::ShowFileDialog), remem(FileDialogHooks::RememFolderState) {
        // The old hooks were saved in the initialiser list, before anything here replaces them.
        // Seen is reset so that a test can't pass on an earlier test's request.
        DialogScript::Answer = answer;
        DialogScript::Seen = FileDialogRequest();
        FileDialogHooks::ShowFileDialog = DialogScript::Show;
        // Returns the initial folder unchanged, so no remembered folder affects the test.
        FileDialogHooks::RememFolderState = [](const char*, const char* initial) { return std::string(initial); };
    }
    ~ScriptedDialog() {
        FileDialogHooks::ShowFileDialog = show;
        FileDialogHooks::RememFolderState = remem;
    }

private:
    decltype(FileDialogHooks::ShowFileDialog) show;
    decltype(FileDialogHooks::RememFolderState) remem;
};

// Puts the bytes in a temporary file and calls ReadLine until it returns false. Lines are joined
// with a "|" after each, and the return values go to `results`.
std::string ReadAllLines(const std::string& bytes, int max, std::vector<bool>* results) {
    TempDir dir;
    meshtest::Write(dir.File("t"), bytes);
    FILE_ReadBinStream stream(dir.File("t").c_str());
    std::string joined;
    // `max` counts characters without the closing zero: with a limit of 4 the line "abcd" needs 5
    // bytes. The cases go up to 10.
    char line[64];
    // The bound ends the loop even if ReadLine never returns false.
    for (int guard = 0; guard < 10; ++guard) {
        const bool more = ReadLine(&stream, line, max);
        results->push_back(more);
        // Appended before the result is looked at, because the call that returns false may still
        // deliver the last line.
        joined += std::string(line) + "|";
        if (!more) break;
    }
    return joined;
}

} // namespace

TEST(PointCloud, OneReaderPerMeshCodecAndTheDialogFilter) {
    // Cloud readers are made from the installed mesh codecs, so this has to come before the first
    // query.
    comms::InstallMeshCodecs();
    ASSERT_EQ(BasicCloud::GetNumCodecs(), 5);
    EXPECT_EQ(BasicCloud::GetNumCodecs(), 5);  // created once
    EXPECT_STREQ(BasicCloud::GetCodecExt(3), "Stl");
    // Lookup ignores case and returns the shared reader itself, not a new one per call.
    EXPECT_EQ(BasicCloud::GetCloudReader("STL"), BasicCloud::GetCloudReader("stl"));
    EXPECT_EQ(BasicCloud::GetCloudReader("stl"), BasicCloud::Codecs[3]);
    EXPECT_EQ(BasicCloud::GetCloudReader("xyz"), nullptr);
    EXPECT_EQ(BasicCloud::GetReader("/tmp/cloud.xyz"), nullptr);

    // The empty answer cancels the dialog, but the request has been recorded by then and can be
    // checked.
    ScriptedDialog cancelled("");
    EXPECT_EQ(BasicCloud::GetReaderFromDialog(), nullptr);
    // All formats share a single filter entry, listed in codec order.
    ASSERT_EQ(DialogScript::Seen.Filters.size(), 1u);
    EXPECT_EQ(DialogScript::Seen.Filters[0].first, "Obj,Lwo,Fbx,Stl,Ply");
    EXPECT_EQ(DialogScript::Seen.Filters[0].second, "*.Obj;*.Lwo;*.Fbx;*.Stl;*.Ply");
    EXPECT_FALSE(DialogScript::Seen.Save);
}

TEST(PointCloud, ChosenMeshYieldsEveryPositionThenFalse) {
    comms::InstallMeshCodecs();
    TempDir dir;
    meshtest::Write(dir.File("square.obj"), kSquare);
    ScriptedDialog chosen(dir.File("square.obj"));
    // The reader comes back already opened on the chosen file, so points can be read at once.
    BasicCloud* reader = BasicCloud::GetReaderFromDialog();
    ASSERT_NE(reader, nullptr);
    EXPECT_STREQ(reader->GetExt(), "Obj");
    std::vector<cVec3> points;
    std::vector<int> progress;
    cVec3 p;
    while (reader->ReadPoint(p)) {
        points.push_back(p);
        progress.push_back(reader->GetProgress());
    }
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3], cVec3(0, 1, 0));
    EXPECT_EQ(progress, (std::vector<int>{50, 75, 100, 125}));  // (next + 1) x 100 / 4
    EXPECT_FALSE(reader->ReadPoint(p));
    // A second pass starts over; a file that cannot be loaded gives no points.
    ASSERT_TRUE(reader->Open(dir.File("square.obj").c_str()));
    ASSERT_TRUE(reader->ReadPoint(p));
    EXPECT_EQ(p, cVec3(0, 0, 0));
    // The reader is picked by extension alone, so a missing file still yields the shared Obj
    // reader. The failed load shows only in the absence of points.
    EXPECT_EQ(BasicCloud::GetReader(dir.File("missing.obj").c_str()), reader);
    EXPECT_FALSE(reader->ReadPoint(p));
    // Without points there is nothing to divide by, so progress has to be a plain 0.
    EXPECT_EQ(reader->GetProgress(), 0);
    reader->Close();
}

TEST(PointCloud, ObjTextGivesOnlyVertexLines) {
    TempDir dir;
    // "vn" and "vt" also begin with v, so the next character must be a blank or a tab. "v 7 8" has
    // too few numbers and is skipped without ending the read. The last line counts although no
    // line break follows it.
    meshtest::Write(dir.File("a.obj"), "# c\nvn 0 0 1\nvt 0.5 0.5\nv 1 2 3\nv\t4 5 6\nv 7 8\nf 1 2 3\nv 9 10 11");
    ObjCloud reader;
    cVec3 p;
    EXPECT_FALSE(reader.ReadPoint(p));  // nothing opened
    ASSERT_TRUE(reader.Open(dir.File("a.obj").c_str()));
    std::vector<cVec3> points;
    while (reader.ReadPoint(p)) points.push_back(p);
    EXPECT_EQ(points, (std::vector<cVec3>{cVec3(1, 2, 3), cVec3(4, 5, 6), cVec3(9, 10, 11)}));
    EXPECT_EQ(reader.GetProgress(), 100);
    reader.Close();
    EXPECT_FALSE(reader.Open(dir.File("missing.obj").c_str()));
}

TEST(PointCloud, LinesSkipLeadingBreaksAndStopAtTheLimitOrAZero) {
    struct Case {
        std::string bytes;
        int max;
        std::string lines;
        std::vector<bool> results;
    } cases[] = {
        {"\r\n\nab\r\ncd", 10, "ab|cd|", {true, false}},
        {"abcdef\n", 4, "abcd|f||", {true, true, false}},  // 'e' ends the full line and is dropped
        {std::string("ab\0cd\n", 6), 10, "ab|", {false}},
        {"", 10, "|", {false}},
    };
    // A result of false means the input is over, though the text read with it still counts: "cd"
    // arrives with false. In the second case the limit of 4 gives "abcd", then "f", then an empty
    // line at the end. A zero byte ends reading for good, so "cd" behind it is never seen; that
    // string is built with an explicit length to keep the zero.
    for (const Case& c : cases) {
        std::vector<bool> results;
        EXPECT_EQ(ReadAllLines(c.bytes, c.max, &results), c.lines) << c.lines;
        EXPECT_EQ(results, c.results) << c.lines;
    }
}
