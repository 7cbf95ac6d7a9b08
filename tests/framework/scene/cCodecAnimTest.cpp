/*
 * Checks the binary form of animation clips: the bytes an encode makes, what a decode gives back
 * and how both refuse bad input. Clips from TwoJoints or OneKey go through Encoded into a byte
 * vector, which the tests compare, alter or cut before Fill puts it into a cFile for Decode.
 * Lengths and orientation parts are stored in 16-bit steps, so stored shorts are compared exactly
 * and floats within a tolerance. Many decodes start from Dirty, so that anything left of the
 * former clip shows. The fixture at the end goes through cIO with real files, after installing the
 * codecs.
 */
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/scene/cCodecAnim.h"
#include "framework/scene/cSceneCodecs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using comms::cAnim;
using comms::cBounds;
using comms::cCodecAnim;
using comms::cFile;
using comms::cQuat;
using comms::cVec3;

namespace {

std::vector<unsigned char> Bytes(const cFile& file) { return std::vector<unsigned char>(file.Data, file.Data + file.Count); }

void Fill(cFile* file, const std::vector<unsigned char>& bytes) {
    file->Copy(bytes.data(), static_cast<int>(bytes.size()), "test");
}

std::vector<unsigned char> Encoded(const cAnim& anim) {
    cFile file;
    // Not an ASSERT, because those return without a value and this function has one to return;
    // after a failed encode the caller goes on with whatever bytes there are.
    EXPECT_TRUE(cCodecAnim().Encode(anim, &file));
    return Bytes(file);
}

cAnim::Key MakeKey(cVec3 position, cQuat orient, cVec3 scale) {
    cAnim::Key key;
    key.Position = position;
    key.Orient = orient;
    key.Scale = scale;
    return key;
}

// Two joints ("root" and its child "arm") over three frames at 30 frames per second; every value
// is a whole number of 1/128 steps, so it survives the 16-bit store only off by the rounding of
// 256 / 32767.
cAnim TwoJoints() {
    cAnim anim;
    anim.FrameRate = 30;
    // cAnim also has a list called Hierarchy, which hides the type of that name; the struct
    // keyword picks the type.
    struct cAnim::Hierarchy root, arm;
    root.Name = "root";
    root.Parent = -1;
    arm.Name = "arm";
    arm.Parent = 0;
    anim.Hierarchy.Add(root);
    anim.Hierarchy.Add(arm);
    for (int f = 0; f < 3; f++) {
        comms::cList<cAnim::Key> keys;
        keys.Add(MakeKey(cVec3(f, 2.5f, -4), cQuat(0, 0, 0, 1), cVec3(1, 1, 1)));
        // In frame 1 the arm has a negative w at the same unit length, so (0.6, 0, 0, -0.8) has to
        // come back as (-0.6, 0, 0, 0.8).
        keys.Add(MakeKey(cVec3(-f, 0.5f, 10), cQuat(0.6f, 0, 0, f == 1 ? -0.8f : 0.8f), cVec3(2, 0.5f, 1)));
        anim.Frames.Add(keys);
        anim.Bounds.Add(cBounds(cVec3(-10, -f, -5), cVec3(10, f, 5)));
    }
    return anim;
}

bool IsCleared(const cAnim& anim) {
    return anim.Hierarchy.Count() == 0 && anim.Frames.Count() == 0 && anim.Bounds.Count() == 0 &&
           anim.FrameRate == 0 && anim.CurJoints.Count() == 0 && anim.CurTime == 0 &&
           anim.CurBounds.minimum.x == 1e30f && anim.CurBounds.maximum.z == -1e30f;
}

// A clip whose playback state and tables are all in use, to see that a read resets them.
cAnim Dirty() {
    cAnim anim = TwoJoints();
    anim.CurJoints.SetCount(2);
    anim.CurBounds = cBounds(cVec3(0, 0, 0), cVec3(1, 1, 1));
    anim.CurTime = 3.5f;
    return anim;
}

int16_t ShortAt(const std::vector<unsigned char>& bytes, int offset) {
    // The low byte comes first, and the cast restores the sign: 0x81, 0xFF is 0xFF81, or -127.
    return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// One joint named "j" with one key: the stored key's nine shorts start at byte 16 (header 7,
// name length 2, "j" 1, parent 2, frame count 4).
const int kOneKeyStart = 16;

cAnim OneKey(const cAnim::Key& key) {
    cAnim anim;
    anim.FrameRate = 24;
    struct cAnim::Hierarchy joint;
    joint.Name = "j";
    anim.Hierarchy.Add(joint);
    comms::cList<cAnim::Key> keys;
    keys.Add(key);
    anim.Frames.Add(keys);
    anim.Bounds.Add(cBounds(cVec3(-1, -1, -1), cVec3(1, 1, 1)));
    return anim;
}

} // namespace

TEST(cCodecAnim, EmptyClipIsElevenBytesAndKeepsItsRate) {
    cAnim anim;
    anim.FrameRate = 300;
    // Two bytes of magic and a version byte, then the rate with its low byte first (0x012C = 300),
    // a joint count of two bytes and a frame count of four: 3 + 2 + 2 + 4 = 11.
    const std::vector<unsigned char> expected = {'c', 'a', 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0};
    const std::vector<unsigned char> bytes = Encoded(anim);
    EXPECT_EQ(bytes, expected);

    cFile file;
    Fill(&file, bytes);
    cAnim back = Dirty();
    ASSERT_TRUE(cCodecAnim().Decode(file, &back));
    EXPECT_EQ(back.FrameRate, 300);
    EXPECT_EQ(back.Hierarchy.Count(), 0);
    EXPECT_EQ(back.Frames.Count(), 0);
    EXPECT_EQ(back.Bounds.Count(), 0);
    EXPECT_EQ(back.CurJoints.Count(), 0);
    EXPECT_EQ(back.CurTime, 0);
    EXPECT_EQ(back.CurBounds.minimum.y, 1e30f);
    EXPECT_EQ(back.CurBounds.maximum.y, -1e30f);
    EXPECT_TRUE(cCodecAnim().Encodes());
}

TEST(cCodecAnim, LengthsAreStoredInStepsOfAbout1Over128AndWrapPast256) {
    struct Case {
        float value;
        int16_t stored;
        float readBack;
    };
    const Case cases[] = {
        {1.0f, 127, 0.992218f},
        {-1.0f, -127, -0.992218f},
        {-300.0f, 27138, 212.0221f},  // -38398 wrapped into 16 bits
        {0.0f, 0, 0.0f},
        {0.004f, 0, 0.0f},  // truncated toward zero
        {255.99f, 32765, 255.9844f},
    };
    // A length is stored as value * 32767 / 256 with the fraction dropped: 1 gives 127.996, stored
    // as 127 and read back as 127 * 256 / 32767 = 0.992218. Encoding does not refuse lengths
    // beyond 256 either way; they come back as other lengths, so clips have to keep within that
    // range.
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes =
            Encoded(OneKey(MakeKey(cVec3(c.value, 0, 0), cQuat(0, 0, 0, 1), cVec3(0, 0, c.value))));
        EXPECT_EQ(ShortAt(bytes, kOneKeyStart), c.stored) << c.value;
        // A key is nine shorts, position, orientation x, y, z and scale, so the z of the scale is
        // the last one, at byte 16 of the key. Testing the first and the last shows that both
        // vectors use the same steps.
        EXPECT_EQ(ShortAt(bytes, kOneKeyStart + 16), c.stored) << c.value;  // third vector z
        cFile file;
        Fill(&file, bytes);
        cAnim back;
        ASSERT_TRUE(cCodecAnim().Decode(file, &back)) << c.value;
        EXPECT_NEAR(back.Frames[0][0].Position.x, c.readBack, 1e-4) << c.value;
        EXPECT_NEAR(back.Frames[0][0].Scale.z, c.readBack, 1e-4) << c.value;
    }
}

TEST(cCodecAnim, OrientationKeepsXYZWithNonNegativeW) {
    struct Case {
        cQuat orient;
        int16_t x, y, z;
        cQuat readBack;
    };
    const Case cases[] = {
        {cQuat(0, 0, 0.6f, -0.8f), 0, 0, -19660, cQuat(0, 0, -0.6f, 0.8f)},
        {cQuat(0, 0, 0.6f, 0.8f), 0, 0, 19660, cQuat(0, 0, 0.6f, 0.8f)},
        {cQuat(0.5f, -0.5f, 0.5f, -0.5f), -16383, 16383, -16383, cQuat(-0.5f, 0.5f, -0.5f, 0.5f)},
        {cQuat(1, 0, 0, 0), 32767, 0, 0, cQuat(1, 0, 0, 0)},
        // Not a unit quaternion: the radicand is clamped, so w comes back 0 rather than NaN.
        {cQuat(1, 1, 0, 0), 32767, 32767, 0, cQuat(1, 1, 0, 0)},
    };
    // w is not stored but rebuilt as the square root of 1 - x * x - y * y - z * z, which cannot be
    // negative. A key with w < 0 is therefore negated as a whole before it is stored; dropping
    // only the sign of w would give another rotation. 0.6 becomes 0.6 * 32767 = 19660.2, cut to
    // 19660.
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = Encoded(OneKey(MakeKey(cVec3(0, 0, 0), c.orient, cVec3(1, 1, 1))));
        EXPECT_EQ(ShortAt(bytes, kOneKeyStart + 6), c.x);
        EXPECT_EQ(ShortAt(bytes, kOneKeyStart + 8), c.y);
        EXPECT_EQ(ShortAt(bytes, kOneKeyStart + 10), c.z);
        cFile file;
        Fill(&file, bytes);
        cAnim back;
        ASSERT_TRUE(cCodecAnim().Decode(file, &back));
        const cQuat& q = back.Frames[0][0].Orient;
        EXPECT_NEAR(q.x, c.readBack.x, 1e-4);
        EXPECT_NEAR(q.y, c.readBack.y, 1e-4);
        EXPECT_NEAR(q.z, c.readBack.z, 1e-4);
        EXPECT_NEAR(q.w, c.readBack.w, 1e-4);
    }
}

TEST(cCodecAnim, RoundTripKeepsJointsKeysAndBoxes) {
    const cAnim anim = TwoJoints();
    const std::vector<unsigned char> bytes = Encoded(anim);
    // 7 header, joints 2+4+2 and 2+3+2, frame count 4, 3 frames of 2 keys of 18, 3 boxes of 12.
    EXPECT_EQ(bytes.size(), 7u + 8 + 7 + 4 + 3 * 2 * 18 + 3 * 12);
    cFile file;
    Fill(&file, bytes);
    cAnim back = Dirty();
    ASSERT_TRUE(cCodecAnim().Decode(file, &back));
    EXPECT_EQ(file.Pos, file.Count);
    EXPECT_EQ(back.FrameRate, 30);
    ASSERT_EQ(back.Hierarchy.Count(), 2);
    EXPECT_STREQ(back.Hierarchy[0].Name.m_Str, "root");
    EXPECT_EQ(back.Hierarchy[0].Parent, -1);
    EXPECT_STREQ(back.Hierarchy[1].Name.m_Str, "arm");
    EXPECT_EQ(back.Hierarchy[1].Parent, 0);
    ASSERT_EQ(back.Frames.Count(), 3);
    ASSERT_EQ(back.Bounds.Count(), 3);
    EXPECT_EQ(back.CurJoints.Count(), 0);
    EXPECT_EQ(back.CurTime, 0);
    const float step = 256.0f / 32767.0f;  // the largest loss of a length in the store
    for (int f = 0; f < 3; f++) {
        ASSERT_EQ(back.Frames[f].Count(), 2);
        for (int j = 0; j < 2; j++) {
            const cAnim::Key& in = anim.Frames[f][j];
            const cAnim::Key& out = back.Frames[f][j];
            for (int i = 0; i < 3; i++) {
                EXPECT_NEAR(out.Position[i], in.Position[i], step) << f << " " << j;
                EXPECT_NEAR(out.Scale[i], in.Scale[i], step) << f << " " << j;
            }
            const float sign = in.Orient.w < 0 ? -1.0f : 1.0f;
            for (int i = 0; i < 4; i++) EXPECT_NEAR(out.Orient[i], sign * in.Orient[i], 1e-4) << f << " " << j;
        }
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(back.Bounds[f].minimum[i], anim.Bounds[f].minimum[i], step) << f;
            EXPECT_NEAR(back.Bounds[f].maximum[i], anim.Bounds[f].maximum[i], step) << f;
        }
    }
}

TEST(cCodecAnim, EncodeAppendsAtThePositionAndDecodeStartsThere) {
    cFile file;
    ASSERT_TRUE(file.WriteBytes("head", 4));
    ASSERT_TRUE(file.WriteBytes("tail", 4));
    file.Pos = 4;
    // Encode inserts at Pos instead of writing over what follows: the 170 bytes go in at 4, "tail"
    // moves to 174 and Pos ends between them.
    ASSERT_TRUE(cCodecAnim().Encode(TwoJoints(), &file));
    const int end = file.Pos;
    EXPECT_EQ(0, std::memcmp(file.Data, "head", 4));
    EXPECT_EQ(0, std::memcmp(file.Data + end, "tail", 4));
    // Decoding starts at Pos, so it must be set back first. The bytes of "tail" after the clip are
    // left unread and are no error, which lets a clip sit inside a larger file.
    file.Pos = 4;
    cAnim back;
    ASSERT_TRUE(comms::cCodecAnimDecode(file, &back));
    EXPECT_EQ(file.Pos, end);
    EXPECT_EQ(back.Frames.Count(), 3);
}

TEST(cCodecAnim, DamagedFilesFailAndLeaveTheClipCleared) {
    const std::vector<unsigned char> bytes = Encoded(TwoJoints());
    auto changed = [&bytes](int offset, std::vector<unsigned char> with) {
        std::vector<unsigned char> v = bytes;
        for (size_t i = 0; i < with.size(); i++) v.at(offset + i) = with[i];
        return v;
    };
    // Joint 0 at 7: length (2), "root" (4), parent at 13; joint 1 at 15: length, "arm", parent at
    // 20; frame count at 22.
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
    };
    // Two-byte values are signed with the low byte first: 0xFE, 0xFF is -2 and 0xFF, 0x7F is
    // 32767. A parent must lie between -1 and the joint count less one, so 2 is already too high
    // for two joints. Four frames would need 4 * 48 = 192 bytes for keys and boxes where 3 * 48 =
    // 144 are left.
    const Case cases[] = {
        {"wrong magic", changed(0, {'c', 'c'})},
        {"wrong version", changed(2, {1})},
        {"negative frame rate", changed(3, {0xFF, 0xFF})},
        {"negative joint count", changed(5, {0xFE, 0xFF})},
        {"negative name length", changed(7, {0xFF, 0xFF})},
        {"name length past the data", changed(7, {0xFF, 0x7F})},
        {"zero byte in a name", changed(10, {0})},
        {"parent index J", changed(20, {2, 0})},
        {"parent index below -1", changed(20, {0xFE, 0xFF})},
        {"negative frame count", changed(22, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"frame count past the data", changed(22, {0xFF, 0xFF, 0xFF, 0x7F})},
        {"one frame more than stored", changed(22, {4, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        cFile file;
        Fill(&file, c.data);
        // A failure has to clear what the clip held before as well as what was read until then, so
        // no caller ends up with half a clip.
        cAnim anim = Dirty();
        EXPECT_FALSE(cCodecAnim().Decode(file, &anim)) << c.what;
        EXPECT_TRUE(IsCleared(anim)) << c.what;
    }
}

TEST(cCodecAnim, EveryTruncationFailsCleanly) {
    const std::vector<unsigned char> bytes = Encoded(TwoJoints());
    // The loop stops one byte short of the whole. Nothing at the end of the format is optional, so
    // even the prefix of 169 bytes, which lacks one byte of the last box, must be refused.
    for (size_t n = 0; n < bytes.size(); n++) {
        cFile file;
        Fill(&file, std::vector<unsigned char>(bytes.begin(), bytes.begin() + n));
        cAnim anim = Dirty();
        EXPECT_FALSE(cCodecAnim().Decode(file, &anim)) << n;
        EXPECT_TRUE(IsCleared(anim)) << n;
    }
}

TEST(cCodecAnim, ClipsThatWouldNotReadBackAreNotWritten) {
    struct Case {
        const char* what;
        void (*spoil)(cAnim*);
    };
    // Signed 16-bit fields end at 32767, so 40000 could not be read back as a rate or a name
    // length. The length 4 is passed for the name with a zero byte, as counting up to the
    // terminator would stop after "ro".
    const Case cases[] = {
        {"missing key", [](cAnim* a) { a->Frames[1].RemoveAt(1); }},
        {"missing box", [](cAnim* a) { a->Bounds.RemoveAt(2); }},
        {"parent past the joints", [](cAnim* a) { a->Hierarchy[1].Parent = 2; }},
        {"parent below -1", [](cAnim* a) { a->Hierarchy[1].Parent = -2; }},
        {"negative frame rate", [](cAnim* a) { a->FrameRate = -1; }},
        {"frame rate past 16 bits", [](cAnim* a) { a->FrameRate = 40000; }},
        {"name past 16 bits", [](cAnim* a) { a->Hierarchy[0].Name = std::string(40000, 'n').c_str(); }},
        {"zero byte in a name", [](cAnim* a) { a->Hierarchy[0].Name.Copy("ro\0t", 0, 4); }},
    };
    for (const Case& c : cases) {
        cAnim anim = TwoJoints();
        c.spoil(&anim);
        cFile file;
        EXPECT_FALSE(cCodecAnim().Encode(anim, &file)) << c.what;
        // A refusal leaves nothing in the file, not even the header, so the caller has no partial
        // clip to cut off.
        EXPECT_EQ(file.Count, 0) << c.what;
    }
}

class cCodecAnimFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-anim-");
        ASSERT_FALSE(pattern.empty());
        root = pattern;
        // Saving and loading by path depend on the codecs being installed. This runs before each
        // test, so installing them again has to be harmless.
        comms::cSceneCodecs::InstallCodecs();
    }
    void TearDown() override {
        std::error_code ignored;
        // TearDown also runs when SetUp failed, with root still empty. The overload with an error
        // code reports through it instead of throwing, so a folder that cannot be removed does not
        // fail the test.
        std::filesystem::remove_all(root, ignored);
    }
    std::string root;
};

TEST_F(cCodecAnimFiles, SavedClipLoadsBackThroughTheFileService) {
    const std::string path = root + "/walk.cAnim";
    ASSERT_TRUE(comms::cIO::SaveAnim(path.c_str(), TwoJoints()));
    EXPECT_EQ(std::filesystem::file_size(path), Encoded(TwoJoints()).size());
    cAnim back = Dirty();
    ASSERT_TRUE(comms::cIO::LoadAnim(path.c_str(), &back));
    EXPECT_EQ(back.FrameRate, 30);
    ASSERT_EQ(back.Hierarchy.Count(), 2);
    EXPECT_STREQ(back.Hierarchy[1].Name.m_Str, "arm");
    EXPECT_EQ(back.Frames.Count(), 3);
    // A name without an extension finds the "cAnim" file first.
    cAnim found;
    EXPECT_TRUE(comms::cIO::LoadAnim((root + "/walk").c_str(), &found));
    EXPECT_EQ(found.Bounds.Count(), 3);
}

TEST_F(cCodecAnimFiles, DamagedFileIsReportedAndLoadsNothing) {
    const std::string path = root + "/broken.cAnim";
    std::vector<unsigned char> bytes = Encoded(TwoJoints());
    // One byte less cuts into the last box, which is the last thing in the format.
    bytes.resize(bytes.size() - 1);
    ASSERT_TRUE(comms::cIO::SaveFile(path.c_str(), bytes.data(), static_cast<unsigned long>(bytes.size()), false, true));
    cAnim anim = Dirty();
    EXPECT_FALSE(comms::cIO::LoadAnim(path.c_str(), &anim));
    EXPECT_TRUE(IsCleared(anim));
    // A clip that cannot be written leaves no file behind.
    cAnim bad = TwoJoints();
    // Two boxes are left for three frames, which Encode refuses.
    bad.Bounds.RemoveAt(0);
    EXPECT_FALSE(comms::cIO::SaveAnim((root + "/bad.cAnim").c_str(), bad));
    EXPECT_FALSE(std::filesystem::exists(root + "/bad.cAnim"));
}
