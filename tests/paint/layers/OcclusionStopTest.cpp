// Escape held while the bake runs: the stop question, answered Ok (the bake is discarded) or
// Apply (it finishes with the directions done so far and without smoothing). The key is held on
// a display of the tests' own through its test extension, loaded at run time: on a shared
// display a test beside them releasing its Escape would end the hold.
#include "OcclusionFixture.h"
#include "tests/framework/platform/TestDisplay.h"

#include "framework/platform/cLinuxMain.h"
#include "paint/layers/OcclusionHooks.h"
#include "ui/widgets/TextManager.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <cstdlib>
#include <dlfcn.h>
#include <gdk/gdk.h>

namespace {

using A = ModalAnswers;

// Escape pressed on the display for as long as the object lives, or until `Release`.
class HeldEscape {
public:
    HeldEscape() {
        library = dlopen("libXtst.so.6", RTLD_NOW);
        fake = library != nullptr ? reinterpret_cast<FakeKey>(dlsym(library, "XTestFakeKeyEvent")) : nullptr;
        display = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
        if (fake == nullptr || display == nullptr) return;
        keycode = XKeysymToKeycode(display, XK_Escape);
        Send(true);
    }
    ~HeldEscape() {
        Release();
        if (display != nullptr) XCloseDisplay(display);
        if (library != nullptr) dlclose(library);
    }
    HeldEscape(const HeldEscape&) = delete;
    HeldEscape& operator=(const HeldEscape&) = delete;
    bool Held() const { return down; }
    void Release() {
        if (down) Send(false);
    }

private:
    using FakeKey = int (*)(Display*, unsigned, Bool, unsigned long);
    void Send(bool press) {
        fake(display, keycode, press ? True : False, CurrentTime);
        XSync(display, False);
        down = press;
    }
    void* library = nullptr;
    FakeKey fake = nullptr;
    Display* display = nullptr;
    unsigned keycode = 0;
    bool down = false;
};

class OcclusionStop : public OcclusionScene {
protected:
    // The toolkit opens the display named when it starts, once per process; the server lives
    // as long as the process (the toolkit holds its connection to the end).
    static void SetUpTestSuite() {
        static TestDisplay* own = new TestDisplay;
        if (!own->Name().empty()) setenv("DISPLAY", own->Name().c_str(), 1);
    }
    void SetUp() override {
        OcclusionScene::SetUp();
        if (IsSkipped()) return;
        cLinuxMain_InitKeyMap();
        TexelL();
    }
    void TearDown() override {
        OcclusionHooks::SmoothFaceColorPL = nullptr;
        OcclusionScene::TearDown();
    }
    // Ends the box with the button `n` without a key: Escape is held, so the box takes no keys.
    static void Press(int n) { BMG = n; }
};

HeldEscape* escape = nullptr;

TEST_F(OcclusionStop, OkDiscardsTheBakeAndTheLayerKeepsItsValues) {
    texeltest::WritePoint(*store, 5, 3, 1).Color = 0x80123456u;
    PMS.InvalidateLayer(1);
    PMS.UpdateDirtyFaces(false, -1);
    const std::vector<unsigned char> before = StoreBytes();
    HeldEscape held;
    if (!held.Held()) GTEST_SKIP() << "the display cannot fake keys";
    escape = &held;
    A::Script({{0, [](BaseClass*) {
                    escape->Release();
                    Press(1);
                }}});
    tool.CalcOcclusion(16, kSphere, 0);
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("STOP_OCCLUSSION")), std::string::npos) << A::Texts()[0];
    PMS.UpdateDirtyFaces(false, -1);
    EXPECT_EQ(StoreBytes(), before);
}

TEST_F(OcclusionStop, ApplyFinishesWithTheDirectionsDoneAndSkipsTheSmoothing) {
    static int blurs;
    blurs = 0;
    OcclusionHooks::SmoothFaceColorPL = [](int) { ++blurs; };
    HeldEscape held;
    if (!held.Held()) GTEST_SKIP() << "the display cannot fake keys";
    escape = &held;
    // Before the first direction: go on; before the second: finish.
    A::Script({{0, [](BaseClass*) { Press(3); }},
               {0, [](BaseClass*) {
                    escape->Release();
                    Press(2);
                }}});
    tool.CalcOcclusion(16, kSphere, 2);
    EXPECT_EQ(A::Texts().size(), 2u);
    EXPECT_EQ(blurs, 0);
    // One direction was baked: its grey levels, the brightest white.
    unsigned brightest = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const unsigned c = Colour(x, y, 1);
            EXPECT_EQ(c >> 24, 0xFFu) << x << " " << y;
            brightest = std::max(brightest, Grey(c));
        }
    EXPECT_EQ(brightest, 255u);
    // All sixteen give other greys.
    const std::vector<unsigned char> one = StoreBytes();
    comms::cMath::Randomize(1234);
    tool.CalcOcclusion(16, kSphere, 0);
    EXPECT_NE(StoreBytes(), one);
}

} // namespace
