// The modal window of the model-to-pen conversion: the preview that re-renders on every draw,
// the orientation buttons, the size, proportion and depth controls, and the mouse edits.
#include "paint/brush/Obj2Pen.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

// The controls under the preview, shown as the window's property panel.
class Obj2PenControls : public BaseClass {
public:
    // The panel edits these copies, not the pen: AssignTex carries them over at each draw and Show
    // once more at the end.
    int SizeIndex = 1;
    int Proportion = 0;
    float Cut = 0;

    REFLECTED_CLASS(Obj2PenControls) {
        // Static because the registration below keeps to its address, not to a local that ends
        // with the call.
        static CtrlFSliderRange depth{-1, 1, 0, 1, 0};
        FillChoices("OBJ2PEN_SIZES", {"128", "256", "512"});
        FillChoices("OBJ2PEN_PROPORTIONS", {"1:1", "1:2", "2:1", "1:4", "4:1"});
        REG_ENUM_EX(_index, SizeIndex, "PEN_TEX_SIZE_HINT", "OBJ2PEN_SIZES", 0xFFFFFFFF);
        REG_ENUM_EX(_index, Proportion, "TEX_PROP_HINT", "OBJ2PEN_PROPORTIONS", 0xFFFFFFFF);
        REG_MEMBER_EX(CtrlFSlider, Cut, "Depth", &depth, 0xFFFFFFFF);
    }

private:
    static void FillChoices(const char* name, std::initializer_list<const char*> entries) {
        Enumerator* e = ENUM.Get(name);
        // Filled only while empty, so opening the window again does not add the entries twice.
        // Their order must match the indices that Update decodes.
        if (e != nullptr && e->GetAmount() == 0)
            for (const char* entry : entries) e->Add(entry);
    }
};

// Both point at objects that live only during Show, which clears them; the callbacks test for null
// first.
Obj2PenControls* g_Controls = nullptr;
DrawTexRect* g_Preview = nullptr;

} // namespace

bool Obj2Pen::Show(const char* path) {
    // LoadModel also resets Transform and SizeIndex, so just the proportion and the cut remain to
    // be reset here.
    if (!LoadModel(path)) return false;
    Obj2PenControls controls;
    Proportion = 0;
    Cut = 0;
    controls.SizeIndex = SizeIndex;
    g_Controls = &controls;
    CurrObjPen = this;
    // The window must fit the view: the preview gives up height, keeping 100 pixels spare.
    if (ViewSizeY + 100 > int(InitVP.height)) ViewSizeY = std::max(64, int(InitVP.height) - 100);
    // The order is a contract with the choice handling below: the first entry accepts, and the
    // next ten map in turn to Orient kinds 0 to 9.
    static const char* const kButtons[] = {"ACCEPT", "X", "-X", "Y", "-Y", "Z", "-Z", "+", "-", "CW", "CCW"};
    // Result is static and still holds the previous window's outcome, which would keep the loop
    // from running.
    Result = 0;
    // An orientation button ends the message box without setting Result, so the loop opens a new
    // box over the changed Transform.
    while (Result == 0) {
        ClassArray<_str> buttons;
        for (const char* id : kButtons) {
            auto* label = new _str(TextManager::GetText(id));
            label->SetParent(&buttons);
            buttons.Add(label);
        }
        // The box owns the preview and frees it with itself, so each showing makes a new one.
        g_Preview = new DrawTexRect;
        g_Preview->Width = float(ViewSize);
        g_Preview->Height = float(ViewSizeY);
        g_Preview->Hint.Assign(TextManager::GetText("MODEL_TRANSFORM_HINT"));
        g_Preview->AddCallback(EV_DRAW, new wpcallback<DrawTexRect>(g_Preview, &Obj2Pen::AssignTex), true);
        g_Preview->AddCallback(EV_MOUSEMOVE, new wpcallback<DrawTexRect>(g_Preview, &Obj2Pen::Mousemove), true);
        const int choice = ShowModalMessageBox("", TextManager::GetText("CREATE_PEN_FROM_OBJ"), buttons, 0, &controls,
                                               g_Preview, nullptr);
        // Choices count from 1: "X" is choice 2 and becomes kind 0, "CCW" is 11 and becomes kind
        // 9. Anything else closes without accepting.
        if (choice == 1)
            Accept(1);
        else if (choice >= 2 && choice <= 11)
            Orient(choice - 2);
        else
            Accept(2);
    }
    // Picks up control changes made after the last draw.
    SizeIndex = controls.SizeIndex;
    Proportion = controls.Proportion;
    Cut = controls.Cut;
    g_Controls = nullptr;
    g_Preview = nullptr;
    CurrObjPen = nullptr;
    return Result == 1;
}

void Obj2Pen::Update(DrawTexRect* rect) {
    // SizeIndex 2 with Proportion 3 gives 512 x 512, then W / 4: a 128 x 512 image.
    W = H = 128 << std::max(0, std::min(2, SizeIndex));
    switch (Proportion) {
    case 1: W /= 2; break;
    case 2: H /= 2; break;
    case 3: W /= 4; break;
    case 4: H /= 4; break;
    default: break;
    }
    if (rect != nullptr) {
        // With both view sizes 512, a 128 x 512 image has fit 1 and X = (512 - 128) / 2 = 192; a
        // 128 x 128 one is enlarged four times.
        const float fit = std::min(float(ViewSizeY) / float(W), float(ViewSizeY) / float(H));
        rect->Width = float(W) * fit;
        rect->Height = float(H) * fit;
        rect->X = (float(ViewSize) - rect->Width) * 0.5f;
        rect->Y = (float(ViewSizeY) - rect->Height) * 0.5f;
    }
    RenderTexture();
}

bool Obj2Pen::AssignTex() {
    Obj2Pen* pen = CurrObjPen;
    if (pen == nullptr || g_Preview == nullptr) return false;
    if (g_Controls != nullptr) {
        pen->SizeIndex = g_Controls->SizeIndex;
        pen->Proportion = g_Controls->Proportion;
        pen->Cut = g_Controls->Cut;
    }
    pen->Update(g_Preview);
    // Read after Update, since each render deletes the old texture and may store a new id.
    g_Preview->Textures[0] = pen->Texture;
    return false;
}

void Obj2Pen::Mousemove() {
    Obj2Pen* pen = CurrObjPen;
    if (pen == nullptr || g_Preview == nullptr) return;
    const int x = Widgets::MouseX, y = Widgets::MouseY;
    const BaseWidget& r = *g_Preview;
    // The bottom 20 pixels of the preview do not react to drags.
    if (x < r.ScreenX || y < r.ScreenY || x >= r.ScreenX + r.Width || y >= r.ScreenY + r.Height - 20) return;
    const bool lp = _KEY(1), rp = _KEY(2);
    // A drag needs the button down in two successive calls; the first only records the position,
    // so the model does not jump on a press.
    if (lp && prevLp) {
        // Three pixels make one degree: a 30 pixel move turns the model by 10.
        const float dx = float(x - prevX) / 3, dy = float(y - prevY) / 3;
        if (_ALT())
            pen->Transform = pen->Transform * Rotation(2, dx);
        else
            pen->Transform = pen->Transform * (Rotation(1, dx) * Rotation(0, -dy));
    }
    if (rp && prevRp) {
        comms::cMat4 s;
        // The exponential keeps the factor positive and makes moves cancel: 100 pixels right
        // scales by about 0.37, and 100 back left undoes it.
        s.Scaling(std::exp(-float(x - prevX) / 100));
        pen->Transform = s * pen->Transform;
    }
    prevX = x;
    prevY = y;
    prevLp = lp;
    prevRp = rp;
}
