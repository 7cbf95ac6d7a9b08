// The fill preview's window: a pop-up the preview is drawn into, with a hint that it can be
// moved, outlined while it shows the preview of a fill.
#include "paint/tools/FillTool.h"

#include "ClassEngine/reflection/wpcallback.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/tools/FillPreviewHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetPaint.h"

namespace {

constexpr const char* kWindowName = "MTL_PREVIEW";
// Packed green (48, 176, 48 from the lowest byte up), opaque.
constexpr unsigned kOutline = 0xFF30B030u;

} // namespace

void FillTool::CreatePreviewWindow() {
    if (FillPreviewHooks::CreatePopUpWindow == nullptr) return;
    const WidgetPaint::Rect vp = WidgetPaint::GetViewPort();
    const Rct rect{-0.5f * vp.width, 0.5f * vp.height - 80, 200, 200};
    BaseWidget* window =
        FillPreviewHooks::CreatePopUpWindow(kWindowName, "MTL_PREVIEW_HDR", rect, true, 64, 1000, 64, 1000, false, true, true);
    if (window == nullptr) return;
    PreviewFrame = window;
    BaseWidget::AddImportantWidget(&PreviewFrame);
    auto* hint = new TextWidget;
    hint->Text.Assign(TextManager::GetText("DRAG_PREVIEW"));
    hint->Visible = false;
    hint->X = hint->Y = 0;
    hint->Width = window->Width;
    hint->Height = window->Height;
    window->AddSubWidget(hint);
    window->AddCallback(EV_DRAW, new wpcallback<FillTool>(this, &FillTool::DrawDragHint, reinterpret_cast<long long>(hint)), true);
    window->Color = 0;
    window->KillCallback(EV_LBUTTONDOWN);
}

void FillTool::DestroyPreviewWindow() {
    BaseWidget* root = ToolRegistryHooks::Root != nullptr ? ToolRegistryHooks::Root() : nullptr;
    if (root != nullptr)
        if (BaseWidget* window = root->Find(kWindowName, true)) window->Destroy();
    PreviewFrame = nullptr;
}

bool FillTool::DrawDragHint(long long hint) {
    BaseWidget* window = PreviewFrame;
    auto* text = reinterpret_cast<TextWidget*>(hint);
    if (window == nullptr || text == nullptr) return false;
    text->Visible = true;
    text->X = text->Y = 3;
    text->Width = window->Width - 6;
    text->Height = window->Height - 6;
    // Too low a window for a line of text shows the bare preview.
    text->TextColor = text->Height >= 32 ? AppOptions::FontColor : 0;
    text->TextColorSet = true;
    if (!FullScreenPreview) {
        rsFrame(Rct{window->ScreenX, window->ScreenY, window->Width, window->Height}, 0, kOutline);
        rsFlush(false, false, true, false);
    }
    return false;
}
