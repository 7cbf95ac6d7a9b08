// Callbacks of the texture preview's tool row, keys and view: help, reset, wireframe, zoom,
// the render-target list and the per-frame choice of texture, shader and visible part.
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"

#include "ui/interface/PenInterface.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cVertex.h"
#include "paint/mesh/MeshDrawing.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

bool PenInterface::ShowHowtoUseTP() {
    ShowInfoBox(TextManager::GetText("TP_HOWTO_TEXT"), TextManager::GetText("TP_HOWTO_HDR"));
    return true;
}

bool PenInterface::TexPreviewReset() {
    ShiftU = ShiftV = 0;
    if (TexPreviewL > 0) ScaleUV = GlobalRTX / TexPreviewL;
    return true;
}

bool PenInterface::TexPreviewWire() {
    DrawWF = (DrawWF + 1) % 3;
    return true;
}

bool PenInterface::TexPreviewKeydown() {
    switch (Widgets::lastKey) {
        case 107:
        case 187: ScaleUV = static_cast<float>(ScaleUV / 1.1); break;
        case 109:
        case 189: ScaleUV = static_cast<float>(ScaleUV * 1.1); break;
        default: break;
    }
    // The key goes on to the other handlers whatever it was.
    return false;
}

bool PenInterface::ChooseRT() {
    auto* box = dynamic_cast<ComboBox*>(BaseWidget::CurrentWidget);
    if (box == nullptr) return false;
    const int n = PMS.RenderTargets.NValues;
    if (box->GetElmCount() != n) {
        box->ClearElements();
        for (int i = 0; i < n; ++i) {
            _str line("#");
            line.Add(PMS.RenderTargets[i]->Name.GetText());
            // A target's name is shown as it stands, never looked up as a text id.
            box->AddLine(line.GetText(), "")->Text.Assign(line.GetText());
        }
    }
    if (box->Current >= n) box->Current = n > 0 ? n - 1 : 0;
    if (box->Current < 0) box->Current = 0;
    if (CurViewRT >= n) CurViewRT = 0;
    return false;
}

bool PenInterface::SelectRT() { return false; }

bool PenInterface::AssignTexture(long long) {
    auto* view = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (view == nullptr) return false;
    // The preview's UV mapping works relative to where it was last drawn.
    BaseUVX = view->ScreenX;
    BaseUVY = view->ScreenY;
    // Targets went away: the first one shows from the next frame on.
    if (CurViewRT < 0 || CurViewRT >= PMS.RenderTargets.NValues) {
        CurViewRT = 0;
        return false;
    }
    const MRenderTarget* rt = PMS.RenderTargets[CurViewRT];
    view->Textures[0] = rt->ColorTexture;
    view->Textures[1] = rt->NormalTexture;
    // The background the transparent texels show: the paint mesh's checker texture.
    view->Textures[2] = SetChessTexture();
    static const char* const kShaders[4] = {"tex_preview", "tex_preview_nrm", "tex_preview_alpha", "tex_preview_all"};
    // Looked up once: the screen variants and those of the per-texel painted targets.
    static int screen[4] = {-1, -1, -1, -1}, texel[4] = {-1, -1, -1, -1};
    static bool looked = false;
    if (!looked) {
        looked = true;
        for (int k = 0; k < 4; ++k) {
            screen[k] = IRS->GetScreenShader(kShaders[k]);
            texel[k] = IRS->GetShaderID(kShaders[k], comms::cVertex::PositionColoredTextured2::FormatID,
                                        "#define SCREEN_SPACE\n#define FORDP");
        }
    }
    const int kind = CurTexView >= 0 && CurTexView < 4 ? CurTexView : 0;
    view->Shader = rt->Store != nullptr ? texel[kind] : screen[kind];
    IRS->SetShader(view->Shader);
    SetShaderDefaults(view->Shader, 1);
    return false;
}
