// The texture preview window "TEXTURE_EDITOR": one render target of the scene mesh shown flat
// in UV space under a tool row, rebuilt in place when the window is resized.
#include "ui/interface/TexPreview.h"

#include "ui/interface/InterfaceWidgets.h"

#include "framework/platform/FileDialogs.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>
#include <string>

namespace {

constexpr float kRowHeight = 18;

FrameWidget* AddRowButton(BaseWidget* content, float x, float width, const char* text, const char* hint,
                          bool (PenInterface::*action)()) {
    auto* button = new FrameWidget;
    button->X = x;
    // The negative position lifts the row above the content's top edge, so the texture view can
    // start at 0 and fill the content.
    button->Y = -kRowHeight;
    button->Width = width;
    button->Height = kRowHeight;
    button->TextSize = 12;
    button->Text.Assign(text);
    button->SetHint(hint);
    button->HoverColor = AppOptions::HighlightColor;
    button->AddCallback(EV_LBUTTONDOWN, UiCall(action), true);
    content->AddSubWidget(button);
    return button;
}

ComboBox* AddRowBox(BaseWidget* content, float x, float width, int* target) {
    auto* box = new ComboBox;
    box->X = x;
    box->Y = -19;
    box->Width = box->Field->Width = width;
    box->Height = box->Field->Height = 19;
    box->Target = target;
    content->AddSubWidget(box);
    return box;
}

// "?", reset, wireframe, the view kind and the render target, across the window's width.
void AddToolRow(BaseWidget* content, float L) {
    // The width left after the 18 pixel "?" button is split into four whole-pixel columns, and the
    // last takes the rounding remainder. For L = 600, c is 145 and r is 147, and 18 + 3 * 145 +
    // 147 is 600 again.
    const int c = static_cast<int>((L - 18) / 4);
    const int r = static_cast<int>(L - 18 - 3.0f * static_cast<float>(c));
    const auto fc = static_cast<float>(c);
    AddRowButton(content, 0, 18, "?", "HOW_TO_USE_TP", &PenInterface::ShowHowtoUseTP);
    AddRowButton(content, 18, fc, TextManager::GetText("TP_RESET"), "TP_RESET_HINT", &PenInterface::TexPreviewReset);
    AddRowButton(content, 18 + fc, fc, TextManager::GetText("TP_WIREFRAME"), "TP_WIREFRAME_HINT",
                 &PenInterface::TexPreviewWire);
    ComboBox* kind = AddRowBox(content, 18 + 2 * fc, fc, &CurTexView);
    // The order of the lines must match the values of CurTexView, 0 colour to 3 all.
    for (const char* line : {"TexColor", "TexNormals", "TexSpecular", "TexAll"}) kind->AddLine(line, "");
    kind->Current = CurTexView;
    ComboBox* targets = AddRowBox(content, 18 + 3 * fc, static_cast<float>(r), &CurViewRT);
    targets->AddCallback(EV_DRAW, UiCall(&PenInterface::ChooseRT), true);
    targets->AddCallback(EV_VALUE_CHANGED, UiCall(&PenInterface::SelectRT), true);
}

} // namespace

// Opens a new window when BASETF is null; otherwise refills the window BASETF names, keeping the
// window itself and replacing its contents. Without a render target it returns early and leaves
// *window as it was.
void PenInterface::CreateTexPreview(int texture, const char*, int shader, BaseWidget** window) {
    if (PMS.RenderTargets.NValues == 0) return;
    BaseWidget* host = BASETF;
    const bool rebuild = host != nullptr;
    if (!rebuild) {
        const Rct rect{-505, static_cast<float>(MenuHeight + 16), 519, 559};
        host = CreatePopUpWindow("TEXTURE_EDITOR", "TEXTURE_EDITOR", rect, true, 100, 10000, 140, 10000, false, false,
                                 true);
        // Added only to a new window: the host outlives a rebuild, and adding the callback again
        // would make it run more than once per resize.
        host->AddCallback(EV_RESIZED, UiCall(&PenInterface::OnTexResize), true);
        for (unsigned event : {EV_LBUTTONDOWN, EV_RBUTTONDOWN, EV_RBUTTONUP}) host->KillCallback(event);
    }
    // The index can outlast a change of the target list, so one out of range falls back to the
    // first target.
    if (CurViewRT < 0 || CurViewRT >= PMS.RenderTargets.NValues) CurViewRT = 0;
    const MRenderTarget* rt = PMS.RenderTargets[CurViewRT];
    GlobalRTX = static_cast<float>(rt->rtSizeX);
    GlobalRTY = static_cast<float>(rt->rtSizeY);

    const float L = host->Width, H = host->Height - 21;
    // Kept before TexPreviewL is overwritten, since the rescaling below needs both widths.
    const float oldL = TexPreviewL;
    TexPreviewL = L;
    TexPreviewH = H;
    // A rebuild keeps the span of texels in view; a new window fits the texture's width.
    if (rebuild) {
        // The span in view is ScaleUV * L. At 2 texels per pixel a 500 pixel view shows 1000
        // texels; widened to 1000 pixels it gets scale 1 and still shows 1000.
        if (oldL > 0 && L > 0) ScaleUV *= oldL / L;
    } else if (L > 0) {
        // A target 2048 texels wide in a 512 pixel view gives 4 texels per pixel.
        ScaleUV = GlobalRTX / L;
    }

    host->DestroySubWidgets();
    BaseWidget* content = AddPlain(host, 0, 16, L, H);
    *window = host;
    content->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::TPOnLMB), true);
    AddToolRow(content, L);

    auto* view = new DrawTexRect;
    view->X = view->Y = 0;
    view->Width = L;
    view->Height = H;
    view->Textures[0] = texture;
    view->Shader = shader;
    view->uv = {0, 0, 1, 1};
    view->Color = 0xFF00FFFF;
    content->AddSubWidget(view);

    // Removes the existing right button handlers before ActivateTexPrv is added for the same event
    // below.
    content->KillCallback(EV_RBUTTONDOWN);
    content->KillCallback(EV_RBUTTONUP);
    content->AddCallback(EV_KEYDOWN, UiCall(&PenInterface::TexPreviewKeydown), true);
    content->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::ActivateTexPrv), true);
    content->AddCallback(EV_LBUTTONDOWN, UiCall(&PenInterface::OnLMB_TexView), true);
    content->AddCallback(EV_RBUTTONDOWN, UiCall(&PenInterface::ActivateTexPrv), true);
    content->AddCallback(EV_MBUTTONDOWN, UiCall(&PenInterface::ActivateTexPrv), true);

    view->AddCallback(EV_DRAW, UiCall(&PenInterface::DrawWires), true);
    view->AddCallback(EV_DRAW, UiCall(static_cast<bool (PenInterface::*)()>(&PenInterface::MoveTexPreview)), true);
    // Put in front of the other draw callbacks, so the texture is assigned before the wires and
    // the panning run.
    view->AddFirstCallback(EV_DRAW, UiCall(&PenInterface::AssignTexture, texture == PMS.PreviewTexA), true);

    host->SetPositions();
    BaseWidget* current = BaseWidget::CurrentWidget;
    // DrawWires otherwise runs as a draw callback of the view. This direct call sets the current
    // widget as such a draw would, then puts the previous one back.
    BaseWidget::CurrentWidget = view;
    DrawWires();
    BaseWidget::CurrentWidget = current;
}

// BASETF tells CreateTexPreview which window to refill. It has to be null again at the end, or the
// next plain creation would refill this window instead of opening a new one.
bool PenInterface::OnTexResize() {
    BASETF = BaseWidget::CurrentWidget;
    if (ColorTexturePreview != nullptr && BASETF != nullptr) {
        CreateTexPreview(PMS.PreviewTexB, "DIFFUSE_PREVIEW", IRS->GetScreenShader("tex_preview"),
                         &ColorTexturePreview);
        ColorTexturePreview->SetPositions();
        BaseWidget* current = BaseWidget::CurrentWidget;
        BaseWidget::CurrentWidget = ColorTexturePreview;
        // Draws the rebuilt window once right away, with the current widget set for its callbacks
        // and restored afterwards.
        ColorTexturePreview->CallCallbacks(EV_DRAW);
        BaseWidget::CurrentWidget = current;
    }
    BASETF = nullptr;
    return false;
}

// Unlike a resize, this runs with BASETF null, so a new window is made and ScaleUV is fitted to
// the texture's width again.
void RecreateTexPreview(int texture) {
    // A reference to the shared pointer, so the window that CreateTexPreview stores is the one
    // read afterwards.
    BaseWidget*& window = PenInterface::ColorTexturePreview;
    if (window == nullptr || PMS.RenderTargets.NValues == 0) return;
    // The new window stands where the old one stood and shows or hides as it did.
    const bool visible = window->Visible;
    // The position has to be read before Destroy, as the old widget is not to be used after it.
    const float x = window->X, y = window->Y;
    window->Destroy();
    PenInterface::instance()->CreateTexPreview(texture, "DIFFUSE_PREVIEW", IRS->GetScreenShader("tex_preview"), &window);
    if (window == nullptr) return;
    BaseWidget::AddImportantWidget(&window);
    window->X = x;
    window->Y = y;
    window->Visible = visible;
}

bool SelectTexture(int* texture) {
    // The chooser's folder buffer: the remembered place, then the chosen file.
    static char folder[512] = "";
    if (texture == nullptr) return false;
    // A separate string, so the snprintf below does not read from the buffer it is writing.
    const std::string kept = AppOpt.RememFolderState("SEL_TEXT", folder);
    std::snprintf(folder, sizeof folder, "%s", kept.c_str());
    OpenFileDialog dialog;
    dialog.AddFilter("tga,bmp,jpg,png,dds - files", "*.tga;*.bmp;*.png;*.jpg;*.dds");
    // On success the dialog leaves the chosen path in folder, which is then both remembered and
    // loaded.
    if (!PenInterface::instance()->ShowFileDialog(dialog, folder)) return false;
    AppOpt.MemFolderState("SEL_TEXT", folder);
    *texture = IRS->GetTextureID(folder, false);
    return true;
}
