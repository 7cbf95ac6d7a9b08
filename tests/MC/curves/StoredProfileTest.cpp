// A profile mesh named in a stored curve set is looked up by file name in the curve profile
// library only: a damaged or hostile set cannot point the program at a path of its choosing.
#include "MC/curves/SplineBox.h"
#include "MC/curves/SplineBoxHooks.h"

#include "ClassEngine/reflection/MemoryBinStream.h"

#include <gtest/gtest.h>

namespace {

// Sets the library folder for one scope. The hook is a plain function without captures, so it
// reaches the folder through the static in Folder(), and the destructor removes the hook again.
struct Library {
    Library(const char* folder) {
        Folder() = folder;
        // A null folder leaves the hook unset, which stands for a program without a library.
        SplineBoxHooks::SplinesFolder = folder != nullptr ? +[] { return Folder(); } : nullptr;
    }
    ~Library() { SplineBoxHooks::SplinesFolder = nullptr; }
    static const char*& Folder() {
        static const char* folder = nullptr;
        return folder;
    }
};

TEST(StoredProfile, OnlyTheFileNameIsTakenAndOnlyFromTheLibrary) {
    // The name is cut after its last slash or backslash, and the folder gets a slash if it lacks
    // one. When no file name is left, as with ".." or "dir/", the path is empty.
    const struct {
        const char* folder;
        const char* name;
        const char* want;
    } rows[] = {
        {"/lib/", "arrow.obj", "/lib/arrow.obj"},
        {"/lib", "arrow.obj", "/lib/arrow.obj"},
        {"/lib/", "../../etc/passwd", "/lib/passwd"},
        {"/lib/", "/abs/path/x.obj", "/lib/x.obj"},
        {"/lib/", "C:\\old\\text.obj", "/lib/text.obj"},
        {"/lib/", "..", ""},
        {"/lib/", "dir/", ""},
        {nullptr, "arrow.obj", ""},
    };
    for (const auto& row : rows) {
        // Built anew for each row, so no row sees the folder of the one before.
        Library library(row.folder);
        EXPECT_EQ(StoredProfilePath(row.name), row.want) << row.name;
    }
}

TEST(StoredProfile, ARestoredSetKeepsItsNamesAndLoadsNothingMissing) {
    Library library("/no/such/library/");
    SplineBox box;
    const int c = box.AddCurve();
    box.AddPointToCurve(c, box.AddPoint(comms::cVec3(0, 0, 0), comms::cVec3(1, 1, 1)), nullptr);
    box.Curves[0].MeshName = "../../elsewhere/text.obj";
    MemoryBinStream s;
    box.Store(&s);
    // Storing leaves the stream at its end for writing; reading has to start from the first byte.
    s.SetReadPos(0);
    SplineBox back;
    ASSERT_TRUE(back.Restore(&s));
    ASSERT_EQ(back.Curves.size(), 1u);
    EXPECT_EQ(back.Curves[0].MeshName, "../../elsewhere/text.obj") << "stored again as it was";
    // MeshName keeps the stored text, while MeshPath is worked out from it on restoring. The file
    // does not exist, so ProfileMesh stays null, yet Restore still succeeds.
    EXPECT_EQ(back.Curves[0].MeshPath, "/no/such/library/text.obj");
    EXPECT_EQ(back.Curves[0].ProfileMesh, nullptr);
}

}  // namespace
