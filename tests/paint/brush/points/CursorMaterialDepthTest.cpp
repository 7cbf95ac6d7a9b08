// The material depth factor that the pen cursor's profile asks of the per-point routines: the
// depth image's green at the scene point less its zero level, over 256, and the amount as it
// is without a chosen material or with its depth channel off.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/points/PaintPointInstall.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

// A 4 x 4 depth image, green 0 in its left half and 255 in its right: zero level 127.5.
TexturePattern* HalfAndHalf() {
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    comms::cImage image;
    EXPECT_TRUE(CreateRgbaImage(image, 4, 4));
    unsigned* px = reinterpret_cast<unsigned*>(image.GetPixels(0));
    for (int i = 0; i < 16; ++i) px[i] = i % 4 < 2 ? 0xFF000000u : 0xFF00FF00u;
    auto* p = new TexturePattern;
    p->CreateFromImage(image, false, "halves.tga");
    return p;
}

} // namespace

TEST(CursorMaterialDepth, TheProfileSamplesTheMaterialsDepthImage) {
    comms::cRender::SetInstance(new comms::cRecordingDevice);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
    const comms::cMat4 savedWVP = *IRS->GetWorldViewProjTM();
    IRS->SetWorldViewProjTM(comms::cMat4::Identity);
    // Projection x -1..1 across the image once.
    const TexturePatternTransform savedTransform = TransMtl;
    TransMtl.M = comms::cMat4::Identity;
    TransMtl.HalfWidth = TransMtl.HalfHeight = 0.5f;
    GeneralPen::MappingType = 0;
    PMS.LastPick.InUV = false;
    InstallPaintPointHooks();
    ASSERT_NE(PenHooks::MaterialDepthAt, nullptr);

    OnePenStyle material;
    material.ChannelPatterns[0] = HalfAndHalf();
    struct Case {
        const char* Name;
        int CurrentPen;
        bool Enabled;
        float X, Expected;
    };
    const float step = 2 * 127.5f / 256;
    const Case cases[] = {
        {"dark half", 1, true, -0.5f, -step},
        {"bright half", 1, true, 0.5f, step},
        {"channel off", 1, false, 0.5f, 2},
        {"no material chosen", 0, true, 0.5f, 2},
    };
    for (const Case& c : cases) {
        GeneralPen::CurrentPen = c.CurrentPen;
        GeneralPen::CurrentPenPtr = &material;
        material.ChannelEnabled[0] = c.Enabled;
        EXPECT_NEAR(PenHooks::MaterialDepthAt(2, cVec3(c.X, 0, 0), cVec3(0, 0, 1)), c.Expected, 1e-4f) << c.Name;
    }
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = nullptr;
    PenHooks::MaterialDepthAt = nullptr;
    TransMtl = savedTransform;
    IRS->SetWorldViewProjTM(savedWVP);
    comms::cRender::Free(true);
    comms::cRender::s_Images = nullptr;
}
