/// Text the user typed or a caller holds, measured and drawn as it stands: the renderer takes
/// "#" and eight hexadecimal digits for a colour code and drops them, so a typed "#FF0000FF"
/// would vanish and shift every caret position after it. These cut the text after each such
/// "#", so that no piece starts a code, and lay the pieces side by side.
#pragma once

#include "framework/core/cColor.h"
#include "framework/core/cVec2.h"

namespace comms {

/// The width of the text with every character drawn.
float PlainTextWidth(int font, const char* text);
/// Draws the text at `p` with the anchor (the alignment flags) of `cRender::DrawString`.
void DrawPlainText(int font, const char* text, const cVec2& p, int anchor, const cColor& colour);

} // namespace comms
