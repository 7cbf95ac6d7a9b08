// Colour estimation of volumes: the estimated colour and specular from a layer's shader
// parameters, the colour of each estimator mode, the cavity measure, and the blends over the
// visible volumes (plain and per layer).
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "MC/picking/PickingInstall.h"
#include "MC/render/ColorEstimation.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/VoxShaderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/tool/RandPoss.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/WholeVolumeHooks.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <memory>

namespace {

using comms::cVec3;
using comms::cVec4;

ExShaderParam* Param(const char* id, unsigned type, float x, unsigned color = 0xFF808080u) {
    auto* p = new ExShaderParam;
    p->ID.Assign(id);
    p->Type = type;
    p->X = x;
    p->Color = color;
    return p;
}

// Density falling through 32768 at y = 16, so the surface is the plane y = 16 facing +y.
unsigned short Ground(int, int y, int) {
    return static_cast<unsigned short>(std::clamp(32768.0f + (16 - y) * 8192.0f, 0.0f, 65535.0f));
}

class ColourEstimation : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The render room frees the shader parameters (and theirs) that a volume gets.
        InstallRenderRoomHooks();
        SetupRandPoss();
        EstimateHooks::ReadShaderParams = ReadLayerShaderParams;
        VORenderQueue::LastVisTree.Clear();
    }
    void TearDown() override {
        VORenderQueue::LastVisTree.Clear();
        EstimateHooks::ReadShaderParams = nullptr;
        VolumeHooks::ClearEstimateStructures = nullptr;
        VoxelScene::TearDown();
    }
    VolumeObject* GroundVolume(const char* name) {
        VolumeObject* v = NewVolume(name);
        surftest::FillCells(*v, 0, 4, Ground);
        NewLayer(&RootVTree, v);
        VORenderQueue::LastVisTree.Add(VORenderQueue{nullptr, v, comms::cMat4::Identity, comms::cMat4::Identity});
        return v;
    }
    // An estimator of the mode whose first pattern is one pixel of `pixel`.
    static std::shared_ptr<ShaderEstimator> Estimator(int mode, unsigned pixel) {
        auto e = std::make_shared<ShaderEstimator>();
        e->Mode = mode;
        e->Patterns[0] = EstimatorTexture{1, 1, {pixel}};
        e->Patterns[1] = EstimatorTexture{1, 1, {pixel}};
        return e;
    }
    const cVec3 onGround = cVec3(20, 16, 20);
};

TEST_F(ColourEstimation, EstimatedColourAndSpecularFollowTheShaderParameters) {
    struct Case {
        const char* what;
        unsigned display;
        std::vector<ExShaderParam*> params;
        unsigned colour;
        int specular;
    };
    // Without an estimator the colour is darkened by 1/1.69 and then scaled by 255/256 (the
    // white texture average), per channel and truncated.
    const Case cases[] = {
        {"no parameters", 0xFF808080u, {}, 0xFF4A4A4Au, 0},
        {"opacity below 0", 0xFF808080u, {Param("Opacity", ExShaderParam::kFloat, -0.5f)}, 0x004A4A4Au, 0},
        {"opacity above 1", 0xFF808080u, {Param("Opacity", ExShaderParam::kFloat, 1.5f)}, 0xFF4A4A4Au, 0},
        {"half opacity", 0xFF808080u, {Param("Opacity", ExShaderParam::kSlider01, 0.5f)}, 0x7F4A4A4Au, 0},
        {"diffuse colour, made opaque", 0xFF808080u, {Param("DiffuseColor", ExShaderParam::kFloat4, 0, 0x00204080u)},
         0xFF11244Au, 0},
        {"the later colour wins", 0xFF808080u,
         {Param("ColorModulation", ExShaderParam::kFloat4, 0, 0xFFFFFFFFu),
          Param("DiffuseColor", ExShaderParam::kFloat4, 0, 0x00204080u)},
         0xFF11244Au, 0},
        {"roll-off blends half the sub colour in", 0xFF000000u,
         {Param("SubColor", ExShaderParam::kFloat4, 0, 0x00C8C8C8u), Param("RollOff", ExShaderParam::kFloat, 1)},
         0xFF3A3A3Au, 0},
        {"a sampler texture makes the colour white", 0xFF102030u, {Param("CustomSampler1", ExShaderParam::kTexture, 0)},
         0xFF959595u, 0},
        {"specular power", 0xFF808080u, {Param("SpecularPower", ExShaderParam::kSlider0100, 50)}, 0xFF4A4A4Au, 64},
    };
    for (const Case& c : cases) {
        VolumeObject* v = NewVolume(c.what);
        v->Color = c.display;
        VoxShaderParams* p = ShaderParamsOf(*v);
        p->Name.Assign("mcubes");
        for (ExShaderParam* e : c.params) p->ExParams.Add(e);
        v->EstimateObjectColor();
        EXPECT_EQ(v->EstimatedColor, c.colour) << c.what << std::hex << " got " << v->EstimatedColor;
        EXPECT_EQ(v->EstimatedSpecular, c.specular) << c.what;
        EXPECT_EQ(EstimatorOf(*v), nullptr) << c.what;
    }
}

// The query without estimator multiplies the darkening back, unclamped.
TEST_F(ColourEstimation, TheLayersParametersReachTheEstimatorWithTheirValues) {
    struct Case {
        unsigned type;
        bool flag;
        float x;
        float value;
    };
    const Case cases[] = {
        {ExShaderParam::kDefine, true, 0, 1},     {ExShaderParam::kDefine, false, 7, 0},
        {ExShaderParam::kFloatBool, true, 5, 1},  {ExShaderParam::kFloatBool, false, 5, 0},
        {ExShaderParam::kFloat, true, 0.25f, 0.25f},
    };
    VolumeObject* v = NewVolume("params");
    VoxShaderParams* p = ShaderParamsOf(*v);
    p->Name.Assign("mcubes");
    for (const Case& c : cases) {
        ExShaderParam* e = Param("P", c.type, c.x);
        e->Flag = c.flag;
        p->ExParams.Add(e);
    }
    ShaderParamList list;
    ReadLayerShaderParams(*v, list);
    ASSERT_EQ(list.Params.size(), std::size(cases));
    for (size_t i = 0; i < list.Params.size(); ++i) {
        EXPECT_EQ(list.Params[i].Type, int(cases[i].type)) << i;
        EXPECT_FLOAT_EQ(list.Params[i].Value, cases[i].value) << i;
    }
}

TEST_F(ColourEstimation, FallbackQueryGivesBackTheDisplayColour) {
    VolumeObject* v = GroundVolume("plain");
    v->Color = 0xFFC8643Cu;
    ShaderParamsOf(*v)->ExParams.Add(Param("SpecularPower", ExShaderParam::kFloat, 25));
    v->EstimateObjectColor();
    int specular = -1;
    const cVec4 c = v->GetObjectColor(onGround, &specular, nullptr);
    EXPECT_NEAR(c.x, 0x3C, 3);
    EXPECT_NEAR(c.y, 0x64, 3);
    EXPECT_NEAR(c.z, 0xC8, 3);
    EXPECT_NEAR(c.w, 255 * 1.69f, 1e-3f) << "the alpha is multiplied too";
    EXPECT_EQ(specular, 32);
}

TEST_F(ColourEstimation, PointOutsideEveryVolumeIsOpaqueBlackAndTouchesNothing) {
    int specular = 77;
    cVec3 normal(1, 2, 3);
    EXPECT_EQ(VolumeObject::GetInterpColorThrough(onGround, &specular, &normal), 0xFF000000u) << "no volume at all";
    VolumeObject* v = GroundVolume("ground");
    v->Color = 0xFFFFFFFFu;
    v->EstimateObjectColor();
    EXPECT_EQ(VolumeObject::GetInterpColorThrough(cVec3(500, 500, 500), &specular, &normal), 0xFF000000u);
    EXPECT_EQ(VolumeObject::GetInterpColorThrough(cVec3(20, 30, 20), &specular, &normal), 0xFF000000u) << "above the ground";
    EXPECT_EQ(specular, 77);
    EXPECT_EQ(normal.x, 1);
    EXPECT_EQ(normal.z, 3);
    // Inside, the outputs are written: without a normal given, the ground's own.
    normal = cVec3::Zero;
    const unsigned inside = VolumeObject::GetInterpColorThrough(onGround, &specular, &normal);
    EXPECT_NE(inside, 0xFF000000u);
    EXPECT_NEAR(std::fabs(normal.y), 1, 1e-3f);
}

TEST_F(ColourEstimation, FlatGroundHasHalfCavityAndTheFlatBronzeTint) {
    VolumeObject* v = GroundVolume("ground");
    EXPECT_NEAR(v->GetCavity(onGround, 3), 0.5f, 1e-5f);
    auto e = Estimator(7, 0xFF000000u);  // a black reflection leaves the tint alone
    e->LightnessModulator = 1 / 1.69f;    // undoes the final brightening
    StoreEstimator(*v, e);
    int specular = 0;
    const cVec4 c = v->GetObjectColor(onGround, &specular, nullptr);
    EXPECT_NEAR(c.x, 69.615f, 1e-2f);
    EXPECT_NEAR(c.y, 84.44835f, 1e-2f);
    EXPECT_NEAR(c.z, 94.75964f, 1e-2f);
    EXPECT_EQ(specular, 52);
}

// A uniform texture makes every mode's colour a plain product of its factors.
TEST_F(ColourEstimation, EveryModeScalesItsTextureByItsFactors) {
    VolumeObject* v = GroundVolume("ground");
    const unsigned grey = 0xFF646464u;  // 100 per colour channel, opaque
    struct Case {
        int mode;
        float colour;  // each of the three channels
        int specular;
    };
    const float k = 100 * 128 * 1.69f / 255;
    const Case cases[] = {
        {1, 100 * 128 * 255 * 1.69f / 65536, 63},  // trunc(0.5 x 255 x specularity 0.5)
        {8, 100 * 128 * 255 * 1.69f / 65536, 63},
        {2, k, 0},
        {3, k, 0},
        {4, k, 0},
        {5, 100, 254},  // no brightening; specularity x the alpha 255 x 255 / 128
        {6, 100, 254},
    };
    for (const Case& c : cases) {
        auto e = Estimator(c.mode, grey);
        e->Specularity = 0.5f;
        StoreEstimator(*v, e);
        int specular = -1;
        const cVec4 got = v->GetObjectColor(onGround, &specular, nullptr);
        for (float channel : {got.x, got.y, got.z}) EXPECT_NEAR(channel, c.colour, 1e-2f) << "mode " << c.mode;
        if (c.mode != 2 && c.mode != 3 && c.mode != 4) {
            EXPECT_EQ(specular, c.specular) << "mode " << c.mode;
        }
    }
    // Modes 1 and 8 need a volume of positive scale; else the fallback colour answers.
    v->Scale = 0;
    v->EstimatedColor = 0xFF0A0A0Au;
    StoreEstimator(*v, Estimator(1, grey));
    EXPECT_NEAR(v->GetObjectColor(onGround, nullptr, nullptr).x, 10 * 1.69f, 1e-3f);
}

// Along ±y and ±z the sphere map's blend weights vanish or meet the axis: no NaN.
TEST_F(ColourEstimation, SphereLookupStaysFiniteAlongTheAxes) {
    VolumeObject* v = NewVolume("surface");
    v->SurfMode = true;  // the given normal is the surface normal
    for (int mode : {2, 3}) {
        StoreEstimator(*v, Estimator(mode, 0xFF646464u));
        for (cVec3 n : {cVec3(0, 0, 1), cVec3(0, 0, -1), cVec3(0, 1, 0), cVec3(0, -1, 0), cVec3(1, 0, 0)}) {
            const cVec4 c = v->GetObjectColor(cVec3(0, 0, 0), nullptr, &n);
            EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) << "mode " << mode;
            EXPECT_GT(c.x, 0) << "mode " << mode;
        }
    }
}

// Two volumes of equal density share a point: the blend is their mean; per layer each record
// carries half, and the first layer's weight is raised to cover what the others leave.
TEST_F(ColourEstimation, BlendsOverTheVisibleVolumes) {
    VolumeObject* a = GroundVolume("a");
    VolumeObject* b = GroundVolume("b");
    a->EstimatedColor = 0xFF000064u;  // 100 in channel 0
    b->EstimatedColor = 0xFF0000C8u;  // 200
    a->ID = 11;
    b->ID = 22;
    const unsigned mixed = VolumeObject::GetInterpColorThrough(onGround, nullptr, nullptr);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), std::min(255.0f, 150 * 1.69f), 1);
    EXPECT_EQ(mixed >> 24, 0xFFu);

    DynArray<BakedLayerInfo, 15> list;
    cVec3 normal(0, 1, 0);
    VolumeObject::GetInterpColorThroughLayered(onGround, list, normal);
    ASSERT_EQ(list.NValues, 2);
    EXPECT_EQ(list[0].ID, 11);
    EXPECT_EQ(list[1].ID, 22);
    EXPECT_NEAR(list[1].Weight, 0.5f, 1e-5f);
    EXPECT_NEAR(list[0].Weight, 1.0f, 1e-5f) << "0.5 / (1 - 0.5)";
    EXPECT_NEAR(list[0].Color.x, 50 * 1.69f, 1e-2f) << "its share of the colour, clamped";
    EXPECT_NEAR(list[1].Color.x, 100 * 1.69f, 1e-2f);
    EXPECT_NEAR(normal.y, 1, 5e-3f) << "the weighted mean of the given normal (normalised approximately)";

    cVec3 far(0, 1, 0);
    DynArray<BakedLayerInfo, 15> none;
    VolumeObject::GetInterpColorThroughLayered(cVec3(500, 500, 500), none, far);
    EXPECT_EQ(none.NValues, 0);
    EXPECT_EQ(far.y, 0) << "nothing contributed: zero normal";
}

TEST_F(ColourEstimation, ClearingReleasesEstimatorAndProxy) {
    VolumeHooks::ClearEstimateStructures = ReleaseEstimationProxy;
    VolumeObject* v = GroundVolume("surface");
    v->Estimate = new VolumeObject;
    StoreEstimator(*v, std::make_shared<ShaderEstimator>());
    VolumeObject::ClearAllEstimateStructures();
    EXPECT_EQ(v->Estimate, nullptr);
    EXPECT_EQ(EstimatorOf(*v), nullptr);
    v->ClearEstimateStructures();  // a volume without them is unchanged
    EXPECT_EQ(v->Estimate, nullptr);
}

// A surface-mode volume is estimated through a voxel copy of its surface, which the blends read.
TEST_F(ColourEstimation, SurfaceModeVolumeGetsAVoxelProxy) {
    InstallPickingHooks();
    VolumeHooks::ClearEstimateStructures = ReleaseEstimationProxy;
    VolumeObject* v = NewVolume("surface");
    surftest::MakeSphere(*v, 16, 10, 0, 3);
    v->UpdateMesh(false);
    ASSERT_GT(v->GetPolycount(), 0);
    v->SurfMode = true;
    v->Color = 0xFFFFFFFFu;
    NewLayer(&RootVTree, v);
    VORenderQueue::LastVisTree.Add(VORenderQueue{nullptr, v, comms::cMat4::Identity, comms::cMat4::Identity});
    EXPECT_EQ(VolumeObject::GetInterpColorThrough(cVec3(16, 16, 16), nullptr, nullptr), 0xFF000000u)
        << "without its proxy a surface-mode volume has no density";
    VolumeObject::EstimateAllObjectsColor();
    ASSERT_NE(v->Estimate, nullptr);
    VolumeObject* proxy = v->Estimate;
    EXPECT_GT(proxy->Scale, 1) << "the surface is scaled up to at least 30000 triangles";
    v->EstimateObjectColor();
    EXPECT_EQ(v->Estimate, proxy) << "kept until cleared";
    EXPECT_NE(VolumeObject::GetInterpColorThrough(cVec3(16, 16, 16), nullptr, nullptr), 0xFF000000u);
    EXPECT_EQ(VolumeObject::GetInterpColorThrough(cVec3(16, 16, 29), nullptr, nullptr), 0xFF000000u) << "outside";
    VolumeObject::ClearAllEstimateStructures();
    EXPECT_EQ(v->Estimate, nullptr);
    WholeVolumeHooks::AddTriangle = nullptr;
    WholeVolumeHooks::AddPostponedTriangle = nullptr;
    WholeVolumeHooks::ApplyPostponed = nullptr;
    WholeVolumeHooks::Merge = nullptr;
}

TEST(RandomFrames, AreOrthonormalAndBuiltOnce) {
    CheckRmat();
    const cVec3 first = rmat[0][0];
    CheckRmat();
    EXPECT_EQ(rmat[0][0].x, first.x);
    for (const auto& frame : rmat) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(frame[i].Length(), 1, 1e-4f);
            for (int j = i + 1; j < 3; ++j) EXPECT_NEAR(cVec3::Dot(frame[i], frame[j]), 0, 1e-4f);
        }
    }
}

} // namespace
