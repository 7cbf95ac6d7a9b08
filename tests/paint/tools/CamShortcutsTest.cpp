// The camera shortcuts: where an added view goes in the list, stepping around it, deleting, the
// scene being cleared, and the scene chunk that stores them, sound and damaged.
#include "paint/tools/StdPenTool.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "paint/tools/AirbrushTool.h"
#include "paint/tools/ChangeColorTool.h"
#include "paint/tools/PenToolsInstall.h"
#include "paint/tools/PenToolHooks.h"
#include "MC/render/RenderRoomHooks.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "ui/options/PenPresets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using S = StdPenTool;

// A function rather than a fixture member, so the captureless lambda in SetUp can reach the list.
std::vector<std::string>& Messages() {
    static std::vector<std::string> m;
    return m;
}

class CamShortcuts : public ::testing::Test {
protected:
    // The shortcut list, the presets, the viewer pointer and the warning hook are shared by the
    // whole program, so each test starts from a cleared list and its own viewer.
    void SetUp() override {
        comms::cRender::s_Viewer = &viewer;
        viewer.Viewport = comms::cRect(0, 0, 800, 600);
        PenToolHooks::ShowFloatingWarning = [](const char* text, int) { Messages().push_back(text); };
        Messages().clear();
        m_Stdpen.OnClear();
    }
    void TearDown() override {
        m_Stdpen.OnClear();
        PrManager.Presets.reset_class(&PrManager.Presets);
        PenToolHooks::ShowFloatingWarning = nullptr;
        // The viewer is a member of the fixture and dies with it, so the global pointer must not
        // outlive the test.
        comms::cRender::s_Viewer = nullptr;
    }
    /// Adds the view with the eye at distance d from the orbit centre.
    void AddAt(float d) {
        // The distance doubles as a label: it is stored as the shortcut's m_ToEye, which Order
        // reads back to tell the shortcuts apart.
        viewer.Distance = d;
        S::AddCamShortcut();
    }
    /// The eye distances of the shortcuts, in list order.
    static std::vector<float> Order() {
        std::vector<float> out;
        for (int i = 0; i < S::CamShortcuts.NValues; ++i) out.push_back(S::CamShortcuts[i]->m_ToEye);
        return out;
    }
    comms::cFreeViewer viewer;
};

// The render room's sequences fly through the stored views: each gives its camera, the frame
// being rendered keeps its own viewport.
TEST_F(CamShortcuts, TheRenderRoomReadsTheStoredViewsInOrder) {
    InstallPenToolServices();
    ASSERT_NE(RenderRoomHooks::CameraViewCount, nullptr);
    ASSERT_NE(RenderRoomHooks::CameraView, nullptr);
    EXPECT_EQ(RenderRoomHooks::CameraViewCount(), 0);
    for (float x : {1.0f, 2.0f}) {
        viewer.Pos = comms::cVec3(x, 5, 9);
        // The field of view differs with the position, 30 for the first view and 60 for the
        // second, so a mix-up of the two would show.
        viewer.FovDeg = 30 * x;
        S::AddCamShortcut();
    }
    ASSERT_EQ(RenderRoomHooks::CameraViewCount(), 2);
    comms::cViewerState out;
    out.Viewport = comms::cRect(0, 0, 1920, 1080);
    RenderRoomHooks::CameraView(1, out);
    EXPECT_EQ(out.Pos, comms::cVec3(2, 5, 9));
    EXPECT_EQ(out.FovDeg, 60);
    EXPECT_EQ(out.Viewport, comms::cRect(0, 0, 1920, 1080));
    RenderRoomHooks::CameraView(0, out);
    EXPECT_EQ(out.Pos, comms::cVec3(1, 5, 9));
    // Index 2 equals the count, the first index past the end. The state keeps the values of view 0
    // from the call before.
    RenderRoomHooks::CameraView(2, out);
    EXPECT_EQ(out.Pos, comms::cVec3(1, 5, 9)) << "a view beyond the list changes nothing";
}

TEST_F(CamShortcuts, AddingTwiceAfterSteppingToTheFirstOfThreeInsertsBehindIt) {
    AddAt(10);
    AddAt(20);
    AddAt(30);
    EXPECT_EQ(Order(), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(S::LastActiveCamShortcut, 2);
    // A new view goes in right behind the last active one and becomes active itself. From index 0,
    // view 40 lands at 1 and view 50 at 2, while 20 and 30 move on to 3 and 4. Inserting at a
    // fixed place behind the first would give 10, 50, 40 instead.
    S::ActivateCamShortcut(0, false);
    EXPECT_FLOAT_EQ(viewer.Distance, 10);
    AddAt(40);
    AddAt(50);
    EXPECT_EQ(Order(), (std::vector<float>{10, 40, 50, 20, 30}));
    EXPECT_EQ(S::LastActiveCamShortcut, 2);
    EXPECT_EQ(PrManager.Presets.NValues, 0) << "each shortcut took its preset out of the list";
    EXPECT_TRUE(S::CamShortcuts[1]->MtlPreset.Sets.StoreMaterial);
    EXPECT_FALSE(S::CamShortcuts[1]->MtlPreset.Sets.StoreRadius);
    // One message for each of the five additions; activating a shortcut by its index shows none.
    EXPECT_EQ(Messages().size(), 5u);
}

TEST_F(CamShortcuts, SteppingWrapsAroundAndRestoresTheStoredView) {
    AddAt(10);
    AddAt(20);
    AddAt(30);
    // A distance that no shortcut holds, so the 10 read below can only have come from the stored
    // view.
    viewer.Distance = 99;
    S::ActivateCamShortcut(1, true);  // from the last to the first
    EXPECT_EQ(S::LastActiveCamShortcut, 0);
    EXPECT_FLOAT_EQ(viewer.Distance, 10);
    S::ActivateCamShortcut(-1, true);  // from the first to the last
    EXPECT_EQ(S::LastActiveCamShortcut, 2);
    EXPECT_FLOAT_EQ(viewer.Distance, 30);
    // Without the second argument the number is an index, not a step. An index of -4 is outside
    // the list and is ignored instead of being wrapped.
    S::ActivateCamShortcut(-4, false);
    EXPECT_EQ(S::LastActiveCamShortcut, 2);
    EXPECT_EQ(PrManager.Presets.NValues, 0) << "the presets list only borrows a shortcut's preset";
}

TEST_F(CamShortcuts, AViewAddedInASmallerWindowKeepsTheCurrentViewport) {
    // The shortcut is taken in a 320 by 200 window and activated in an 800 by 600 one. Bringing
    // back the old viewport would draw the scene into a corner of the present window.
    viewer.Viewport = comms::cRect(0, 0, 320, 200);
    AddAt(10);
    viewer.Viewport = comms::cRect(0, 0, 800, 600);
    S::ActivateCamShortcut(0, false);
    EXPECT_EQ(viewer.Viewport.right, 800);
    EXPECT_EQ(viewer.Viewport.bottom, 600);
}

TEST_F(CamShortcuts, DeletingOutsideTheListChangesNothingAndTheLastActiveIndexStaysInside) {
    // For deletion -1 stands for the last active shortcut. On an empty list that index, 0, has no
    // entry, so nothing is deleted and no message appears.
    S::DelCamShortcut(-1);
    S::DelCamShortcut(0);
    EXPECT_TRUE(Messages().empty());
    AddAt(10);
    AddAt(20);
    Messages().clear();
    // Index 2 is one past the end, and -2 has no special meaning as -1 has.
    S::DelCamShortcut(2);
    S::DelCamShortcut(-2);
    EXPECT_EQ(Order(), (std::vector<float>{10, 20}));
    EXPECT_TRUE(Messages().empty());
    S::DelCamShortcut(-1);  // the last active one, index 1
    EXPECT_EQ(Order(), (std::vector<float>{10}));
    // Deleting index 1 of two would leave the last active index past the end, so it moves back to
    // 0. It also stays at 0, not -1, once the list is empty.
    EXPECT_EQ(S::LastActiveCamShortcut, 0);
    S::DelCamShortcut(-1);
    EXPECT_TRUE(Order().empty());
    EXPECT_EQ(S::LastActiveCamShortcut, 0);
    // One message for each shortcut really deleted.
    EXPECT_EQ(Messages().size(), 2u);
    // With a count of zero there is nothing to wrap around, so the step has to end before any
    // entry is looked up.
    S::ActivateCamShortcut(1, true);  // nothing to step to
    EXPECT_EQ(S::LastActiveCamShortcut, 0);
}

TEST_F(CamShortcuts, ClearingTheSceneEmptiesTheList) {
    AddAt(10);
    AddAt(20);
    m_Stdpen.OnClear();
    EXPECT_TRUE(Order().empty());
    EXPECT_EQ(S::LastActiveCamShortcut, 0);
}

// The chunk payload of the current list.
std::vector<unsigned char> Payload() {
    MemoryBinStream out;
    m_Stdpen.SaveData(out);
    return std::vector<unsigned char>(out.GetData(), out.GetData() + out.Size());
}

// Reads the lowest byte first, so the bytes 01 02 00 00 give 513. The caller must make sure that
// four bytes are there from `at` on.
unsigned U32(const std::vector<unsigned char>& b, size_t at) {
    return unsigned(b[at]) | unsigned(b[at + 1]) << 8 | unsigned(b[at + 2]) << 16 | unsigned(b[at + 3]) << 24;
}

void Load(const std::vector<unsigned char>& bytes) {
    MemoryBinStream in;
    if (!bytes.empty()) in.Write(bytes.data(), (long long)bytes.size());
    // Reading has to start at the first byte after the write. For an empty vector nothing is
    // written, and LoadData meets a stream without even a length field.
    in.SetReadPos(0);
    m_Stdpen.LoadData(in);
}

TEST_F(CamShortcuts, TheChunkIsTaggedCMSCAndOnlyTheStandardPenWritesIt) {
    const unsigned tag = m_Stdpen.GetSaveMagic();
    // The tag is taken apart from its lowest byte up, so the letters CMSC appear in reverse below:
    // the value is 0x434D5343.
    const unsigned char bytes[4] = {(unsigned char)tag, (unsigned char)(tag >> 8), (unsigned char)(tag >> 16),
                                    (unsigned char)(tag >> 24)};
    EXPECT_EQ(bytes[0], 0x43);
    EXPECT_EQ(bytes[1], 0x53);
    EXPECT_EQ(bytes[2], 0x4D);
    EXPECT_EQ(bytes[3], 0x43);
    EXPECT_EQ(m_Airbrush.GetSaveMagic(), 0u);
    EXPECT_EQ(m_ChangeColor.GetSaveMagic(), 0u);
}

TEST_F(CamShortcuts, AnEmptyListStillWritesItsXmlAndTheLengthCountsTheClosingZero) {
    const std::vector<unsigned char> b = Payload();
    ASSERT_GE(b.size(), 6u);
    // The length field does not count its own four bytes, but it does count the closing zero.
    EXPECT_EQ(U32(b, 0), b.size() - 4);
    EXPECT_EQ(b.back(), 0);
    EXPECT_EQ(b[4], '<');
}

TEST_F(CamShortcuts, ShortcutsComeBackFromTheirChunk) {
    viewer.Center = comms::cVec3(1, 2, 3);
    AddAt(10);
    AddAt(20);
    const std::vector<unsigned char> b = Payload();
    // The string is read up to the first zero byte, so this relies on the chunk closing its text
    // with one.
    const std::string text(reinterpret_cast<const char*>(b.data()) + 4);
    EXPECT_NE(text.find("CameraShortcut"), std::string::npos);
    EXPECT_NE(text.find("CS.OrthoScale"), std::string::npos);
    EXPECT_NE(text.find("m_CenterShift.x"), std::string::npos);
    m_Stdpen.OnClear();
    // OnClear has put the index at 0. Setting it to 1 makes a reset during loading visible.
    S::LastActiveCamShortcut = 1;
    Load(b);
    EXPECT_EQ(Order(), (std::vector<float>{10, 20}));
    EXPECT_FLOAT_EQ(S::CamShortcuts[1]->m_Center.z, 3);
    EXPECT_EQ(S::LastActiveCamShortcut, 1) << "loading leaves the last active index";
}

TEST_F(CamShortcuts, ADamagedChunkLoadsNoShortcut) {
    // The sound chunk holds one shortcut while the list ends up with two. A damaged chunk that was
    // partly accepted would therefore change the order checked below, whether it replaced the list
    // or added to it.
    AddAt(10);
    const std::vector<unsigned char> sound = Payload();
    ASSERT_GT(sound.size(), 8u);
    AddAt(20);
    // Overwrites the length field, lowest byte first, and leaves the text as it is. The right
    // value is the size less four.
    const auto with = [&](size_t length, const std::vector<unsigned char>& bytes) {
        std::vector<unsigned char> b = bytes;
        b[0] = (unsigned char)length;
        b[1] = (unsigned char)(length >> 8);
        b[2] = (unsigned char)(length >> 16);
        b[3] = (unsigned char)(length >> 24);
        return b;
    };
    std::vector<unsigned char> noZero = sound;
    noZero[sound.size() - 1] = '>';
    std::vector<unsigned char> notXml = sound;
    // The length and the closing zero are kept, so the text itself is the only thing left to
    // refuse.
    for (size_t i = 4; i + 1 < notXml.size(); ++i) notXml[i] = 'x';
    // Each case breaks one property of the chunk. The length 0xFFFFFFF0 would be -16 as a signed
    // number, and a signed comparison with the bytes left would let it through.
    const std::vector<std::vector<unsigned char>> cases = {
        {},                                   // no bytes at all
        {1, 0},                               // shorter than its length field
        with(0, sound),                       // no text, not even the zero byte
        with(sound.size(), sound),            // longer than the chunk by four bytes
        with(0xFFFFFFF0u, sound),             // a hostile length
        noZero,                               // the text is not closed by a zero byte
        notXml,                               // the text is no XML
        with(6, sound),                       // a cut text: its last byte is not the zero byte
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        Load(cases[i]);
        EXPECT_EQ(Order(), (std::vector<float>{10, 20})) << "case " << i;
    }
}

}  // namespace
