// The floating warning line: raised when the layer being painted is hidden, opaque while it is
// meant to be read and fading out over the second after that.
#include "ui/interface/PenInterface.h"

#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

constexpr int kInvisibleLayerWarningMs = 2000;

} // namespace

void PenInterface::WarnPaintiongOnInvisibleLayer() {
    if (InvWarn != nullptr) ShowFloatingWarning(TextManager::GetText("PAINT_INVIS_LAYER"), kInvisibleLayerWarningMs);
}

bool PenInterface::ControlInvLayerWarning() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    const int t = Widgets::ClockMs() - LastWarnTime;
    if (LastWarnTime == -1 || t < -99999 || t > 2999) {
        w->Visible = false;
        return false;
    }
    const int alpha = std::clamp(255 - (255 * t - 510000) / 1000, 0, 255);
    const unsigned top = unsigned(alpha) << 24;
    w->Color = top | (AppOptions::InterfaceColor & 0x00FFFFFFu);
    if (auto* text = dynamic_cast<TextWidget*>(w)) text->TextColor = top | (AppOptions::FontColor & 0x00FFFFFFu);
    return false;
}
