// The Window menu's command: brings one of the interface's windows to the mouse by its slot.
#include "ui/interface/PenInterface.h"

#include <cstddef>

namespace {

// How a slot's window comes forward.
enum Shift { kHeader, kByClick, kAtCursor };

// The slot keeps the address of the static window pointer, not its value, so `ShowSomeMenu` sees
// the window that is there when the command runs.
struct Slot {
    BaseWidget** window;
    Shift shift;
};

// The position is the slot number the menu lines pass, so an entry can't move alone:
// `AddSliderWindows` counts from 14, which must stay `DepthSlider`, up to 20, `SpecOpcSlider`.
const Slot Slots[] = {
    {&PenInterface::NavyBar, kHeader},          {&PenInterface::Presets, kByClick},
    {&PenInterface::LayersMenu, kByClick},      {nullptr, kHeader},  // 3: the space menu
    {&PenInterface::Materials, kByClick},       {&PenInterface::SubObjects, kByClick},
    {&PenInterface::DepthPalette, kByClick},    {&PenInterface::ColorPalette, kByClick},
    {&PenInterface::SpeclPalette, kByClick},    {&PenInterface::PensPalette, kByClick},
    {&PenInterface::StripsPalette, kByClick},   {&PenInterface::MasksPalette, kByClick},
    {&PenInterface::MtlsPalette, kByClick},     {&PenInterface::PenopPalette, kAtCursor},
    {&PenInterface::DepthSlider, kAtCursor},    {&PenInterface::RadiusSlider, kAtCursor},
    {&PenInterface::AngleSlider, kAtCursor},    {&PenInterface::SmoothSlider, kAtCursor},
    {&PenInterface::OpacitySlider, kAtCursor},  {&PenInterface::SpecularSlider, kAtCursor},
    {&PenInterface::SpecOpcSlider, kAtCursor},  {&PenInterface::QuickPanel, kAtCursor},
    {&PenInterface::SymmMenu, kAtCursor},       {nullptr, kHeader},  // 23: the UV sets manager
    {&PenInterface::LayersOptionsMenu, kByClick}, {&PenInterface::PenOptPalette, kByClick},
};

}  // namespace

bool PenInterface::ShowSomeMenu(long long slot) {
    // Slots 3 and 23 have a null address in the table, so both must return before it is
    // dereferenced below.
    if (slot == 3) {
        ShowSpaceMenuEx();
        return false;
    }
    if (slot == 23) {
        ShowUVSetsManager();
        return false;
    }
    // The table has 26 entries, so 0 to 25 pass; the cast keeps the comparison signed.
    if (slot < 0 || slot >= (long long)(sizeof(Slots) / sizeof(Slots[0]))) return false;
    BaseWidget* window = *Slots[slot].window;
    // The address is valid but the window itself may not exist, and then the command does nothing.
    if (!window) return false;
    if (Slots[slot].shift == kHeader) AutoShift(window);
    else if (Slots[slot].shift == kByClick) AutoShift2(window);
    else AutoShift3(window);
    return false;
}
