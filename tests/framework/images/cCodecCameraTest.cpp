/*
 * Tests that camera tracks survive being written and read, and that broken files are refused.
 * TwoTracks supplies the sample; it is encoded, the file position is set back to 0, and the
 * decoded tracks are compared, or single bytes of the encoded file are overwritten and Decode must
 * fail. A failed Decode has to clear the camera it was given.
 */
#include "ImageTestHelpers.h"

#include "framework/images/cCodecCamera.h"
#include "framework/render/cCamera.h"

#include <cstring>

using comms::cCamera;
using comms::cCodecCamera;
using comms::cFile;

namespace {

cCamera TwoTracks() {
    cCamera camera;
    camera.Fps = 25;
    for (int t = 0; t < 2; t++) {
        cCamera::Camera track;
        track.Name = t ? "second" : "first";
        track.zNear = 0.5f + t;
        track.zFar = 1000.0f;
        track.StartFrame = 10 * t;
        for (int k = 0; k < 3; k++) {
            cCamera::Frame f;
            f.Pos = comms::cVec3(1.5f * k, -2.0f, 3.25f + t);
            // x and w give a unit quaternion, 0.36 + 0.64 = 1. Only key 1 has a negative w, to
            // exercise the sign change on writing.
            f.Orient = comms::cQuat(0.6f, 0, 0, k == 1 ? -0.8f : 0.8f);
            f.FovDeg = 45.0f;
            track.Frames.Add(f);
        }
        camera.Cameras.Add(track);
    }
    return camera;
}

} // namespace

TEST(cCodecCamera, EmptyCameraIsElevenBytes) {
    cCamera camera;
    camera.Fps = 30;
    cFile file;
    ASSERT_TRUE(cCodecCamera().Encode(camera, &file));
    // Magic, a version byte, the frame rate at offset 3 and the track count at offset 7, both 4
    // bytes, low byte first.
    const unsigned char expected[11] = {'c', 'c', 0, 30, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(file.Count, 11);
    EXPECT_EQ(0, std::memcmp(file.Data, expected, 11));
    cCamera back;
    // A stale index, so that the -1 below can only come from Decode.
    back.CurCamera = 3;
    file.Pos = 0;
    ASSERT_TRUE(cCodecCamera().Decode(file, &back));
    EXPECT_EQ(back.Fps, 30);
    EXPECT_EQ(back.Cameras.Count(), 0);
    EXPECT_EQ(back.CurCamera, -1);
}

TEST(cCodecCamera, RoundTripKeepsTracksAndRestoresPositiveW) {
    cFile file;
    ASSERT_TRUE(cCodecCamera().Encode(TwoTracks(), &file));
    file.Pos = 0;
    cCamera back;
    ASSERT_TRUE(cCodecCamera().Decode(file, &back));
    ASSERT_EQ(back.Cameras.Count(), 2);
    const cCamera::Camera& second = back.Cameras[1];
    EXPECT_STREQ(second.Name.m_Str, "second");
    EXPECT_EQ(second.zNear, 1.5f);
    EXPECT_EQ(second.zFar, 1000.0f);
    EXPECT_EQ(second.StartFrame, 10);
    ASSERT_EQ(second.Frames.Count(), 3);
    EXPECT_EQ(second.Frames[2].Pos.x, 3.0f);
    EXPECT_EQ(second.Frames[2].Pos.z, 4.25f);
    // (0.6, 0, 0, -0.8) is stored negated and read back as (-0.6, 0, 0, 0.8).
    EXPECT_FLOAT_EQ(second.Frames[1].Orient.x, -0.6f);
    // A quaternion and its negative describe the same rotation, so the changed sign loses nothing.
    EXPECT_NEAR(second.Frames[1].Orient.w, 0.8f, 1e-6);
    // The angle is kept in steps of 256 / 32767 degrees and rounded down: 45 * 32767 / 256 =
    // 5759.8 becomes 5759, which reads back as about 44.994.
    EXPECT_NEAR(second.Frames[0].FovDeg, 5759 * 256.0f / 32767.0f, 1e-5);
}

TEST(cCodecCamera, DamagedFilesFailAndLeaveTheCameraCleared) {
    cFile good;
    ASSERT_TRUE(cCodecCamera().Encode(TwoTracks(), &good));
    const std::vector<unsigned char> bytes = imagetest::Bytes(good);
    auto changed = [&bytes](int offset, std::vector<unsigned char> with) {
        std::vector<unsigned char> v = bytes;
        // Overwrites in place, so the length stays the same and the offset plus the new bytes must
        // lie inside the file.
        std::memcpy(v.data() + offset, with.data(), with.size());
        return v;
    };
    // Track 0 starts at 11: name length (2), "first" (5), near, far, first frame at 26.
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
    };
    // The key count 0x0FFFFFFF is positive, so a sign check alone does not catch it; it must be
    // compared with the data left. Offset 14 is the "i" of "first".
    const Case cases[] = {
        {"negative first frame", changed(26, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"negative key count", changed(30, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"key count past the data", changed(30, {0xFF, 0xFF, 0xFF, 0x0F})},
        {"zero byte in a name", changed(14, {0})},
        {"wrong magic", changed(0, {'c', 'a'})},
        {"wrong version", changed(2, {1})},
        {"negative track count", changed(7, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"cut short", std::vector<unsigned char>(bytes.begin(), bytes.end() - 1)},
    };
    for (const Case& c : cases) {
        cFile file;
        imagetest::Fill(&file, c.data);
        // Starts filled, so the zero counts below prove that Decode cleared it.
        cCamera camera = TwoTracks();
        EXPECT_FALSE(cCodecCamera().Decode(file, &camera)) << c.what;
        EXPECT_EQ(camera.Cameras.Count(), 0) << c.what;
        EXPECT_EQ(camera.Fps, 0) << c.what;
    }
}
