// The primitive undo record: its bytes, undo and redo of a drag, and damaged records.
#include "MC/primitives/VoxPrimUndo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/primitives/BasePrim.h"
#include "MC/primitives/SpherePrim.h"
#include "MC/primitives/WidgetsScheme.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "tests/MC/primitives/PrimUndoSteps.h"
#include "tests/support/TempFolder.h"

namespace {

using S = VoxelSculptToolState;

// A shape with one saved member and a handle scheme of its own; counts the placements of its
// handles.
class RoundPrim : public BasePrim {
public:
    // Tests that leave the radius alone count on this default of 50 as the value before the drag.
    float Radius = 50;
    WidgetsScheme Scheme;
    // Shared by the instances, so the count stays readable after an undo has put another object
    // into S::PrimParam.
    static inline int Placed = 0;
    WidgetsScheme* GetScheme() override { return &Scheme; }
    void SetParams() override { ++Placed; }
    // Radius is the one member registered here besides the parent's; Scheme is left out, so the
    // handles must be placed anew through SetParams after a restore.
    REFLECTED_CLASS(RoundPrim) {
        REG_PARENT(BasePrim);
        REG_MEMBER(_float, Radius);
    }
};

class VoxPrimUndoTest : public testing::Test {
protected:
    void SetUp() override {
        primundo::Start(m_Dir.Path());
        // A failed ASSERT inside Start returns from Start alone, so SetUp has to check for it
        // before going on.
        if (HasFatalFailure()) return;
        RoundPrim prototype;
        // The record holds the shape as text with its class name, so the class is registered
        // before a test reads a record back.
        reg_class(&prototype, nullptr);
        RoundPrim::Placed = 0;
        S::PrimIndex = 7;
    }
    void TearDown() override { primundo::Stop(); }
    // A missing file gives an empty vector rather than an error, which is how a test sees that no
    // step was written.
    static std::vector<unsigned char> Step(int n) {
        std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    // Looked up afresh on each call because undo and redo may replace the object; null when the
    // current shape is of another class.
    static RoundPrim* Current() { return dynamic_cast<RoundPrim*>(S::PrimParam); }
    TempFolder m_Dir{"voxprimundo"};
};

// Reads four bytes, lowest first: 4D 52 50 56 gives 0x5650524D. The top byte is cast before the
// shift because a value from 0x80 up would not fit a signed int. The caller makes sure that at + 3
// is inside the vector.
unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (unsigned(b[at + 3]) << 24);
}

} // namespace

TEST_F(VoxPrimUndoTest, DropWritesTagIndexLengthTextAndZero) {
    S::PrimParam = new RoundPrim;
    VoxPrimUndo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    const std::vector<unsigned char> bytes = Step(0);
    // Twelve bytes of header (tag, index, length) and at least the closing zero; the reads below
    // depend on it.
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 4),
              (std::vector<unsigned char>{0x4D, 0x52, 0x50, 0x56}));
    EXPECT_EQ(Word(bytes, 4), 7u);
    const unsigned n = Word(bytes, 8);
    ASSERT_EQ(bytes.size(), 12u + n);
    EXPECT_EQ(bytes.back(), 0);
    // The string ends at the first zero, so its size plus one equals n only when no zero sits
    // inside the text.
    const std::string text(reinterpret_cast<const char*>(bytes.data()) + 12);
    EXPECT_EQ(text.size() + 1, n);
    EXPECT_NE(text.find("RoundPrim"), std::string::npos) << text;
    EXPECT_NE(text.find("Radius"), std::string::npos) << text;
    EXPECT_EQ(VoxPrimUndo().GetMagic(), 0x5650524Du);
}

TEST_F(VoxPrimUndoTest, UndoRestoresTheShapeAndRedoBringsTheDragBack) {
    S::PrimParam = new RoundPrim;
    VoxPrimUndo::Drop();  // the drag starts at radius 50 ...
    Current()->Radius = 80;  // ... and ends at 80
    // Nothing in the test records the 80, so Undo itself has to keep the present state before
    // restoring, or Redo would have nothing to bring back.
    UndoMaster::Undo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_FLOAT_EQ(Current()->Radius, 50);
    EXPECT_EQ(RoundPrim::Placed, 1) << "the handles are placed from the restored values";
    UndoMaster::Redo();
    ASSERT_NE(Current(), nullptr);
    EXPECT_FLOAT_EQ(Current()->Radius, 80);
    std::ifstream stray("tet.xml");
    EXPECT_FALSE(stray.good()) << "no copy of the record is left in the work folder";
}

TEST_F(VoxPrimUndoTest, TheSphereComesBackWithItsHandles) {
    // SetUp registers RoundPrim alone, so this test registers the sphere itself.
    SpherePrim prototype;
    reg_class(&prototype, nullptr);
    auto* sphere = new SpherePrim;
    S::PrimParam = sphere;
    VoxPrimUndo::Drop();
    sphere->Placer.Ring->Radius = 80;  // the ring dragged out
    // No frame runs here, so the scheme's step is run by hand to take the ring's new radius over
    // into the placer before Undo.
    sphere->Placer.Process();
    UndoMaster::Undo();
    auto* restored = dynamic_cast<SpherePrim*>(S::PrimParam);
    ASSERT_NE(restored, nullptr);
    EXPECT_FLOAT_EQ(restored->Placer.Radius, 50);
    EXPECT_FLOAT_EQ(restored->Placer.Ring->Radius, 50) << "the ring is placed from the restored radius";
    UndoMaster::Redo();
    restored = dynamic_cast<SpherePrim*>(S::PrimParam);
    ASSERT_NE(restored, nullptr);
    EXPECT_FLOAT_EQ(restored->Placer.Ring->Radius, 80);
}

TEST_F(VoxPrimUndoTest, NoShapeRecordsNothing) {
    VoxPrimUndo::Drop();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_TRUE(Step(0).empty());
}

// The text is a valid shape, so the length alone is the reason to refuse it. It takes 42 bytes
// with its zero; the first case claims 82, the second would be -16 if read as a signed number, and
// the third leaves no room even for the closing zero.
TEST_F(VoxPrimUndoTest, ALengthBeyondTheRecordIsRefused) {
    RoundPrim* kept = new RoundPrim;
    kept->Radius = 33;
    S::PrimParam = kept;
    const char text[] = "<RoundPrim><Radius>1</Radius></RoundPrim>";
    struct Case {
        const char* what;
        unsigned length;
    } cases[] = {{"longer than the rest", unsigned(sizeof(text)) + 40}, {"huge", 0xFFFFFFF0u}, {"zero", 0}};
    for (const Case& c : cases) {
        MemoryBinStream stream;
        // The stream starts at the index: the tag is not part of what Undo reads.
        stream.WriteDWORD(3);
        stream.WriteDWORD(c.length);
        stream.Write(text, sizeof(text));
        VoxPrimUndo().Undo(stream);
        // The pointer is compared, so even an equal shape in a new object would fail. The radius
        // 33 differs from both the default 50 and the 1 in the text, which shows up a partly
        // applied record too.
        EXPECT_EQ(S::PrimParam, kept) << c.what;
        EXPECT_FLOAT_EQ(kept->Radius, 33) << c.what;
        EXPECT_EQ(UndoMaster::UndoLevel, 0) << c.what << ": nothing is recorded either";
    }
}

// Only the press that starts a drag of the current shape's own handles records the shape: a
// handle scheme of another owner (the transform box, a reference picture's placer) changes
// nothing the record restores, and its owner records its own step.
TEST_F(VoxPrimUndoTest, OnlyAPressThatStartsADragOfTheShapesOwnHandlesRecordsIt) {
    auto* shape = new RoundPrim;
    S::PrimParam = shape;
    auto* part = new BoundSpherePrim;
    shape->Scheme.Handles.Add(part);
    // Set by hand, since no Render has searched for the part under the mouse; OnLMB grabs the
    // highlighted part.
    part->Highlighted = true;
    shape->Scheme.OnLMB();
    EXPECT_TRUE(part->Captured);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    shape->Scheme.OnLMB();
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "a second press on the captured part";

    // The current shape's GetScheme returns shape->Scheme, so this scheme belongs to someone else
    // although a shape is current.
    WidgetsScheme other;
    auto* handle = new BoundSpherePrim;
    other.Handles.Add(handle);
    handle->Highlighted = true;
    other.OnLMB();
    EXPECT_TRUE(handle->Captured) << "the other scheme's part is grabbed";
    EXPECT_EQ(UndoMaster::UndoLevel, 1) << "but the shape is not recorded";
}
