/// The pen's channel texture menus (depth 0, colour 1, opacity 2, specular 3): the state their
/// windows rebuild from, and the hand-over of a material's colour adjustment to the sliders.
#pragma once

class TexturePattern;

/// The rebuild hash of each channel's resizable window; -1 forces a rebuild.
inline int dchash[4] = {-1, -1, -1, -1};

/// The material panel's colour adjustment: hue shift, saturation and lightness factors,
/// brightness, contrast and gamma.
inline float DeltaH = 0, DeltaS = 1, DeltaV = 1, DeltaB = 0, DeltaC = 0, DeltaG = 1;
/// Which pattern the sliders were last loaded from; -1 before the first.
inline int TP_DeltaHash = -1;

/// Called with the current material's pattern each time its preview is drawn: a pattern shown
/// for the first time brings its adjustment into the sliders; afterwards a slider change is
/// written into the pattern and re-applied to its pixels. Nothing for null.
void ProcessDeltas(TexturePattern* pattern);

/// The resizable window's usable width W and, for the colour window, the palette grid that fits
/// below its controls (0 columns or rows: no palette). `sliders` is the kind's slider count.
struct ChannelPaletteGrid {
    ChannelPaletteGrid(float windowWidth, float windowHeight, int sliders);
    int W = 0;
    int Top = 0;
    int Columns = 0;
    int Rows = 0;
    int RowHeight = 0;
    bool Fits() const { return Columns > 0 && Rows > 0; }
};
