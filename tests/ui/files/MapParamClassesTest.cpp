// The option classes of the image-plane and map imports, the material pen's texture files and
// the interface colour sets: the members their boxes show, in order, with their defaults, the
// enumerations the boxes list, and the colour sets made by class name.
#include "ClassEngine/reflection/ClassGarbage.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ui/files/InterfaceColorSet.h"
#include "ui/files/MapParamClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Walks the reflected elements by index, so the result has the order the object reports them in.
// Tests compare the whole vector, which makes an added, missing, renamed or moved member fail
// alike.
std::vector<std::string> Members(BaseClass& object) {
    std::vector<std::string> names;
    for (int i = 0; i < object.GetAmountOfElements(); ++i) names.push_back(object.GetElementID(i));
    return names;
}

TEST(MapParamClasses, EachBoxShowsItsMembersInOrderWithTheirDefaults) {
    ImagePlaneParams plane;
    EXPECT_EQ(Members(plane), (std::vector<std::string>{"#DepthTexture", "#ColorTexture", "DepthScale", "MeshResolution",
                                                        "WireframeResolution"}));
    EXPECT_EQ(plane.DepthTexture, -1);
    EXPECT_EQ(plane.ColorTexture, -1);
    EXPECT_EQ(plane.DepthScale, 1.0f);
    SLMapParams map;
    EXPECT_EQ(Members(map), (std::vector<std::string>{"SL_MapName", "SL_ColorTex", "SL_Topology", "SL_WireResX",
                                                      "SL_WireResY", "SL_TexResX", "MeshResolutionY"}));
    EXPECT_EQ(map.SL_TexResX, 5);
    EXPECT_EQ(map.SL_MapName, -1);
    MtlProperty material;
    // These names carry no leading "#", unlike the two texture members of the image-plane class
    // above, so the same pair of words is listed differently in the two boxes.
    EXPECT_EQ(Members(material), (std::vector<std::string>{"DepthTexture", "ColorTexture", "SpecularTexture"}));
    // The texture members hold the objects' own values.
    plane.DepthScale = 3;
    // Index 2 is DepthScale and index 1 of the material is ColorTexture, as listed above.
    // GetElementPtr returns an untyped address, so the cast has to match the member's real type:
    // float here, _str below.
    EXPECT_EQ(*static_cast<float*>(plane.GetElementPtr(2, &plane)), 3.0f);
    material.ColorTexture.Assign("a.png");
    EXPECT_STREQ(static_cast<_str*>(material.GetElementPtr(1, &material))->GetText(), "a.png");
}

TEST(MapParamClasses, TheEnumerationsAreFilledAnewInTheirOrder) {
    // The extra entry is planted before filling. If the fill appended to what was there, WIRE_RES
    // would still hold "stale" and the comparison below would fail.
    ENUM.Get("WIRE_RES")->Add("stale", 9);
    FillMapParamEnums();
    const struct {
        const char* name;
        std::vector<std::string> values;
    } cases[] = {
        {"MESH_RES", {"Auto", "#256x256", "#512x512", "#1024x1024", "#2048x2048"}},
        {"WIRE_RES", {"Auto", "#128x128", "#256x256", "#512x512", "#1024x1024"}},
        {"MESH_TOPO", {"sl_Cylinder", "sl_Sphere", "sl_Toruas", "sl_Plane"}},
        {"WIRE_RESSLA", {"Auto", "#4", "#8", "#16", "#32", "#64", "#128", "#256"}},
        {"MESH_RESSLA", {"#16", "#32", "#64", "#128", "#256", "#512", "#1024", "#2048"}},
    };
    // The trace puts the enumeration's name into a failure message, since the five cases share one
    // expectation. Values are read by index, so a changed order fails as well as a changed name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enumerator* e = ENUM.Get(c.name);
        std::vector<std::string> values;
        for (int i = 0; i < e->GetAmount(); ++i) values.push_back(e->GetStr(i));
        EXPECT_EQ(values, c.values);
    }
}

TEST(InterfaceColorSets, ASetAndAListOfSetsAreMadeByClassName) {
    // Registration comes before the palette lookups below, which find a class by its name.
    RegisterInterfaceColorSets();
    IntfWrapper set;
    EXPECT_EQ(Members(set),
              (std::vector<std::string>{"TOP_BACKGR_COLOR", "BTM_BACKGR_COLOR", "GRID_COLOR", "INTERFACE_COLOR",
                                        "HEADERS_COLOR", "AppOptions::FontColor", "AppOptions::HeadersFontColor",
                                        "AppOptions::ButtonsColor", "AppOptions::HighlightColor",
                                        "AppOptions::ControlsIn3D", "AppOptions::ControlsWithGradient"}));
    // The plain name stands for one set, and the "ClassArray." form for a list of them. The
    // assertion on null stops the test before the prototype is used.
    for (const char* name : {"IntfWrapper", "ClassArray.IntfWrapper"}) {
        BaseClass* prototype = _getClassFromPalette(name);
        ASSERT_NE(prototype, nullptr) << name;
        EXPECT_STREQ(prototype->GetClassName(), name);
    }
}

} // namespace
