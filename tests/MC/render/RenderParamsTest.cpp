// The render settings: their defaults and XML form, the class masks that decide which members
// the panel shows, the change hash of the progressive render and the light edit state.
#include "RenderFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"

#include <cstring>

namespace {

using rendertest::ScratchFolder;
using RenderParamsTest = ScratchFolder;

// Reads the settings as SetUp's reset left them. ProcessRParam has not run yet, which is why the
// light list is still empty: a default light is added there and not by the reset.
TEST_F(RenderParamsTest, DefaultsAreTheDocumentedOnes) {
    const RenderParams& p = RParam;
    EXPECT_EQ(p.ViewSize, 0u);
    EXPECT_EQ(p.ViewSizeX, 640);
    EXPECT_EQ(p.ViewSizeY, 480);
    EXPECT_EQ(p.RenderSize, 0u);
    EXPECT_FALSE(p.RealtimeRender);
    EXPECT_EQ(p.Lightness, 125);
    EXPECT_EQ(p.AO_Percent, 25);
    EXPECT_FLOAT_EQ(p.DOF_Degree, 0.1f);
    EXPECT_EQ(p.DOF_Shift, 0);
    EXPECT_EQ(p.Lights.NValues, 0);
    EXPECT_TRUE(p.Use_AA);
    EXPECT_TRUE(p.HideGuides);
    // The flags are joined into one check, so a failure says that one of them is on but not which.
    EXPECT_FALSE(p.StoreAlphaChannel || p.WithoutShadow || p._32bitRendering || p.ShowRetopoMesh ||
                 p.RenderFramesSeq || p.SaveAsBMP || p.DontOverwriteFiles || p.ClosedSpline ||
                 p.UseCameraShortcuts || p.CCW || p.RenderSubSequence || p.ShowDOFPlane);
    EXPECT_EQ(p.MaxRenederSteps, 100);
    EXPECT_EQ(p.NumFinalFrames, 360);
    // The settings hold no light at this point, so the light defaults are read from a separate
    // object.
    ExtraLight light;
    EXPECT_EQ(light.xPos, 45);
    EXPECT_EQ(light.yPos, 45);
    EXPECT_FLOAT_EQ(light.Light_Scatter, 0.05f);
    EXPECT_EQ(light.Color, 0xFF808080u);
    EXPECT_EQ(light.Power, 1);
}

// Every saved member survives the XML form, the lights with their own members.
TEST_F(RenderParamsTest, XmlFormRestoresEveryMember) {
    // The values are picked away from the defaults, for instance Lightness 80 against 125 and
    // Use_AA false against true, so a member missing from the XML would come back with its default
    // and fail below.
    RenderParams& p = RParam;
    p.ViewSize = 1;
    p.ViewSizeX = 321;
    p.ViewSizeY = 123;
    p.RenderSize = 3;
    p.RealtimeRender = true;
    p.Lightness = 80;
    p.AO_Percent = 60;
    p.DOF_Degree = 2.5f;
    p.DOF_Shift = -20;
    p.ShowDOFPlane = p.StoreAlphaChannel = p.WithoutShadow = p._32bitRendering = p.ShowRetopoMesh = true;
    p.Use_AA = p.HideGuides = false;
    p.RenderFramesSeq = p.SaveAsBMP = p.DontOverwriteFiles = p.ClosedSpline = p.UseCameraShortcuts = true;
    p.CCW = p.RenderSubSequence = true;
    p.RenderResult.Assign("shot.png");
    p.SequenceName.Assign("turn");
    p.MaxRenederSteps = 700;
    p.NumFinalFrames = 12;
    p.StartSubFrame = 3;
    p.EndSubFrame = 9;
    AddDefaultLight(p.Lights);
    AddDefaultLight(p.Lights);
    p.Lights[1]->xPos = -30;
    p.Lights[1]->yPos = 10;
    p.Lights[1]->Light_Scatter = 0.5f;
    p.Lights[1]->Color = 0xFF102030;
    p.Lights[1]->Power = 0.25f;
    ASSERT_TRUE(p.WriteToFile("rparam.xml"));

    // Read into a second object, so nothing can pass just because it was still set in the global
    // settings.
    RenderParams q;
    ASSERT_TRUE(q.ReadFromFile("rparam.xml"));
    EXPECT_EQ(q.ViewSize, 1u);
    EXPECT_EQ(q.ViewSizeX, 321);
    EXPECT_EQ(q.ViewSizeY, 123);
    EXPECT_EQ(q.RenderSize, 3u);
    EXPECT_TRUE(q.RealtimeRender);
    EXPECT_EQ(q.Lightness, 80);
    EXPECT_EQ(q.AO_Percent, 60);
    EXPECT_FLOAT_EQ(q.DOF_Degree, 2.5f);
    EXPECT_EQ(q.DOF_Shift, -20);
    EXPECT_TRUE(q.ShowDOFPlane && q.StoreAlphaChannel && q.WithoutShadow && q._32bitRendering && q.ShowRetopoMesh);
    EXPECT_FALSE(q.Use_AA || q.HideGuides);
    EXPECT_TRUE(q.RenderFramesSeq && q.SaveAsBMP && q.DontOverwriteFiles && q.ClosedSpline && q.UseCameraShortcuts);
    EXPECT_TRUE(q.CCW && q.RenderSubSequence);
    EXPECT_STREQ(q.RenderResult.GetText(), "shot.png");
    EXPECT_STREQ(q.SequenceName.GetText(), "turn");
    EXPECT_EQ(q.MaxRenederSteps, 700);
    EXPECT_EQ(q.NumFinalFrames, 12);
    EXPECT_EQ(q.StartSubFrame, 3);
    EXPECT_EQ(q.EndSubFrame, 9);
    ASSERT_EQ(q.Lights.NValues, 2);
    EXPECT_EQ(q.Lights[1]->xPos, -30);
    EXPECT_EQ(q.Lights[1]->yPos, 10);
    EXPECT_FLOAT_EQ(q.Lights[1]->Light_Scatter, 0.5f);
    EXPECT_EQ(q.Lights[1]->Color, 0xFF102030u);
    EXPECT_FLOAT_EQ(q.Lights[1]->Power, 0.25f);
    // The first light was left alone, so its Power of 1 shows that the second light's values did
    // not spill over.
    EXPECT_EQ(q.Lights[0]->Power, 1);
}

// In the low byte 8 stands for a single image and 1 for a sequence, 4 is added for a sub-range and
// 16 for a custom view size. A custom size with a sub-range gives 16 + 1 + 4 = 21.
TEST_F(RenderParamsTest, ClassMaskFollowsSizeAndSequenceSettings) {
    InitVP = Rct{0, 0, 800, 600};
    struct Case {
        unsigned viewSize;
        bool sequence, sub;
        unsigned low;  // the low byte of the mask
    } cases[] = {
        {0, false, false, 8}, {0, true, false, 1}, {0, true, true, 5}, {1, false, false, 16 | 8}, {1, true, true, 16 | 5},
    };
    for (const Case& c : cases) {
        // The sizes are set again in each round because GetClassMask writes them: with ViewSize 0
        // it puts the viewport's 800 into ViewSizeX.
        RParam.ViewSize = c.viewSize;
        RParam.ViewSizeX = 640;
        RParam.ViewSizeY = 480;
        RParam.RenderFramesSeq = c.sequence;
        RParam.RenderSubSequence = c.sub;
        const unsigned mask = RParam.GetClassMask();
        EXPECT_EQ(mask & 0xFF, c.low) << c.viewSize << c.sequence << c.sub;
        // The bits above the low byte carry width plus height, here 1120, so the mask changes when
        // the size does. The first case gives 1120 * 256 + 8 = 286728.
        EXPECT_EQ(mask >> 8, 640u + 480u) << "the size seen before the call";
        EXPECT_EQ(mask & 2, 0u) << "members of mask 2 never show";
    }
}

// The size labels name the viewport times 1 to 10; a custom size beyond the viewport is lowered
// after the labels were made from it.
TEST_F(RenderParamsTest, RenderSizeLabels) {
    // The fractions show that the viewport is cut to whole pixels before it is multiplied: 800.7
    // times 10 would give 8007, but the label says 8000.
    InitVP = Rct{0, 0, 800.7f, 600.2f};
    // Called for its side effect, which is to fill the RENDERSIZE labels; the mask itself is not
    // needed.
    RParam.GetClassMask();
    Enumerator* sizes = ENUM.Get("RENDERSIZE");
    ASSERT_EQ(sizes->GetAmount(), 10);
    EXPECT_STREQ(sizes->GetStr(0), "800 x 600");
    EXPECT_STREQ(sizes->GetStr(9), "8000 x 6000");
    // The stored value is the index, one less than the factor: value 9 means ten times the size.
    EXPECT_EQ(sizes->GetVal(9), 9u);
    EXPECT_EQ(RParam.ViewSizeX, 800);

    RParam.ViewSize = 1;
    // The width is beyond the 800 of the viewport and the height within it. The label for twice
    // the size still says 2000 x 600, made from 1000, and only then does the width drop to 800
    // while the height stays at 300.
    RParam.ViewSizeX = 1000;
    RParam.ViewSizeY = 300;
    RParam.GetClassMask();
    EXPECT_STREQ(sizes->GetStr(1), "2000 x 600");
    EXPECT_EQ(RParam.ViewSizeX, 800);
    EXPECT_EQ(RParam.ViewSizeY, 300);
}

// Mask 2 is for a light that is alone in its array and mask 1 for a light with company, so adding
// or deleting one light changes the mask of the others.
TEST_F(RenderParamsTest, LoneLightShowsPowerOnceAndNoDelete) {
    AddDefaultLight(RParam.Lights);
    EXPECT_EQ(RParam.Lights[0]->GetClassMask(), 2u);
    RParam.AddLight();
    ASSERT_EQ(RParam.Lights.NValues, 2);
    EXPECT_EQ(RParam.Lights[0]->GetClassMask(), 1u);
    EXPECT_EQ(RParam.Lights[1]->GetClassMask(), 1u);
    // Marks the second light, so the check after the deletion can tell which of the two is left.
    RParam.Lights[1]->Power = 0.5f;
    RParam.Lights[0]->DelLight();
    ASSERT_EQ(RParam.Lights.NValues, 1);
    EXPECT_EQ(RParam.Lights[0]->Power, 0.5f) << "the other light stays";
    // Keeping the last light is the panel's doing, which hides the button. A direct call deletes
    // it, and ProcessRParam fills the empty list again.
    RParam.Lights[0]->DelLight();
    EXPECT_EQ(RParam.Lights.NValues, 0);
    ProcessRParam();
    EXPECT_EQ(RParam.Lights.NValues, 1) << "the next frame adds a default light again";
    ExtraLight stray;
    stray.DelLight();  // no parent: nothing happens
    EXPECT_EQ(ResetRParamsLights(), 1);
}

// One setting to change, with the name printed on failure. The change is a plain function pointer,
// so the lambdas in the tables cannot capture anything.
struct HashChange {
    const char* name;
    void (*apply)(RenderParams&);
};

// The change moves the hash, and putting the settings back restores it.
void ExpectHashMoves(const HashChange& c) {
    const int base = GetRParamHash(0);
    RenderParams saved;
    // Copy writes from the object into its argument: this line saves the settings, and the call on
    // saved further down restores them.
    RParam.Copy(&saved, false);
    c.apply(RParam);
    EXPECT_NE(GetRParamHash(0), base) << c.name;
    // The reset empties the light list first, so a light added by the change is gone before the
    // saved settings are copied back.
    RParam.reset_class(&RParam);
    saved.Copy(&RParam, false);
    EXPECT_EQ(GetRParamHash(0), base) << c.name;
}

// Lightness, shadow and scatter stay out of the hash, so changing them does not count as a new
// picture for the progressive render.
TEST_F(RenderParamsTest, HashIgnoresSettingsThatKeepThePicture) {
    AddDefaultLight(RParam.Lights);
    const int base = GetRParamHash(0);
    RParam.Lightness = 10;
    RParam.WithoutShadow = true;
    RParam.Lights[0]->Light_Scatter = 0.9f;
    EXPECT_EQ(GetRParamHash(0), base);
}

// Without lights the sum stays small and every step shows; a light adds its colour word, whose
// size leaves the single-precision sum steps of a few hundred.
TEST_F(RenderParamsTest, HashFollowsThePictureSettings) {
    const HashChange plain[] = {
        {"AO_Percent", [](RenderParams& p) { p.AO_Percent = 30; }},
        {"DOF_Degree", [](RenderParams& p) { p.DOF_Degree = 0.2f; }},
        {"DOF_Shift", [](RenderParams& p) { p.DOF_Shift = 1; }},
        {"ShowDOFPlane", [](RenderParams& p) { p.ShowDOFPlane = true; }},
        {"Use_AA", [](RenderParams& p) { p.Use_AA = false; }},
        {"_32bitRendering", [](RenderParams& p) { p._32bitRendering = true; }},
    };
    // These run before any light exists. The default colour word is about 4.29 billion, where
    // neighbouring single-precision values lie 256 apart, so a small step in a plain setting could
    // be rounded away.
    for (const HashChange& c : plain) ExpectHashMoves(c);
    AddDefaultLight(RParam.Lights);
    // The steps have to survive that rounding too: the colour goes from 0xFF808080 to 0xFF80A080,
    // a difference of 8192.
    const HashChange lit[] = {
        {"Color", [](RenderParams& p) { p.Lights[0]->Color = 0xFF80A080; }},
        {"Power", [](RenderParams& p) { p.Lights[0]->Power = 0.2f; }},
        {"xPos", [](RenderParams& p) { p.Lights[0]->xPos = 50; }},
        {"yPos", [](RenderParams& p) { p.Lights[0]->yPos = -45; }},
        {"second light", [](RenderParams& p) { AddDefaultLight(p.Lights); }},
    };
    for (const HashChange& c : lit) ExpectHashMoves(c);
}

// Editing an angle marks the light; the hash then moves on every call until the button is let
// go, and one frame later the edited light is forgotten.
TEST_F(RenderParamsTest, LightEditState) {
    // Two lights, so that EditedLight can be seen to hold the index of the changed light, here 1.
    AddDefaultLight(RParam.Lights);
    AddDefaultLight(RParam.Lights);
    // The member's name decides: scatter does not start an edit, an angle such as yPos does.
    RParam.Lights[1]->OnChangeMember(nullptr, nullptr, nullptr, "Light_Scatter");
    EXPECT_FALSE(RParam.EditingLight);
    RParam.Lights[1]->OnChangeMember(nullptr, nullptr, nullptr, "yPos");
    EXPECT_TRUE(RParam.EditingLight);
    EXPECT_EQ(RParam.EditedLight, 1);
    // No setting changes between the two calls; the hash differs just because a light is being
    // edited.
    const int h1 = GetRParamHash(0), h2 = GetRParamHash(0);
    EXPECT_NE(h1, h2);
    ProcessRParam();  // the button is up in the tests
    EXPECT_FALSE(RParam.EditingLight);
    // Ending an edit takes two frames. The first clears EditingLight but keeps the index, and the
    // second sets the index to -1.
    EXPECT_EQ(RParam.EditedLight, 1);
    ProcessRParam();
    EXPECT_EQ(RParam.EditedLight, -1);
    // With the edit over, repeated calls agree again.
    EXPECT_EQ(GetRParamHash(0), GetRParamHash(0));
}

TEST_F(RenderParamsTest, FocalPlaneFollowsTheSetting) {
    RParam.ShowDOFPlane = true;
    ProcessRParam();
    // The pointer leads to the setting itself, so a later change of DOF_Shift is seen through it
    // without another call. Null means that no plane is shown.
    EXPECT_EQ(RP_PlanePos, &RParam.DOF_Shift);
    RParam.ShowDOFPlane = false;
    ProcessRParam();
    EXPECT_EQ(RP_PlanePos, nullptr);
    RParam.ShowDOFPlane = true;
    ProcessRParam();
    // EndRParam drops the pointer even though ShowDOFPlane is still on.
    EndRParam();
    EXPECT_EQ(RP_PlanePos, nullptr);
    EXPECT_EQ(ProcessAoParam(0), 0);
    EXPECT_EQ(GetRParam(), &RParam);
}

} // namespace
