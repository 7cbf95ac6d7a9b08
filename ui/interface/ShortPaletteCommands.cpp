// The space menu's short palette commands: the colour circle saved as a swatch file, or loaded
// from one, through the palette's own file commands while the palette list is kept aside.
#include "ui/interface/Palette.h"
#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"

bool PenInterface::SaveShortPal() {
    PushPalette();
    // The circle's 48 colours of the first three rings; the others do not go into the file.
    for (int i = 2; i < 50; ++i) GeneralPen::Palette.Add(GlobalPal[i]);
    const bool saved = SavePalette();
    PopPalette();
    return saved;
}

bool PenInterface::LoadShortPal() {
    PushPalette();
    // A cancelled or unreadable file leaves the circle, and its file, as they were.
    const bool loaded = LoadPalette();
    if (loaded) AssignPal();
    PopPalette();
    return loaded;
}
