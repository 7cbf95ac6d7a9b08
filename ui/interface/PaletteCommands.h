/// `PaletteCommands`: the palette window's file commands (load and save a swatch file chosen in
/// a dialog), carried out by the file commands above the interface, which fill the slots at
/// start-up; `PenInterface::LoadPalette` and `SavePalette` do nothing while a slot is empty.
#pragma once

struct PaletteCommands {
    static inline bool (*LoadPalette)() = nullptr;
    static inline bool (*SavePalette)() = nullptr;
};
