// The material panel's texture placement commands and the words of its lock and preview buttons.
#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <cstring>

namespace {

// The placement the commands act on: the mask's while the mask is navigated.
TexturePatternTransform& Navigated() { return PenInterfaceFrameState::MtlNavyType != 0 ? TransMask : TransMtl; }

// Shows the text of `id` on the current text widget, assigning only a changed text.
void ShowWord(const char* id) {
    auto* w = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget);
    if (w == nullptr) return;
    const char* text = TextManager::GetText(id);
    if (std::strcmp(w->Text.GetText(), text) != 0) w->Text.Assign(text);
}

} // namespace

bool PenInterface::ResetTex() {
    Navigated().tex_reset();
    return true;
}

bool PenInterface::FlipTexX() {
    Navigated().tex_scale(0, 0, -1, 1);
    return true;
}

bool PenInterface::FlipTexY() {
    Navigated().tex_scale(0, 0, 1, -1);
    return true;
}

bool PenInterface::ToggleLockScale() {
    GeneralPen::LockTexScale = (GeneralPen::LockTexScale + 1) % 2;
    return true;
}

bool PenInterface::ShowLockTex() {
    ShowWord(GeneralPen::LockTexScale == 0 ? "Lock" : "Unlock");
    return false;
}

bool PenInterface::ShowHideTex() {
    static const char* const kWords[3] = {"Show", "Hide", "Auto"};
    const int mode = GeneralPen::HideTexPreview;
    if (mode >= 0 && mode < 3) ShowWord(kWords[mode]);
    return false;
}
