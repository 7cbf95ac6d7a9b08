// The pen's two colour swatches: their per-frame colour, the modal colour dialog on a click, and
// the exchange of the two colours.
#include "ui/interface/ColorSwatches.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"

#include <algorithm>
#include <utility>

namespace {

unsigned Byte(float c) { return static_cast<unsigned>(std::clamp(c, 0.0f, 1.0f) * 255.0f); }

// Entry `slot` of the pen's colour list, or null for a slot it does not have.
comms::cVec4* PenColour(long long slot) { return slot == 0 || slot == 1 ? GeneralPen::Colors[slot] : nullptr; }

} // namespace

void clamp01(float& value) { value = std::clamp(value, 0.0f, 1.0f); }

float clamp01(float value) { return value < 1e-10f ? 1e-5f : std::min(value, 1.0f); }

bool fzero(float value) { return value > -1e-4f && value < 1e-4f; }

unsigned V3DW(comms::cVec3 colour) {
    return 0xFF000000u | (Byte(colour.z) << 16) | (Byte(colour.y) << 8) | Byte(colour.x);
}

unsigned PackPenColour(const comms::cVec4& colour, unsigned alpha) {
    return (alpha << 24) | (V3DW(comms::cVec3(colour.x, colour.y, colour.z)) & 0xFFFFFFu);
}

bool PenInterface::GetCurrColor(long long slot) {
    const comms::cVec4* colour = PenColour(slot);
    if (colour != nullptr && BaseWidget::CurrentWidget != nullptr)
        BaseWidget::CurrentWidget->Color = PackPenColour(*colour, 255);
    return false;
}

bool PenInterface::SelectColor(long long slot) {
    const comms::cVec4* colour = PenColour(slot);
    if (colour == nullptr) return true;
    unsigned packed = PackPenColour(*colour, Byte(colour->w));
    if (ShowColorPickerDialog(packed)) {
        const comms::cVec4 bytes = DW2V4D(packed);
        GeneralPen::SetColor(static_cast<int>(slot), bytes * (1.0f / 255.0f));
    }
    return true;
}

bool PenInterface::SwapColors() {
    std::swap(GeneralPen::Color, GeneralPen::Color2);
    return true;
}
