// The materials panel's commands through their real question boxes: which material is current
// after a deletion, what the properties box writes back, and the new material's way in.
#include "tests/support/TempFolder.h"
#include "tests/ui/files/FileCommandsFixture.h"

#include "framework/platform/cIO.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/files/MapParamClasses.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/Widgets.h"
#include "tests/support/ProcessFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;

// Puts an empty pen list and a temporary program folder in place of the process-wide ones, and
// gives the old ones back afterwards. The pen list, the current index and the current pointer are
// globals, so whatever a test left in them would reach the next one.
class MaterialCommands : public filetest::ModalCommandTest {
protected:
    void SetUp() override {
        ModalCommandTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be asked for
        // again here before any global is touched.
        if (IsSkipped()) return;
        // The materials are saved into the program folder, which is here the write folder too:
        // each test counts the files of its own.
        keptProgram_ = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        const std::string pattern = MakeTempFolder("morv-materials-");
        ASSERT_FALSE(pattern.empty());
        program_ = pattern;
        comms::cIO::SetDefaultSourceFolder(program_.c_str());
        comms::cIO::SetDefaultSourceWriteFolder(program_.c_str());
        // The pointers themselves are set aside, not copies of the materials. They must be out of
        // the list before a test begins, because Forget deletes whatever the list holds.
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i) kept_.push_back(GeneralPen::Pens[i]);
        keptCurrent_ = GeneralPen::CurrentPen;
        keptPtr_ = GeneralPen::CurrentPenPtr;
        GeneralPen::Pens.Clear();
    }
    void TearDown() override {
        // After a skip nothing was set aside, and restoring would overwrite the globals with the
        // empty defaults of the members below.
        if (!IsSkipped()) {
            // The test's own materials are deleted first. The kept ones then go back in their old
            // order, so that the kept index and pointer again mean the same material.
            Forget();
            for (OnePenStyle* pen : kept_) GeneralPen::Pens.Add(pen);
            GeneralPen::CurrentPen = keptCurrent_;
            GeneralPen::CurrentPenPtr = keptPtr_;
            comms::cIO::SetDefaultSourceFolder(keptProgram_.c_str());
            comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
            // With an error code the removal reports a failure instead of throwing, so the base
            // TearDown still runs.
            std::error_code ignored;
            std::filesystem::remove_all(program_, ignored);
        }
        ModalCommandTest::TearDown();
    }
    // Frees the materials and empties the list, but leaves CurrentPen and CurrentPenPtr as they
    // were. The pointer may then refer to a deleted material, so Materials or the restoring in
    // TearDown must follow before it is read.
    static void Forget() {
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i) delete GeneralPen::Pens[i];
        GeneralPen::Pens.Clear();
    }
    // `count` materials named by their first image "m0", "m1", ...; `current` is current.
    void Materials(int count, int current) {
        // Appends to whatever the list holds, so a caller that wants exactly `count` entries
        // starts from an empty list. `current` must lie between 0 and count - 1, as it is used as
        // an index unchecked.
        for (int i = 0; i < count; ++i) {
            auto* pen = new OnePenStyle;
            pen->FileName.Assign(("m" + std::to_string(i)).c_str());
            GeneralPen::Pens.Add(pen);
        }
        // The current material is held twice, as an index and as a pointer. Both are set together
        // because CurrentName expects them to agree.
        GeneralPen::CurrentPen = current;
        GeneralPen::CurrentPenPtr = GeneralPen::Pens[current];
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (int i = 0; i < GeneralPen::Pens.NValues; ++i) out.push_back(GeneralPen::Pens[i]->FileName.GetText());
        return out;
    }
    static std::string CurrentName() {
        // Checks in passing that index and pointer name the same material, so each use of this
        // helper also catches a command that updated one and forgot the other.
        EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[GeneralPen::CurrentPen]);
        return GeneralPen::CurrentPenPtr->FileName.GetText();
    }
    // The material files the last save left in the current material folder.
    int SavedMaterials() const {
        int n = 0;
        std::string folder = comms::cIO::EnsureAbsolutePath(GeneralPen::MFolder.GetCurrFolder()).ToCharPtr();
        // The folder may be written with backslashes, which are turned into slashes before it is
        // searched as a file path.
        for (char& c : folder) c = c == '\\' ? '/' : c;
        // Counts files directly in the folder with a four-character stem: "abcd.xml" has 8
        // characters and ".xml" from position 4. The length is tested first, so substr is not
        // reached for a name shorter than 4, where it would throw. The comparison adds 0 or 1.
        for (const std::string& f : filetest::FilesBelow(folder))
            n += f.size() == 8 && f.substr(4) == ".xml";
        return n;
    }

private:
    std::vector<OnePenStyle*> kept_;
    int keptCurrent_ = 0;
    OnePenStyle* keptPtr_ = nullptr;
    std::string program_, keptProgram_;
};

TEST_F(MaterialCommands, DeletingKeepsTheCurrentIndexInsideTheList) {
    // `count` and `current` describe the list before the deletion, and `index` is the material
    // deleted. `left` and `current_after` name what must remain and which one is then current.
    struct Case {
        const char* what;
        int count, current;
        long long index;
        std::vector<std::string> left;
        const char* current_after;
    };
    // The index is what stays, not the material. Deleting 2 of five while 3 is current leaves m0,
    // m1, m3, m4, and index 3 is now m4. When the last of four is deleted, index 3 lies past the
    // end and becomes 2, which is m2.
    const Case cases[] = {
        {"the last, current", 4, 3, 3, {"m0", "m1", "m2"}, "m2"},
        {"one before the current", 5, 3, 2, {"m0", "m1", "m3", "m4"}, "m4"},
        {"one after the current", 4, 1, 2, {"m0", "m1", "m3"}, "m1"},
        {"the current in the middle", 4, 2, 2, {"m0", "m1", "m3"}, "m3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the materials left by the case before are freed before
        // the new list is built.
        Forget();
        Materials(c.count, c.current);
        A::Script({{A::kEnter}});
        EXPECT_TRUE(PenInterface::instance()->DeleteMtl(c.index));
        EXPECT_EQ(A::Queue().size(), 0u) << "the question was asked";
        EXPECT_EQ(Names(), c.left);
        EXPECT_EQ(CurrentName(), c.current_after);
        // The save leaves one file fewer than the list has materials: four materials less one
        // deleted are three, and two files are expected.
        EXPECT_EQ(SavedMaterials(), int(c.left.size()) - 1) << "the list was saved";
    }
}

TEST_F(MaterialCommands, DeletingNothingAsksNothingAndNoKeepsTheList) {
    Materials(3, 1);
    // With three materials the valid indexes are 0 to 2. Index 0 is refused although it exists,
    // since the first material cannot be deleted; 3 is the first value past the end.
    for (long long index : {0LL, -1LL, 3LL, 99LL}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(PenInterface::instance()->DeleteMtl(index)) << "still handled";
        EXPECT_TRUE(A::Texts().empty()) << "no question for a material that cannot go";
    }
    A::Script({{A::kEscape}});
    EXPECT_TRUE(PenInterface::instance()->DeleteMtl(2));
    // An assertion, not an expectation, because the next line reads the first text and needs it to
    // exist. It also shows that the four refused calls added no question.
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("ARE_YOU_SURE_DELETE_MTL")), std::string::npos);
    EXPECT_EQ(Names(), (std::vector<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(CurrentName(), "m1");
}

// The box edits the three paths; OK writes them to channels 0, 1 and 3.
void Paths(BaseClass* object, const char* depth, const char* colour, const char* specular) {
    // The box hands over its object as the base class, so the cast checks which properties are
    // shown. The assertion returns from this helper alone, which is why the helper has to be void.
    auto* p = dynamic_cast<MtlProperty*>(object);
    ASSERT_NE(p, nullptr) << "the box shows the material's properties";
    p->DepthTexture.Assign(depth);
    p->ColorTexture.Assign(colour);
    p->SpecularTexture.Assign(specular);
}

TEST_F(MaterialCommands, PropertiesBoxWritesThePathsBackOnOkOnly) {
    Materials(3, 0);
    OnePenStyle* pen = GeneralPen::Pens[2];
    // Four different names, so that a mixed-up channel shows in the result. Channel 2 has no field
    // in the box and serves as the one that must stay untouched.
    pen->TextureNames[0].Assign("d.png");
    pen->TextureNames[1].Assign("c.png");
    pen->TextureNames[2].Assign("opacity.png");
    pen->TextureNames[3].Assign("s.png");
    // Channels 0 and 3 start disabled and channel 1 enabled, so the later checks can tell a flag
    // that was switched on from one that was merely left alone.
    pen->ChannelEnabled[0] = false;
    pen->ChannelEnabled[1] = true;
    pen->ChannelEnabled[3] = false;

    std::vector<std::string> shown;
    // The callback first records what the box offers, then changes all three paths, and the box is
    // cancelled after that. Unchanged texture names afterwards prove that the edits stay in the
    // box's object until OK.
    A::Script({{A::kEscape, [&](BaseClass* o) {
                    auto* p = dynamic_cast<MtlProperty*>(o);
                    ASSERT_NE(p, nullptr);
                    shown = {p->DepthTexture.GetText(), p->ColorTexture.GetText(), p->SpecularTexture.GetText()};
                    Paths(o, "x.png", "y.png", "z.png");
                }}});
    PenInterface::instance()->EditMaterialProperties(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"d.png", "c.png", "s.png"})) << "the box offers channels 0, 1, 3";
    EXPECT_STREQ(pen->TextureNames[0].GetText(), "d.png") << "Cancel changes nothing";
    EXPECT_FALSE(pen->ChannelEnabled[0]);

    // OK: a new depth path enables its channel, the cleared colour path keeps the colour
    // channel enabled with no image, the cleared specular path leaves it disabled.
    A::Script({{A::kEnter, [](BaseClass* o) { Paths(o, "new-depth.png", "", ""); }}});
    PenInterface::instance()->EditMaterialProperties(2);
    EXPECT_STREQ(pen->TextureNames[0].GetText(), "new-depth.png");
    EXPECT_STREQ(pen->TextureNames[1].GetText(), "");
    EXPECT_STREQ(pen->TextureNames[2].GetText(), "opacity.png") << "channel 2 is not the box's";
    EXPECT_STREQ(pen->TextureNames[3].GetText(), "");
    EXPECT_TRUE(pen->ChannelEnabled[0]);
    EXPECT_TRUE(pen->ChannelEnabled[1]);
    EXPECT_FALSE(pen->ChannelEnabled[3]);
    EXPECT_EQ(CurrentName(), "m0") << "editing does not change the current material";

    // The texts of the two boxes above are still counted, so the number is remembered and compared
    // instead of expecting zero. Index 3 is one past the last of three materials.
    const size_t boxes = A::Texts().size();
    for (long long index : {-1LL, 3LL}) PenInterface::instance()->EditMaterialProperties(index);
    EXPECT_EQ(A::Texts().size(), boxes) << "no box for a material outside the list";
}

TEST_F(MaterialCommands, NewMaterialStaysAndBecomesCurrentEvenWhenTheBoxIsCancelled) {
    Materials(2, 0);
    // Escape closes the properties box, but the material was added before the box opened, so the
    // list grows from two to three and index 2 becomes current.
    A::Script({{A::kEscape}});
    EXPECT_TRUE(PenInterface::instance()->AddNewMtl());
    ASSERT_EQ(GeneralPen::Pens.NValues, 3);
    EXPECT_EQ(GeneralPen::CurrentPen, 2);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[2]);
    EXPECT_EQ(SavedMaterials(), 2);
    EXPECT_TRUE(LoggedLine("AddNewMtl() - done"));

    // The second pass confirms the box with only a colour path. It shows that the values reach the
    // new material itself, at index 3, and that the saved files grow with the list from 2 to 3.
    A::Script({{A::kEnter, [](BaseClass* o) { Paths(o, "", "colour.png", ""); }}});
    EXPECT_TRUE(PenInterface::instance()->AddNewMtl());
    ASSERT_EQ(GeneralPen::Pens.NValues, 4);
    EXPECT_EQ(GeneralPen::CurrentPen, 3);
    EXPECT_STREQ(GeneralPen::Pens[3]->TextureNames[1].GetText(), "colour.png");
    EXPECT_EQ(SavedMaterials(), 3);
}

// A picture dropped on the materials panel gives a material whose depth, colour and specular
// images are that picture, offered in its properties box, then current and saved; any other
// file, or nothing dropped, adds nothing and asks nothing.
TEST_F(MaterialCommands, ADroppedPictureBecomesACurrentMaterialOfThreeChannels) {
    Materials(2, 0);
    // In "maps.old/stone" the dot belongs to the folder, so the name has no extension. The other
    // names have an extension that is not taken as a picture, and for all of them the command
    // reports the drop as not handled.
    for (const char* other : {"", "maps.old/stone", "stone.tif", "stone.obj"}) {
        Widgets::LastDroppedFile.Assign(other);
        EXPECT_FALSE(PenInterface::instance()->OnDropMtl(-1)) << other;
    }
    EXPECT_EQ(GeneralPen::Pens.NValues, 2);
    EXPECT_TRUE(A::Texts().empty());

    // The upper-case extension checks that letter case does not matter when a picture is
    // recognised.
    const std::string picture = Path("stone.PNG");
    Widgets::LastDroppedFile.Assign(picture.c_str());
    std::vector<std::string> offered;
    A::Script({{A::kEnter, [&](BaseClass* o) {
                    auto* p = dynamic_cast<MtlProperty*>(o);
                    ASSERT_NE(p, nullptr);
                    // Read while the box is open, so this shows the paths were already filled in
                    // before the user could answer.
                    offered = {p->DepthTexture.GetText(), p->ColorTexture.GetText(), p->SpecularTexture.GetText()};
                }}});
    EXPECT_TRUE(PenInterface::instance()->OnDropMtl(-1));
    // The dropped path is a static of the widgets and outlives this test, so it is emptied again.
    Widgets::LastDroppedFile.Assign("");
    EXPECT_EQ(offered, std::vector<std::string>(3, picture)) << "the properties box opened for it";
    ASSERT_EQ(GeneralPen::Pens.NValues, 3);
    const OnePenStyle* added = GeneralPen::Pens[2];
    EXPECT_STREQ(added->TextureNames[0].GetText(), picture.c_str());
    EXPECT_STREQ(added->TextureNames[1].GetText(), picture.c_str());
    // Channel 2 stays empty because the picture goes to the same three channels that the
    // properties box edits: 0, 1 and 3.
    EXPECT_STREQ(added->TextureNames[2].GetText(), "");
    EXPECT_STREQ(added->TextureNames[3].GetText(), picture.c_str());
    EXPECT_EQ(GeneralPen::CurrentPen, 2);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, added);
    EXPECT_EQ(SavedMaterials(), 2);
}

} // namespace
