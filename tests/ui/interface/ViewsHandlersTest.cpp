// The texture preview's mapping and handlers, the replay of UV tweak records, the pen input
// modes, the colour swatches and the picker's bar shape, and the Edit and View menus.
#include "tests/ui/interface/MenuFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/tool/PickAcceptor.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "ui/interface/DropHandlers.h"
#include "ui/interface/UnitsDialog.h"
#include "ui/options/AppOptions.h"
#include "ui/interface/ColorPickMapping.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/PenInputModes.h"
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/widgets/Widgets.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <vector>

namespace {

using UI = PenInterface;
using Lines_t = std::vector<std::string>;

// A 1024 x 512 render target shown in a 256 x 300 preview at (40, 70).
struct PreviewView {
    // The sizes must be set before TexPreviewReset, which derives the zoom from them: 1024 texels
    // over 256 pixels give a ScaleUV of 4 texels per pixel.
    PreviewView() {
        GlobalRTX = 1024;
        GlobalRTY = 512;
        TexPreviewL = 256;
        TexPreviewH = 300;
        BaseUVX = 40;
        BaseUVY = 70;
        UI::instance()->TexPreviewReset();
    }
    // The preview's mapping lives in globals, so they are put back for the tests that follow.
    ~PreviewView() {
        ShiftU = ShiftV = 0;
        ScaleUV = 1;
        TexPreviewL = TexPreviewH = 0;
        BaseUVX = BaseUVY = 0;
        GlobalRTX = GlobalRTY = 0;
    }
};

TEST(TexPreviewMapping, ResetCentresTheTextureAndScreenRoundTripsAtAnyZoomAndPan) {
    PreviewView view;
    EXPECT_FLOAT_EQ(ScaleUV, 4);
    // Both coordinates use the width, because the mapped area is a 256 pixel square although the
    // preview is 300 high.
    const comms::cVec2 centre = CalcPV_UV(0.5L * TexPreviewL, 0.5L * TexPreviewL);
    EXPECT_FLOAT_EQ(centre.x, 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 0.5f);
    // The texture's top-left corner is at u 0, v 1: the preview's corner for the full width.
    comms::cVec2 corner(0, 1);
    UVToS(corner);
    EXPECT_NEAR(corner.x, 40, 1e-3);
    // The square's centre row is 70 + 128 = 198. The 512 texels take 512 / 4 = 128 pixels, so the
    // top edge lies 64 above it, at 134.
    EXPECT_NEAR(corner.y, 70 + 128 - 64, 1e-3) << "half the texels vertically around the centre row";
    struct Case {
        float scale, shiftU, shiftV;
    };
    // The first case is the state after the reset; the others magnify below one texel per pixel
    // and zoom far out, with pans in both directions.
    for (const Case c : {Case{4, 0, 0}, Case{0.37f, 0.2f, -0.45f}, Case{11, -3, 2.5f}}) {
        ScaleUV = c.scale;
        ShiftU = c.shiftU;
        ShiftV = c.shiftV;
        for (const comms::cVec2 p : {comms::cVec2(0, 0), comms::cVec2(0.25f, 0.8f), comms::cVec2(1.7f, -0.3f)}) {
            // UVToS and SToUV change their argument in place, so the point is copied to keep the
            // original for the comparison.
            comms::cVec2 q = p;
            UVToS(q);
            SToUV(q);
            EXPECT_NEAR(q.x, p.x, 1e-5) << c.scale;
            EXPECT_NEAR(q.y, p.y, 1e-5) << c.scale;
            // This pair works in texels instead of 0..1. The depth of 7 must come back as 0, and
            // the tolerance is wider because the values reach 1.7 * 1024 = 1740.8.
            const comms::cVec3 s = UVSToS(comms::cVec3(p.x * GlobalRTX, p.y * GlobalRTY, 7));
            comms::cVec2 t(s.x, s.y);
            SToUVS(t);
            EXPECT_NEAR(t.x, p.x * GlobalRTX, 1e-2);
            EXPECT_EQ(s.z, 0);
        }
    }
    // The preview centre shows (0.5 + ShiftU, 0.5 - ShiftV).
    comms::cVec2 mid(BaseUVX + 128, BaseUVY + 128);
    SToUV(mid);
    // The pan of the last case is still set: shifts of -3 and 2.5 put u -2.5 and v -2 at the
    // centre.
    EXPECT_NEAR(mid.x, 0.5f + ShiftU, 1e-5);
    EXPECT_NEAR(mid.y, 0.5f - ShiftV, 1e-5);
}

TEST(TexPreviewMapping, PanAndZoomFollowThePointer) {
    PreviewView view;
    GeneralPen::LockTexScale = 0;
    UI::instance()->MoveTexPreview(comms::cVec2(16, 8));
    // A move of 16 pixels covers 64 texels, or 0.0625 of the width; 8 pixels cover 32 texels, the
    // same share of the 512 high target.
    EXPECT_NEAR(ShiftU, -16 * 4 / 1024.0, 1e-6);
    EXPECT_NEAR(ShiftV, 8 * 4 / 512.0, 1e-6);
    UI::instance()->ScaleTexPreview(comms::cVec2(0, 200));
    // Zoom is exponential in the vertical distance: 200 pixels multiply the scale by e, from 4 to
    // about 10.87, so equal drags change it by equal ratios.
    EXPECT_NEAR(ScaleUV, 4 * std::exp(1.0), 1e-4);
    GeneralPen::LockTexScale = 1;
}

TEST(TexPreviewHandlers, RectangleIncludesItsEdgesAndClicksServeAWaitingPickOnce) {
    const float saved[4] = {TexPreviewRect[0], TexPreviewRect[1], TexPreviewRect[2], TexPreviewRect[3]};
    const float rect[4] = {10, 20, 100, 50};
    std::memcpy(TexPreviewRect, rect, sizeof rect);
    // The rectangle holds left, top, width and height. Its far corner, 10 + 100 = 110 and 20 + 50
    // = 70, still counts as inside, and 111 is the first column outside.
    for (const auto& [x, y, in] : {std::tuple{10, 20, true}, {110, 70, true}, {111, 70, false}, {9, 40, false}})
        EXPECT_EQ(UI::instance()->IsInTexPreview(x, y), in) << x << "," << y;
    std::memcpy(TexPreviewRect, saved, sizeof saved);

    // Counts the callbacks, so that serving the same request twice would show.
    struct Counting : PickAcceptor {
        int picks = 0;
        void OnPick() override { ++picks; }
    } request;
    PMS.LastPick.Pos = comms::cVec3(1, 2, 3);
    GlobalPickAcceptor = &request;
    // The first click copies the last pick's position into the request, calls OnPick and clears
    // the global pointer. That pointer has to be gone before the test ends, since the request
    // lives on the stack.
    EXPECT_TRUE(UI::instance()->TPOnLMB());
    EXPECT_FALSE(UI::instance()->TPOnLMB()) << "the second click goes to the tool";
    EXPECT_EQ(request.picks, 1);
    EXPECT_TRUE(request.Picked);
    EXPECT_EQ(request.PickedPoint.z, 3);
    EXPECT_EQ(GlobalPickAcceptor, nullptr);
}

TEST(TexPreviewHandlers, ToggleSwitchesTheMaterialControlsAndStepsTheHiding) {
    // Both values start away from what the call should leave, so each check proves a change.
    UI::ExtendedMtlOp = false;
    UI::MtlNavyType = 2;
    EXPECT_TRUE(UI::instance()->ToggleTexPreview(2));
    EXPECT_TRUE(UI::ExtendedMtlOp);
    EXPECT_EQ(UI::MtlNavyType, 0);
    GeneralPen::HideTexPreview = 0;
    // The hiding state cycles through three values: 0 to 1, 1 to 2, and 2 back to 0.
    for (const int expected : {1, 2, 0}) {
        EXPECT_TRUE(UI::instance()->ToggleTexPreview(0));
        EXPECT_EQ(GeneralPen::HideTexPreview, expected);
    }
    Widgets::lastKey = 0;
    EXPECT_FALSE(UI::instance()->ToggleTexPreview(1)) << "key down without Ctrl+H";
    UI::ExtendedMtlOp = false;
}

// A scene mesh with four UV vertices and no faces; each record is replayed on fresh UVs.
class UVTweakRecords : public ::testing::Test {
protected:
    // All four components start at 0.5, a value no record in these tests writes, so a restored
    // vertex can be told from an untouched one.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            VertexUV uv{};
            uv.PosIndex = -1;
            uv.u = uv.v = uv.U0 = uv.V0 = 0.5f;
            PMS.UVVerts.Add(uv);
        }
    }
    // The scene mesh is global, so the vertices must not stay for other tests.
    void TearDown() override { PMS.UVVerts.Clear(); }
    static void Word(std::vector<unsigned char>& out, std::uint32_t w) {
        const auto* b = reinterpret_cast<const unsigned char*>(&w);
        out.insert(out.end(), b, b + 4);
    }
    // Stores the float's bit pattern unchanged, in the same four-byte form as the counts and
    // indices.
    static void Real(std::vector<unsigned char>& out, float f) {
        std::uint32_t w;
        std::memcpy(&w, &f, 4);
        Word(out, w);
    }
    // Builds a vertex count, then an index and four floats for each vertex, then a face count: 4 +
    // 2 * 20 + 4 = 48 bytes. Each float has the index added, so vertex 1 gets 1.1 to 1.4 and
    // vertex 3 gets 3.1 to 3.4, which exposes values that land on the wrong vertex.
    static std::vector<unsigned char> Record(std::uint32_t firstIndex) {
        std::vector<unsigned char> r;
        Word(r, 2);
        for (const std::uint32_t index : {firstIndex, 3u}) {
            Word(r, index);
            for (const float f : {0.1f, 0.2f, 0.3f, 0.4f}) Real(r, f + index);
        }
        Word(r, 0);
        return r;
    }
    // The length may be shorter than the data, which is how the tests cut a record. The read
    // position goes back to the start so that Undo sees the record from its first byte.
    static void Replay(const std::vector<unsigned char>& bytes, size_t length) {
        MemoryBinStream s;
        if (length > 0) s.Write(bytes.data(), static_cast<long long>(length));
        s.SetReadPos(0);
        UVTweak_Undo().Undo(s);
    }
    // An exact comparison works here because 0.5 has an exact float representation.
    static bool Untouched() {
        for (int i = 0; i < 4; ++i) {
            const VertexUV& uv = PMS.UVVerts[i];
            if (uv.u != 0.5f || uv.v != 0.5f || uv.U0 != 0.5f || uv.V0 != 0.5f) return false;
        }
        return true;
    }
};

TEST_F(UVTweakRecords, AWholeRecordRestoresBothUVPairs) {
    const std::vector<unsigned char> r = Record(1);
    Replay(r, r.size());
    EXPECT_FLOAT_EQ(PMS.UVVerts[1].u, 1.1f);
    // The floats are stored in the order u, v, U0, V0, so V0 of vertex 1 is 0.4 + 1.
    EXPECT_FLOAT_EQ(PMS.UVVerts[1].V0, 1.4f);
    EXPECT_FLOAT_EQ(PMS.UVVerts[3].v, 3.2f);
    EXPECT_FLOAT_EQ(PMS.UVVerts[0].u, 0.5f);
}

TEST_F(UVTweakRecords, DamagedRecordsAreRefusedAndChangeNothing) {
    const std::vector<unsigned char> r = Record(1);
    // Every length from 0 to 47 is tried. At 44 bytes both vertices are complete and just the face
    // count is absent, so Undo has to check the whole record before it writes the first vertex.
    for (size_t cut = 0; cut < r.size(); ++cut) {
        Replay(r, cut);
        EXPECT_TRUE(Untouched()) << "cut at byte " << cut;
    }
    // The second entry names vertex 3, which exists, yet it must not be applied either once the
    // first index is out of range.
    const std::vector<unsigned char> beyond = Record(10);
    Replay(beyond, beyond.size());
    EXPECT_TRUE(Untouched()) << "vertex 10 of 4";
    std::vector<unsigned char> face = Record(1);
    // The closing face count of 0 is replaced by a count of 1 and the face index 0, so the vertex
    // part stays valid and the face alone causes the refusal.
    face.resize(face.size() - 4);
    Word(face, 1);
    Word(face, 0);
    Replay(face, face.size());
    EXPECT_TRUE(Untouched()) << "face 0 of a mesh without faces";
    std::vector<unsigned char> huge;
    // The count has to be checked against the bytes that remain before it is used as a size or a
    // loop limit.
    Word(huge, 0xFFFFFFFFu);
    Replay(huge, huge.size());
    EXPECT_TRUE(Untouched()) << "a count beyond the bytes left";
}

TEST(PenInputModes, EachModeSetsThePressureTypeAndItsVariations) {
    struct Case {
        int mode, pressure, selection;
        bool depth, spec, opacity, radius;
    };
    // The first five rows are pressure modes, which leave SelectionMode at 0. The last three are
    // selection modes, which set the pressure type to 0 and switch all variations off.
    const Case cases[] = {{0, 0, 0, true, false, false, true},   {1, 1, 0, true, true, true, false},
                          {2, 7, 0, true, true, true, true},     {8, 6, 0, false, false, false, false},
                          {14, 9, 0, false, false, false, false}, {9, 0, 1, false, false, false, false},
                          {13, 0, 5, false, false, false, false}, {15, 0, 7, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // No row expects 3, so a mode that forgets to set SelectionMode fails.
        GeneralPen::SelectionMode = 3;
        GeneralPen::SelPoints.Add(OneSelPoint{});
        EXPECT_FALSE(UI::instance()->SetSelMode(c.mode));
        EXPECT_EQ(GeneralPen::PenPressureType, c.pressure);
        EXPECT_EQ(GeneralPen::SelectionMode, c.selection);
        EXPECT_EQ(GeneralPen::AllowDepthVariation, c.depth);
        EXPECT_EQ(GeneralPen::AllowSpecVariation, c.spec);
        EXPECT_EQ(GeneralPen::AllowOpacityVariation, c.opacity);
        EXPECT_EQ(GeneralPen::AllowRadiusVariation, c.radius);
        // The point added above must be gone after a switch to a selection mode. For the pressure
        // modes nothing is claimed, and the list is emptied by hand below.
        if (c.selection != 0) {
            EXPECT_EQ(GeneralPen::SelPoints.NValues, 0) << "the outline in progress is forgotten";
        }
        GeneralPen::SelPoints.Clear();
    }
    // The pen's settings are static, so mode 0 is selected again for later tests.
    UI::instance()->SetSelMode(0);
}

TEST(ColourSwatches, SwapExchangesAllFourComponentsAndTheSwatchShowsThePenColour) {
    // The two colours differ in every component, so a swap that left out alpha would be noticed.
    const comms::cVec4 a(0.1f, 0.2f, 0.3f, 0.4f), b(0.9f, 0.8f, 0.7f, 0.6f);
    GeneralPen::Color = a;
    GeneralPen::Color2 = b;
    EXPECT_TRUE(UI::instance()->SwapColors());
    EXPECT_EQ(GeneralPen::Color.w, b.w);
    EXPECT_EQ(GeneralPen::Color.x, b.x);
    EXPECT_EQ(GeneralPen::Color2.w, a.w);
    EXPECT_EQ(GeneralPen::Color2.z, a.z);
    UI::instance()->SwapColors();
    EXPECT_EQ(GeneralPen::Color.y, a.y);
    EXPECT_EQ(GeneralPen::Color2.w, b.w);

    GeneralPen::Color = comms::cVec4(1, 0.5f, 0, 0.2f);
    BaseWidget swatch;
    // GetCurrColor writes to the current widget, so the swatch is pushed for the call and popped
    // right after it.
    swatch.PushCurrentWidget();
    UI::instance()->GetCurrColor(0);
    BaseWidget::PopCurrentWidget();
    // The x component goes to the lowest byte: 1 gives FF, 0.5 * 255 = 127.5 is cut to 7F, and z
    // gives 00. The pen's alpha of 0.2 is ignored.
    EXPECT_EQ(swatch.Color, 0xFF007FFFu) << "blue lowest, alpha forced to 255";
    GeneralPen::Color = GeneralPen::Color2 = comms::cVec4(0, 0, 0, 1);
}

// A picker area at (x, y) of w x h screen pixels, the current widget while it lives, as it is
// for the presses and drags the widget system hands to it.
struct PickerArea {
    BaseWidget widget;
    PickerArea(float x, float y, float w, float h) {
        widget.ScreenX = x;
        widget.ScreenY = y;
        widget.Width = w;
        widget.Height = h;
        widget.PushCurrentWidget();
    }
    // The destructor's body runs before the member is destroyed, so the widget leaves the stack of
    // current widgets while it is still alive.
    ~PickerArea() { BaseWidget::PopCurrentWidget(); }
};

// The bar shape in a 256 x 2560 area, so that one pixel is a tenth of a picker unit vertically.
TEST(ColourPickerBar, TheFieldEndsAt225AndADragToZeroKeepsATrace) {
    comms::cVec4 colour(0, 0, 255, 255);
    ColorPickStruct pick;
    pick.Targets[0] = &colour;
    pick.PickerType = 1;
    pick.Hue = 0;
    pick.Saturation = 1;
    pick.Lightness = 1;
    const PickerArea area(0, 0, 256, 2560);
    // The handlers take one integer, which here carries the address of the picker state, so that
    // object must live through all the calls.
    const auto word = reinterpret_cast<long long>(&pick);
    Widgets::lPressed = true;
    Widgets::MouseX = 128;
    // In picker units this is 2249 * 256 / 2560 = 224.9, just inside the field, while 2250 gives
    // exactly 225 and falls to the value bar. Horizontally 128 of 256 is half of the hue circle,
    // 180.
    Widgets::MouseY = 2249;
    UI::instance()->PickColorClick(word);
    EXPECT_EQ(pick.DragTarget, 1);
    EXPECT_NEAR(pick.Hue, 180, 1e-3) << "224.9 edits hue";
    EXPECT_FLOAT_EQ(pick.Saturation, 1e-5f) << "and saturation, which runs out at the field's foot";
    Widgets::MouseY = 2250;
    UI::instance()->PickColorClick(word);
    EXPECT_EQ(pick.DragTarget, 2);
    EXPECT_NEAR(pick.Lightness, 0.5f, 1e-5) << "225 edits the value";
    EXPECT_NEAR(pick.Hue, 180, 1e-3);
    // No new click comes first, so the move keeps editing the area stored in DragTarget. At the
    // left end the value stops at 1e-5 instead of 0; at 0 every hue would give the same black.
    Widgets::MouseX = 0;
    UI::instance()->PickColorMove(word);
    EXPECT_FLOAT_EQ(pick.Lightness, 1e-5f);
    Widgets::lPressed = false;
}

// A colour picked on the bar reaches the pen in its 0..1 scale, so its swatch shows that colour.
TEST(ColourPickerBar, APickedColourIsThePensAndItsSwatchShowsIt) {
    ColorPickStruct pick;
    pick.Targets[0] = &GeneralPen::Color;
    pick.PickerType = 1;
    pick.Lightness = 1;
    // The area is 360 pixels wide, so x equals the hue in degrees: 120 is pure green. A y of 2 is
    // close enough to the top for practically full saturation.
    const PickerArea area(0, 0, 360, 256);
    Widgets::lPressed = true;
    Widgets::MouseX = 120;
    Widgets::MouseY = 2;
    UI::instance()->PickColorClick(reinterpret_cast<long long>(&pick));
    Widgets::lPressed = false;
    EXPECT_NEAR(GeneralPen::Color.x, 0, 0.01f);
    EXPECT_NEAR(GeneralPen::Color.y, 1, 0.01f) << "the pen's scale, not 255 times brighter";
    EXPECT_NEAR(GeneralPen::Color.z, 0, 0.01f);
    BaseWidget swatch;
    swatch.PushCurrentWidget();
    UI::instance()->GetCurrColor(0);
    BaseWidget::PopCurrentWidget();
    // The mask leaves out the green byte: alpha must be 255 and the other two bytes exactly 0.
    // Green is checked on its own with a small allowance, from FC to FF.
    EXPECT_EQ(swatch.Color & 0xFFFF00FFu, 0xFF000000u) << std::hex << swatch.Color;
    EXPECT_GE((swatch.Color >> 8) & 0xFFu, 0xFCu) << "full green";
    GeneralPen::Color = comms::cVec4(0, 0, 0, 1);
}

TEST(ColourPickerShapes, EachAreaEditsItsOwnComponents) {
    struct Case {
        const char* what;
        int shape;
        float x, y;
        int area;
        float h, s, v;  // -1: kept from the start colour (10, 0.5, 0.5)
    };
    // Hue is the angle from the centre, clockwise on screen: right is 0, below is 90, above is
    // 270. The white corner at (81, 46) is 47 left of and 82 above (128, 128), which gives 180 +
    // 60.18 = 240.18. On the wheel, 57.5 pixels from the centre give saturation 0.5, so it is full
    // at 115.
    const Case cases[] = {
        {"triangle centre is the triangle", 0, 128, 128, 2, -1, 0.5213f, 0.6535f},
        {"ring below the centre", 0, 128, 128 + 110, 1, 90, -1, -1},
        {"the white corner's tip lies on the ring", 0, 81, 46, 1, 240.18f, -1, -1},
        {"triangle's black corner keeps saturation 1", 0, 79, 204, 2, -1, 1, 1e-5f},
        {"wheel right of its centre", 2, 128 + 57.5f, 119, 1, 0, 0.5f, -1},
        {"wheel's strip", 2, 128, 240, 2, -1, -1, 126 / 252.0f},
        {"quad's square corner", 3, 45, 45, 1, -1, 1e-5f, 1},
        {"quad's frame above", 3, 128, 10, 2, 270, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PickAreaAt(c.shape, c.x, c.y), c.area);
        PickHsv hsv{10, 0.5f, 0.5f};
        // The area is passed in and not looked up again, so a drag can go on editing the component
        // it began with after the pointer has left that area.
        ApplyPickDrag(c.shape, c.area, c.x, c.y, hsv);
        // A component marked -1 must still hold its start value, so an edit that spills into a
        // neighbouring component fails.
        EXPECT_NEAR(hsv.H, c.h < 0 ? 10 : c.h, 1e-3);
        EXPECT_NEAR(hsv.S, c.s < 0 ? 0.5f : c.s, 1e-3f);
        EXPECT_NEAR(hsv.V, c.v < 0 ? 0.5f : c.v, 1e-3f);
    }
}

TEST(ColourPickerShapes, TheRightButtonOnTheRingChangesOnlyTheSecondColour) {
    // The first colour is hue 0 at full saturation and value, matching the picker state below. The
    // second has an alpha of its own, to show that picking leaves it alone.
    comms::cVec4 first(0, 0, 1, 1), second(0, 0, 0, 0.25f);
    ColorPickStruct pick;
    pick.Targets[0] = &first;
    pick.Targets[1] = &second;
    pick.PickerType = 0;
    pick.Hue = 0;
    pick.Saturation = 1;
    pick.Lightness = 1;
    const PickerArea area(0, 0, 256, 256);
    Widgets::rPressed = true;
    Widgets::MouseX = 128;
    // The point is 110 pixels straight below the centre, on the ring at hue 90.
    Widgets::MouseY = 128 + 110;
    UI::instance()->PickColorClick(reinterpret_cast<long long>(&pick));
    Widgets::rPressed = false;
    EXPECT_EQ(first.z, 1) << "the first colour stays";
    // The picker's hue belongs to the first colour, so an edit of the second must not move it.
    EXPECT_EQ(pick.Hue, 0);
    EXPECT_NEAR(second.y, 1, 0.01f) << "hue 90 at the first colour's saturation and value: yellow-green";
    // Hue 90 lies halfway between yellow and green: green is full, red is half and blue is 0. Red
    // is held in z.
    EXPECT_NEAR(second.z, 0.5f, 0.01f);
    EXPECT_EQ(second.w, 0.25f);
}

class EditViewMenus : public MenuFixture {};

TEST_F(EditViewMenus, AnEmptySceneEditMenuHoldsOnlyTheHotkeyFilesAndOptions) {
    // This static flag decides whether the menu gets its scene lines, so each test sets it before
    // the menu is built.
    UI::isNew = true;
    UI::instance()->CreateEditMenu();
    TextMenu* menu = MenuAt(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->Holder->Name.GetText(), "COMMANDSMENU");
    EXPECT_EQ(Lines(menu), (Lines_t{"LoadHotkeys", "SaveHotkeys", "OPTIONS"}));
    // Hotkeys are proposed while the menu lines are created, so without an UNDO line its key must
    // not be registered.
    EXPECT_EQ(AppOpt.GetHotKey("UNDO"), nullptr) << "Ctrl+Z is not proposed";
}

TEST_F(EditViewMenus, ASceneEditMenuHasUndoRedoAndTheProjectionSwitch) {
    UI::isNew = false;
    UI::instance()->CreateEditMenu();
    const Lines_t lines = Lines(MenuAt(0));
    // Three lines are compared from the front and five from the end. Fewer than eight would make
    // the ranges overlap or run past the list, so the test stops here.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(Lines_t(lines.begin(), lines.begin() + 3), (Lines_t{"UNDO", "REDO", "-"}));
    EXPECT_EQ(Lines_t(lines.end() - 5, lines.end()), (Lines_t{"ProjectThrough", "-", "LoadHotkeys", "SaveHotkeys", "OPTIONS"}));
    // Comparing the address shows that the line switches this very option and not a copy of it.
    EXPECT_EQ(LineOf(MenuAt(0), "ProjectThrough")->CheckTarget, &AppOptions::ProjectionThrough);
    ExpectKey({"UNDO", 'Z', false, true, false});
    ExpectKey({"REDO", 'Y', false, true, false});
    UI::isNew = true;
}

TEST_F(EditViewMenus, TheViewMenuBindsItsSwitchesAndTheGridDensitiesFormOneGroup) {
    UI::instance()->CreateViewMenu();
    TextMenu* menu = MenuAt(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->Holder->Name.GetText(), "VIEWMENU");
    // The whole list is compared in order, separators included, so a line added to or moved in the
    // menu has to be changed here as well.
    EXPECT_EQ(Lines(menu), (Lines_t{"VIEW_RELIEF_ONLY", "VIEW_NON_SHADED", "VIEW_SPECULAR_ONLY", "-",
                                    "VIEW_TEXTURE_FILTERING", "VIEW_WIREFRAME", "VIEW_LOWPOLY", "VIEW_SHADED",
                                    "VIEW_LOW_SHADED", "VIEW_SKY_SHADED", "-", "SHOW_GRID_3D", "GRID_DENSITY", "-",
                                    "SHOW_AXIS", "SHOW_GRID", "SNAP_TO_GRID", "SNAP_TO_ORIG_VERTS", "-", "VIEW_ORTHO",
                                    "-", "AdjustSubpatching"}))
        << "no VIEW_DISP without a per-pixel scene";
    EXPECT_EQ(LineOf(menu, "SNAP_TO_ORIG_VERTS")->CheckTarget, &AppOptions::SnapOriginalVerts);
    EXPECT_EQ(LineOf(menu, "VIEW_ORTHO")->CheckTarget, &UI::isOrthoCamera);
    ExpectKey({"SHOW_GRID", 222, false, true, false});
    ExpectKey({"VIEW_ORTHO", 101, false, false, false});
    // The densities hang below the GRID_DENSITY line as a menu of their own, which is why they are
    // absent from the list above.
    TextMenu* grid = SubmenuOf(LineOf(menu, "GRID_DENSITY"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Lines(grid), (Lines_t{"RARE_GRID", "NORMAL_GRID", "DENSE_GRID", "CUSTOM_GRID", "CUSTOMIZE_GRID"}));
    EXPECT_EQ(LineOf(grid, "DENSE_GRID")->RadioGroup, 7);
}

class Drops : public InterfaceFixture {
protected:
    // The dropped file name and the background options are static and would carry over into other
    // tests.
    void TearDown() override {
        Widgets::LastDroppedFile.Assign("");
        AppOptions::UseBackgrImage = 0;
        AppOptions::BackgrImage = -1;
        InterfaceFixture::TearDown();
    }
};

TEST_F(Drops, ABackgroundThatCannotBeLoadedChangesNothing) {
    auto* device = dynamic_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
    ASSERT_NE(device, nullptr);
    // The recording device reports this name as a texture that cannot be loaded, so the failure
    // needs no real file.
    device->MissingTextures.insert("notes.txt");
    // A successful drop sets mode 1 and a new texture, so starting from 2 and 7 makes a change
    // made too early visible.
    AppOptions::UseBackgrImage = 2;
    AppOptions::BackgrImage = 7;
    Widgets::LastDroppedFile.Assign("notes.txt");
    EXPECT_TRUE(UI::instance()->OnDropBg());
    EXPECT_EQ(AppOptions::UseBackgrImage, 2);
    EXPECT_EQ(AppOptions::BackgrImage, 7);
    Widgets::LastDroppedFile.Assign("sky.png");
    EXPECT_TRUE(UI::instance()->OnDropBg());
    EXPECT_EQ(AppOptions::UseBackgrImage, 1);
    // The same name and sampler give the same id on a second request, so the test can ask the
    // device for the expected value.
    EXPECT_EQ(AppOptions::BackgrImage, device->GetTextureID("sky.png", GetLinearSID()));
}

TEST_F(Drops, OnlyTheVoxelTreesRootItemExportsALayer) {
    BaseWidget other;
    other.Name.Assign("$Layer");
    // The static pointer refers to a widget on the stack, so it is cleared again before that
    // widget is destroyed. The cleared pointer also serves as the second case: a drop without a
    // widget is refused.
    BaseWidget::DroppedWidget = &other;
    EXPECT_FALSE(DropVox(1));
    BaseWidget::DroppedWidget = nullptr;
    EXPECT_FALSE(DropVox(0));
}

TEST(DisplacementLog, EachExportAddsOneLineAndNothingIsTruncated) {
    // The log is written under a relative name, so the test moves into a directory of its own and
    // remembers where to return.
    const std::filesystem::path saved = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "views-disp-log";
    // Export adds to an existing log, so lines left by an interrupted run would spoil the count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    PMS.MeshName.Assign("head");
    SaveDispHistory(1.5f);
    PMS.MeshName.Assign("");
    SaveDispHistory(0.25f);
    std::ifstream in("ExportDispHistory.txt");
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    // A line is the mesh name, two spaces, a colon and the depth with four decimals; a mesh
    // without a name still keeps the spaces.
    EXPECT_EQ(a, "head  : 1.5000");
    EXPECT_EQ(b, "  : 0.2500");
    // A third read has to fail, which proves that the two exports wrote exactly two lines.
    EXPECT_FALSE(std::getline(in, c));
    // The file is closed and the working directory left before the removal, because Windows
    // refuses to delete an open file or a directory in use.
    in.close();
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
}

} // namespace
