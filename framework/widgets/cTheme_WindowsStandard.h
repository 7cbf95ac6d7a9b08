/// `comms::cTheme_WindowsStandard`, the standard skin of the framework's tool windows: a flat grey
/// look of two-pixel bevels in four greys, a blue gradient caption, dotted focus marks and small
/// pixel glyphs. Its constructor gives every metric its value; `Draw` builds each part from the
/// three helpers below.
#pragma once

#include "framework/widgets/cTheme.h"

namespace comms {

class cTheme_WindowsStandard final : public cTheme {
public:
    /// Edge styles of `FillRectangleWindowsStandard` (0 to 8) and glyphs of
    /// `DrawDecalWindowsStandard` (9 to 16).
    struct WindowsStandard {
        enum Enum {
            RaisedEdge = 0, PushedEdge, DitherFill, ButtonEdge, SunkenEdge, ThinSunkenEdge, GroupBoxEdge,
            RidgeEdge, ThinRaisedEdge,
            ArrowGlyph, ArrowDisabledGlyph, CrossGlyph, MinGlyph, MaxGlyph, RestoreGlyph, CornerGlyph, CheckGlyph
        };
    };

    /// Needs an initialised renderer: fonts and the tool-bar sheet are looked up by name.
    cTheme_WindowsStandard();

    void Draw(const DrawArgs& args) const override;

    /// A filled rectangle with a two-pixel bevel of four colours.
    void DrawRectangleWindowsStandard(const cRect& rect, const cColor& outerTopLeft, const cColor& innerTopLeft,
                                      const cColor& fill, const cColor& innerBottomRight,
                                      const cColor& outerBottomRight) const;
    /// One edge style; `ditherOrigin` is read by `DitherFill` only, `text` (null for none) by
    /// `GroupBoxEdge` only, `flag` by `DitherFill`, `ButtonEdge` and `SunkenEdge`.
    void FillRectangleWindowsStandard(const cRect& rect, WindowsStandard::Enum style, const cVec2* ditherOrigin,
                                      bool flag, const char* text, float alpha) const;
    /// Glyph 9 to 16 as opaque points through `placement`, each on a whole pixel; `flag` greys
    /// the check mark. Any other value draws no points. Leaves the world matrix the identity.
    void DrawDecalWindowsStandard(WindowsStandard::Enum glyph, const cMat4& placement, bool flag) const;
};

} // namespace comms
