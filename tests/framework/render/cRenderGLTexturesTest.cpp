// The OpenGL device's textures: uploads of every kind of image, the file-name cache, id reuse,
// render targets and depth buffers, read-back and the render-format test.
#include "cRenderGLTestFixture.h"

#include <cmath>
#include <cstring>

using namespace comms;
using namespace gltest;

namespace {

// Gives the tests two sampler states: linear clamps and keeps a single level, trilinear wraps and
// makes an upload build its mipmap chain. Much of the checking goes straight to GL and depends on
// the device leaving the texture it last worked on bound.
class TextureTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // sampler states would still be asked for in a skipped test.
        if (IsSkipped()) return;
        linear = cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Clamp, cAddressMode::Clamp, cAddressMode::Clamp);
        trilinear = cRender::GetSamplerStateID(cFilter::Trilinear, cAddressMode::Wrap, cAddressMode::Wrap,
                                               cAddressMode::Wrap);
    }
    // Takes the image by value so that a temporary from Flat can be passed and still has an
    // address for AsImage during the call. Returns the device's answer unchanged: an id from 0 up,
    // or -1 when the upload is refused.
    int Upload(TestImage image, int sampler) { return device->AddTexture(*AsImage(&image), sampler); }
    // GL hands names back as signed integers; 0 means that nothing is bound at that binding point.
    GLuint BoundTexture(GLenum binding) {
        GLint name = 0;
        glGetIntegerv(binding, &name);
        return static_cast<GLuint>(name);
    }
    // They hold -1 until SetUp fills them in, the same value the tests pass as an invalid sampler
    // state.
    int linear = -1, trilinear = -1;
};

// Decodes one sign bit, five exponent bits and ten mantissa bits. A zero exponent has no implied
// leading bit, so the mantissa counts in steps of 2^-24; otherwise 1024 is added and the scale is
// 2^(exponent - 25). For 0x3800 the exponent is 14 and the mantissa 0, which gives 1024 * 2^-11 =
// 0.5. Infinity and NaN get no case of their own, so only finite halves may be passed.
float HalfToFloat(uint16_t h) {
    const int exponent = (h >> 10) & 31, mantissa = h & 1023;
    const float value = exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(1024 + mantissa, exponent - 25);
    return (h & 0x8000) ? -value : value;
}

TEST_F(TextureTest, FreedIdsComeBackLastFreedFirstForEveryKind) {
    // On a fresh device ids count up from 0, and the rest of the test relies on 0 to 5 being
    // taken.
    for (int i = 0; i < 6; i++) EXPECT_EQ(Upload(Flat(cFormat::Rgba8, 4, 4, {1, 2, 3, 4}), linear), i);
    device->FreeTexture(3);
    device->FreeTexture(5);
    device->FreeTexture(5);  // a second free changes nothing
    // A freed slot still exists and answers a width of 0, whereas an id that was never given out
    // answers -1 further down.
    EXPECT_EQ(device->GetTextureWidth(5), 0);
    EXPECT_EQ(device->GetTextureFormat(5), cFormat::None);
    // The free ids work as a stack: 3 and then 5 were freed, so 5 comes back first.
    EXPECT_EQ(Upload(Flat(cFormat::Rgba8, 8, 8, {1, 2, 3, 4}), linear), 5);
    // A render target draws from the same stack as uploads. Had the second free stacked 5 twice,
    // this call would get 5 again and two textures would share an id.
    EXPECT_EQ(device->AddRenderTarget(16, 16, cFormat::Rgba8, linear, false, 0), 3);
    EXPECT_EQ(device->GetTextureWidth(3), 16);
    EXPECT_TRUE(device->GetTextureRenderTargetUsage(3));
    // Both freed ids are in use again, so the numbering goes on at 6.
    EXPECT_EQ(Upload(Flat(cFormat::Rgba8, 4, 4, {1, 2, 3, 4}), linear), 6);
    device->FreeTexture(0);
    // Depth buffers share the id space as well and take over the 0 that a texture just gave up.
    EXPECT_EQ(device->AddRenderDepth(3, cFormat::Depth24Stencil8), 0);

    // Invalid ids answer the fixed values.
    for (int bad : {-1, 7, 1000}) {
        // Ids 0 to 6 have been given out by now, so 7 is the first one past the end. The size
        // queries answer -1 here, but the mipmap count answers 1.
        EXPECT_EQ(device->GetTextureWidth(bad), -1);
        EXPECT_EQ(device->GetTextureHeight(bad), -1);
        EXPECT_EQ(device->GetTextureDepth(bad), -1);
        EXPECT_EQ(device->GetTextureFormat(bad), cFormat::None);
        EXPECT_EQ(device->GetTextureMipMapCount(bad), 1);
        EXPECT_FALSE(device->GetTextureRenderTargetUsage(bad));
        EXPECT_EQ(device->GetTextureFilePn(bad), nullptr);
        // Freeing an invalid id must be harmless, since -1 is what a failed upload returns.
        device->FreeTexture(bad);
    }
}

TEST_F(TextureTest, FlatImagesUploadTheirPixels) {
    TestImage image = Flat(cFormat::Rgba8, 4, 2, {0});
    // The 32 bytes run from 0 to 217 in steps of 7 without wrapping, so they are all different and
    // a swapped row, pixel or channel shows up in the comparison.
    for (size_t i = 0; i < image.data.size(); i++) image.data[i] = static_cast<unsigned char>(i * 7);
    const int id = Upload(image, linear);
    ASSERT_GE(id, 0);
    EXPECT_NE(BoundTexture(GL_TEXTURE_BINDING_2D), 0u);  // left bound
    std::vector<unsigned char> back(image.data.size());
    // No texture is named here: the call reads whichever one is bound, which is why the upload has
    // to leave its own in place.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, image.data);
    EXPECT_EQ(device->GetTextureDepth(id), 1);
    EXPECT_EQ(device->GetTextureMipMapCount(id), 1);
    EXPECT_FALSE(device->GetTextureRenderTargetUsage(id));

    // Rows of three bytes stay tightly packed.
    TestImage rgb = Flat(cFormat::Rgb8, 3, 2, {0});
    // A row is 9 bytes, while GL's default alignment of four would step 12 bytes from row to row
    // and shear the second row on upload.
    for (size_t i = 0; i < rgb.data.size(); i++) rgb.data[i] = static_cast<unsigned char>(200 - i);
    ASSERT_GE(Upload(rgb, linear), 0);
    std::vector<unsigned char> rgbBack(rgb.data.size());
    // The buffer holds exactly 18 bytes with no room for row padding, so this read needs a pack
    // alignment that adds none.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgbBack.data());
    EXPECT_EQ(rgbBack, rgb.data);

    // One row makes a one-dimensional texture.
    const int line = Upload(Flat(cFormat::Rgba8, 8, 1, {9, 8, 7, 6}), linear);
    ASSERT_GE(line, 0);
    GLint width = 0;
    // The query goes to the 1D binding point, so the width of 8 is found only if the upload chose
    // that target.
    glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 8);

    // A sampler state that was never made, negative or too high, refuses the upload with -1.
    EXPECT_EQ(Upload(Flat(cFormat::Rgba8, 4, 4, {0}), -1), -1);
    EXPECT_EQ(Upload(Flat(cFormat::Rgba8, 4, 4, {0}), 99), -1);
}

TEST_F(TextureTest, MipmappedSamplersGetAFullChainMadeHere) {
    // The longer side decides the length of the chain: 64, 32, 16, 8, 4, 2, 1 makes seven levels,
    // the last with index 6.
    const int mipped = Upload(Flat(cFormat::Rgba8, 64, 16, {50, 100, 150, 200}), trilinear);
    EXPECT_EQ(device->GetTextureMipMapCount(mipped), 7);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1);
    // The height reaches 1 at level 4 and stays there, because a level's side never drops below
    // one pixel.
    EXPECT_EQ(h, 1);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);

    // The same size with a sampler that uses no mipmaps keeps one level, so the sampler state and
    // not the image asks for the chain.
    EXPECT_EQ(device->GetTextureMipMapCount(Upload(Flat(cFormat::Rgba8, 64, 16, {1}), linear)), 1);
    // The smaller levels must come about without a single allocation through the test's image
    // functions.
    EXPECT_EQ(images.allocations, 0);
}

TEST_F(TextureTest, CubeMapFacesFollowOneAnotherInTheLevel) {
    // A depth of 0 marks the image as a cube map; the level then holds six faces instead of
    // slices.
    TestImage cube{cFormat::Rgba8, 4, 4, 0, 1, {}};
    for (int f = 0; f < 6; f++) {
        for (int i = 0; i < 16; i++) {
            // Each pixel carries its face number and its index within the face, so a swapped face
            // or a wrong offset cannot go unnoticed. The largest face value, 5 * 40 = 200, still
            // fits a byte.
            for (unsigned char c : {static_cast<unsigned char>(f * 40), static_cast<unsigned char>(i), static_cast<unsigned char>(255 - f), static_cast<unsigned char>(f)}) {
                cube.data.push_back(c);
            }
        }
    }
    const int id = Upload(cube, linear);
    ASSERT_GE(id, 0);
    // Cube maps report depth 0 where flat textures report 1, so callers can tell the two apart by
    // this value.
    EXPECT_EQ(device->GetTextureDepth(id), 0);
    for (int f = 0; f < 6; f++) {
        std::vector<unsigned char> face(64);
        // GL numbers the six face targets consecutively from positive X, so face f is read from
        // target + f and must match the 64 bytes (4 * 4 pixels of 4 bytes) that start at f * 64.
        glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA, GL_UNSIGNED_BYTE, face.data());
        EXPECT_EQ(face, std::vector<unsigned char>(cube.data.begin() + f * 64, cube.data.begin() + (f + 1) * 64)) << f;
    }
}

// A compressed image with more than one slice is decoded before the upload, so both the device's
// record and GL must show plain pixels, while a flat compressed image goes up as it is.
TEST_F(TextureTest, CompressedVolumesGoUpUncompressed) {
    TestImage volume{cFormat::Dxt5, 4, 4, 2, 1, {}};
    volume.data.assign(TestImages::LevelSize(volume, 0), 0x55);
    const int id = Upload(volume, linear);
    ASSERT_GE(id, 0);
    // The texture reports the format it was stored in, not the Dxt5 of the source image.
    EXPECT_EQ(device->GetTextureFormat(id), cFormat::Rgba8);
    EXPECT_EQ(device->GetTextureDepth(id), 2);
    // The flag starts at 1, the opposite of the expected answer, so a query that writes nothing
    // cannot pass.
    GLint compressed = 1, depth = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    glGetTexLevelParameteriv(GL_TEXTURE_3D, 0, GL_TEXTURE_DEPTH, &depth);
    EXPECT_EQ(compressed, 0);
    EXPECT_EQ(depth, 2);
    std::vector<unsigned char> back(4 * 4 * 2 * 4);
    glGetTexImage(GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    // The first byte is the red of the first pixel and the last byte the alpha of the last pixel
    // in the second slice, so together they show that the decoded data fills the volume from end
    // to end.
    EXPECT_EQ(back[0], images.decoded[0]);
    EXPECT_EQ(back[back.size() - 1], images.decoded[3]);

    // A flat Dxt1 image stays compressed.
    TestImage flat{cFormat::Dxt1, 8, 8, 1, 1, {}};
    flat.data.assign(TestImages::LevelSize(flat, 0), 0);
    ASSERT_GE(Upload(flat, linear), 0);
    GLint size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &size);
    EXPECT_EQ(compressed, 1);
    // Dxt1 packs 4x4 pixels into 8 bytes; an 8x8 image has four such blocks, which makes 32.
    EXPECT_EQ(size, 32);
}

TEST_F(TextureTest, FilesAreCachedByNameAnyCaseAndSamplerState) {
    Write("Textures/Brick.tst", "4 4 10 20 30 255");
    // The leading 3 is the width that fails the power-of-two check below; the rest matches the
    // good file.
    Write("Textures/odd.tst", "3 4 10 20 30 255");
    const int a = device->GetTextureID("Textures/Brick.tst", linear);
    ASSERT_GE(a, 0);
    // The texture keeps the spelling it was first loaded under, although the lookup that follows
    // ignores case.
    EXPECT_STREQ(device->GetTextureFilePn(a)->ToCharPtr(), "Textures/Brick.tst");
    EXPECT_EQ(device->GetTextureID("textures/BRICK.tst", linear), a);
    // The sampler state belongs to the cache key, because the same file needs different levels for
    // each: this one gets three, of sides 4, 2 and 1.
    const int b = device->GetTextureID("Textures/Brick.tst", trilinear);
    EXPECT_NE(b, a);
    EXPECT_EQ(device->GetTextureMipMapCount(b), 3);
    EXPECT_EQ(device->GetTextureID("Textures/Brick.tst", trilinear), b);

    EXPECT_EQ(device->GetTextureID("Textures/missing.tst", linear), -1);
    EXPECT_EQ(device->GetTextureID("", linear), -1);
    EXPECT_EQ(device->GetTextureID(nullptr, linear), -1);
    // The name is cached by now, so an invalid sampler state must be refused even when the file
    // itself is known.
    EXPECT_EQ(device->GetTextureID("Textures/Brick.tst", -1), -1);
    EXPECT_EQ(device->GetTextureID("Textures/odd.tst", linear), -1);
    // The caller sees the same -1 as for a missing file; only the log tells that the dimensions
    // were the reason.
    EXPECT_TRUE(Logged(" > Texture \"Textures/odd.tst\" has non power of two dimensions"));

    // A freed file texture is loaded afresh.
    device->FreeTexture(a);
    // A freed slot still hands out a name object, so it can be dereferenced here, whereas an id
    // never given out answers null.
    EXPECT_STREQ(device->GetTextureFilePn(a)->ToCharPtr(), "");
    EXPECT_EQ(device->GetTextureID("Textures/Brick.tst", linear), a);
}

// The program's modules keep the ids of the files they loaded for the whole run: a device made
// again in the same process (a second start) reads each file back into its old id on first use,
// while the ids of uploads are free again.
TEST_F(TextureTest, AFileKeepsItsIdForADeviceMadeAgainInTheSameRun) {
    Write("Textures/Brick.tst", "4 4 10 20 30 255");
    // The upload comes first so that it and the file hold different ids, and the second device has
    // to tell which of the two is free.
    const int upload = Upload(Flat(cFormat::Rgba8, 4, 4, {1, 2, 3, 4}), linear);
    const int file = device->GetTextureID("Textures/Brick.tst", linear);
    ASSERT_GE(file, 0);
    device->Free();
    ASSERT_TRUE(device->Init(nullptr, 0));
    // The sampler state must get its old number again, since the fixture's stored value is used
    // for the calls below.
    EXPECT_EQ(cRender::GetSamplerStateID(cFilter::Linear, cAddressMode::Clamp, cAddressMode::Clamp, cAddressMode::Clamp),
              linear);
    // A size of 8 sets the new upload apart from both the old upload and the file, which are 4
    // wide.
    const int fresh = Upload(Flat(cFormat::Rgba8, 8, 8, {1, 2, 3, 4}), linear);
    EXPECT_EQ(fresh, upload) << "the upload's id is free again";
    // This is asked before any GetTextureID on the new device, so the bare id must be enough to
    // reach the file's contents.
    EXPECT_EQ(device->GetTextureWidth(file), 4) << "the file is read back in under its id";
    EXPECT_EQ(device->GetTextureID("textures/BRICK.tst", linear), file);
    // Bringing the file back must not have overwritten the slot of the new upload.
    EXPECT_EQ(device->GetTextureWidth(fresh), 8);
}

TEST_F(TextureTest, SamplerStatesReachTheTextureAndAnisotropyOnlyFlatOnes) {
    // Only the second address mode clamps, so the check of the T direction would fail if the
    // directions were mixed up.
    const int aniso = cRender::GetSamplerStateID(cFilter::TrilinearAniso, cAddressMode::Wrap, cAddressMode::Clamp,
                                                 cAddressMode::Wrap);
    GLint maxAniso = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAniso);
    const int flat = Upload(Flat(cFormat::Rgba8, 4, 4, {1}), linear);
    // Changing the state leaves the texture bound, and the GL queries that follow read from that
    // binding.
    device->SetSamplerState(flat, aniso);
    float level = 0;
    GLint wrapT = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &level);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    // Flat textures get the highest anisotropy the driver offers, not a fixed number.
    EXPECT_EQ(level, static_cast<float>(maxAniso));
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);

    TestImage cube{cFormat::Rgba8, 4, 4, 0, 1, {}};
    cube.data.assign(TestImages::LevelSize(cube, 0), 7);
    ASSERT_GE(Upload(cube, aniso), 0);
    glGetTexParameterfv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_ANISOTROPY_EXT, &level);
    // 1 is GL's initial value: the cube map takes the same sampler state but its anisotropy is
    // left alone.
    EXPECT_EQ(level, 1.0f);

    // Depth buffers have no sampler state to change.
    const int target = device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, false, 0);
    const int depth = device->AddRenderDepth(target, cFormat::Depth24);
    device->SetSamplerState(depth, aniso);
    // Neither this unknown state nor the call on the depth buffer may change what is recorded as
    // applied to the flat texture, or the last call would bind it again.
    device->SetSamplerState(flat, 99);
    // Clearing the binding makes a needless bind visible, as the name would no longer be 0.
    glBindTexture(GL_TEXTURE_2D, 0);
    device->SetSamplerState(flat, aniso);  // already applied: nothing is rebound
    EXPECT_EQ(BoundTexture(GL_TEXTURE_BINDING_2D), 0u);
}

TEST_F(TextureTest, RenderTargetsRefuseCompressedFormatsAndClampTheirSize) {
    // A compressed format or an invalid sampler state yields -1 instead of a target.
    EXPECT_EQ(device->AddRenderTarget(8, 8, cFormat::Dxt1, linear, false, 0), -1);
    EXPECT_EQ(device->AddRenderTarget(8, 8, cFormat::Dxt5, linear, false, 0), -1);
    EXPECT_EQ(device->AddRenderTarget(8, 8, cFormat::Rgba8, -1, false, 0), -1);
    const int target = device->AddRenderTarget(8, 4, cFormat::Rgba8, linear, false, 0);
    ASSERT_GE(target, 0);
    EXPECT_EQ(device->GetTextureDepth(target), 1);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &largest);
    // The width goes past the driver's limit and must be cut back to it, while the height of 1 is
    // within range and must stay as asked.
    device->SetRenderTargetSize(target, largest + 1000, 1);
    EXPECT_EQ(device->GetTextureWidth(target), largest);
    EXPECT_EQ(device->GetTextureHeight(target), 1);

    // A depth buffer needs a depth format and an existing target, and it is refused if either is
    // missing.
    EXPECT_EQ(device->AddRenderDepth(target, cFormat::Rgba8), -1);
    EXPECT_EQ(device->AddRenderDepth(-1, cFormat::Depth16), -1);
    // The resize shows that the depth buffer takes the target's current size, 16 by 8, and not the
    // 8 by 4 it was made with.
    device->SetRenderTargetSize(target, 16, 8);
    const int depth = device->AddRenderDepth(target, cFormat::Depth16);
    EXPECT_EQ(device->GetTextureWidth(depth), 16);
    EXPECT_EQ(device->GetTextureHeight(depth), 8);
    EXPECT_EQ(device->GetTextureDepth(depth), 0);
    EXPECT_FALSE(device->GetTextureRenderTargetUsage(depth));

    const int cube = device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, true, 0);
    EXPECT_EQ(device->GetTextureDepth(cube), 0);
    GLint faceWidth = 0;
    // Negative Z is the last of the six faces, so a width here shows that storage was made up to
    // the end.
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_TEXTURE_WIDTH, &faceWidth);
    EXPECT_EQ(faceWidth, 8);
}

TEST_F(TextureTest, HalfFloatTargetReadsBackEightBytesPerPixelBottomRowFirst) {
    const int target = device->AddRenderTarget(4, 2, cFormat::Rgba16f, linear, false, 0);
    ASSERT_GE(target, 0);
    device->SetRenderTargets(&target, 1, -1, nullptr);
    device->SetViewport(cRect(0, 0, 4, 2));
    // Clear honours the clip rectangle, which lets two clears give each of the two rows its own
    // colour. Row 0 is the bottom one and comes first in the saved data.
    device->SetClipRect(cRect(0, 0, 4, 1));
    // Every channel value here and in the second clear is exact in a half float, so the comparison
    // needs no tolerance.
    device->Clear(true, false, cColor(0.5f, 0.25f, 1, 0.75f), 1);
    device->SetClipRect(cRect(0, 1, 4, 2));
    device->Clear(true, false, cColor(0, 1, 0.125f, 1), 1);
    device->SetClipRect(cRect::Empty);
    device->SetRenderTargets(nullptr, 0, -1, nullptr);

    TestImage image;
    ASSERT_TRUE(device->SaveRenderTarget(target, AsImage(&image)));
    EXPECT_EQ(image.format, cFormat::Rgba16f);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    ASSERT_EQ(image.data.size(), 4u * 2u * 8u);
    std::vector<uint16_t> halves(image.data.size() / 2);
    // Copying the bytes avoids reading 16-bit values through a pointer to byte storage.
    std::memcpy(halves.data(), image.data.data(), image.data.size());
    const float bottom[4] = {0.5f, 0.25f, 1, 0.75f}, top[4] = {0, 1, 0.125f, 1};
    for (int x = 0; x < 4; x++) {
        for (int c = 0; c < 4; c++) {
            EXPECT_EQ(HalfToFloat(halves[x * 4 + c]), bottom[c]) << x << "," << c;
            // The second row starts after 4 pixels of 4 channels, at half number 16.
            EXPECT_EQ(HalfToFloat(halves[16 + x * 4 + c]), top[c]) << x << "," << c;
        }
    }
    GLint fb = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
    // Saving has to bind the target for reading and must leave the window's framebuffer bound
    // afterwards.
    EXPECT_EQ(fb, 0);
}

TEST_F(TextureTest, OnlyFlatColourTargetsCanBeSaved) {
    TestImage image;
    const int cube = device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, true, 0);
    EXPECT_FALSE(device->SaveRenderTarget(cube, AsImage(&image)));
    const int texture = Upload(Flat(cFormat::Rgba8, 4, 4, {1}), linear);
    const int flat = device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, false, 0);
    const int depth = device->AddRenderDepth(flat, cFormat::Depth24Stencil8);
    // The count is taken after all textures are made, so the comparison below shows that the three
    // refusals come before any image storage is asked for.
    const int allocations = images.allocations;
    EXPECT_FALSE(device->SaveRenderTarget(texture, AsImage(&image)));
    EXPECT_FALSE(device->SaveRenderTarget(depth, AsImage(&image)));
    EXPECT_FALSE(device->SaveRenderTarget(-1, AsImage(&image)));
    EXPECT_EQ(images.allocations, allocations);
    // The same image object is still usable after the refusals, and a flat colour target fills it.
    EXPECT_TRUE(device->SaveRenderTarget(flat, AsImage(&image)));
}

TEST_F(TextureTest, SeveralTargetsTakeTheFragmentOutputsInOrderWithADepthBuffer) {
    // The shader writes two outputs, so a device with a single one fails the test here instead of
    // in the draw.
    ASSERT_GE(device->GetMRTCount(), 2);
    // The vertex stage passes positions through unchanged, so the quad is given in clip space. Red
    // goes to output 0 and blue to output 1, which makes exchanged targets visible.
    const int shader = MakeShader("Mrt", R"(// Vertex shader
attribute vec3 Pos;
void main() { gl_Position = vec4(Pos, 1.0); }
// Fragment shader
void main() {
    gl_FragData[0] = vec4(1.0, 0.0, 0.0, 1.0);
    gl_FragData[1] = vec4(0.0, 0.0, 1.0, 1.0);
}
)",
                                  cVertex::PositionOnly::FormatID);
    ASSERT_GE(shader, 0);
    const int targets[2] = {device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, false, 0),
                            device->AddRenderTarget(8, 8, cFormat::Rgba8, linear, false, 0)};
    // The depth buffer takes its size from the first target; the second has the same size, as this
    // framebuffer extension requires of all attachments.
    const int depth = device->AddRenderDepth(targets[0], cFormat::Depth24Stencil8);
    device->SetRenderTargets(targets, 2, depth, nullptr);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    GLint stencilType = 0;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT, &stencilType);
    // The format packs depth and stencil into one buffer, which must be attached at the stencil
    // point as well as at the depth point.
    EXPECT_EQ(stencilType, GL_RENDERBUFFER_EXT);
    device->SetViewport(cRect(0, 0, 8, 8));
    device->Clear(true, true, cColor(0, 0, 0, 0), 1);
    cRender::SetShader(shader);
    const std::vector<Pos> quad = Quad(-1, -1, 1, 1);
    // Six vertices are two triangles that span -1 to 1 in both directions and so cover every
    // pixel.
    cRender::DrawArrays(cTopology::TriangleList, quad.data(), 6);
    device->SetRenderTargets(nullptr, 0, -1, nullptr);

    TestImage first, second;
    ASSERT_TRUE(device->SaveRenderTarget(targets[0], AsImage(&first)));
    ASSERT_TRUE(device->SaveRenderTarget(targets[1], AsImage(&second)));
    EXPECT_EQ(std::vector<unsigned char>(first.data.begin(), first.data.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    // Bytes 60 to 63 are pixel 15, the last of the second row, so the two checks look at different
    // places.
    EXPECT_EQ(std::vector<unsigned char>(second.data.begin() + 60, second.data.begin() + 64),
              (std::vector<unsigned char>{0, 0, 255, 255}));

    // A cube target is drawn into face by face.
    const int cube = device->AddRenderTarget(4, 4, cFormat::Rgba8, linear, true, 0);
    // The face is passed by address, since a null pointer is how the other calls say that no face
    // is chosen.
    const int face = 3;
    device->SetRenderTargets(&cube, 1, -1, &face);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
    GLint attached = 0;
    glGetFramebufferAttachmentParameterivEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                             GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_EXT, &attached);
    // Face 3 counted from positive X is negative Y.
    EXPECT_EQ(attached, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face);
    device->SetRenderTargets(nullptr, 0, -1, nullptr);
}

TEST_F(TextureTest, ScreenShotReadsTheWindowUnlessItHasNoArea) {
    ClearWindow(1, 0.5f, 0);
    TestImage shot;
    ASSERT_TRUE(device->ScreenShot(AsImage(&shot)));
    EXPECT_EQ(shot.format, cFormat::Rgb8);
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.height, 64);
    EXPECT_EQ(shot.data[0], 255);
    // Half of 255 is 127.5, which is expected to round up to 128.
    EXPECT_EQ(shot.data[1], 128);
    EXPECT_EQ(shot.data[2], 0);

    // One side of zero is enough to leave the window without area, even though the height is 600.
    cRenderGL::s_GetClientSize = [](int* w, int* h) {
        *w = 0;
        *h = 600;
    };
    // The image starts with a size and format that a screenshot would replace, so the checks below
    // show that a refusal leaves it as it was.
    TestImage untouched = Flat(cFormat::R8, 2, 2, {9});
    EXPECT_FALSE(device->ScreenShot(AsImage(&untouched)));
    EXPECT_EQ(untouched.width, 2);
    EXPECT_EQ(untouched.format, cFormat::R8);
}

TEST_F(TextureTest, SupportsFormatTellsRenderableColourFormats) {
    // Depth formats count as supported along with the colour formats, while the compressed format,
    // Rgbe8 and None do not.
    const struct {
        cFormat::Enum format;
        bool supported;
    } cases[] = {{cFormat::Rgba8, true},  {cFormat::Rgba16f, true},  {cFormat::Rgba32f, true},
                 {cFormat::Depth16, true}, {cFormat::Depth24Stencil8, true}, {cFormat::Dxt1, false},
                 {cFormat::Rgbe8, false},  {cFormat::None, false}};
    // The second round repeats the questions on a restarted device, so the answers may not depend
    // on anything left from the first start.
    for (int round = 0; round < 2; round++) {
        for (const auto& c : cases) EXPECT_EQ(device->SupportsFormat(c.format), c.supported) << c.format;
        GLint fb = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
        // Testing a format must not leave a framebuffer of its own bound.
        EXPECT_EQ(fb, 0);
        // The kept sampler state is asked for again when the device starts anew.
        cRender::Free(false);
        // This also runs after the last round, so the test ends with the renderer started.
        ASSERT_TRUE(cRender::Init(nullptr, 0));
    }
}

} // namespace
