// The UV preview window's debug annotations.
#include "retopo/tools/UVDebugText.h"

#include "framework/platform/KeyState.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "retopo/tools/UVView.h"

#include <cstdarg>
#include <cstdio>

ClassArray<DbgUvText> DbgUText;
comms::cList<comms::cVec2> DbgUvLine;

// Formats like printf, so the arguments must match the format; text beyond 4095 characters is cut
// off. The width is measured once here.
void AddDbgUvText(comms::cVec2 uv, unsigned colour, const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    auto* t = new DbgUvText;
    t->u = uv.x;
    t->v = uv.y;
    t->Text = text;
    t->Colour = colour;
    t->Width = GetUStrWidth(text);
    t->Height = 12;
    DbgUText.Add(t);
}

// The UV position is converted to the screen at each draw, so labels follow the preview's view.
// Each is centred and cut to whole pixels: at x = 100 with width 41, text starts at 79. One flush
// at the end covers all labels.
void DrawUText() {
    if (_KEY(27)) ClearUvText();
    if (DbgUText.NValues == 0) return;
    rsRestoreShader();
    for (int i = 0; i < DbgUText.NValues; ++i) {
        const DbgUvText* t = DbgUText[i];
        const comms::cVec2 p = UV2Scr(comms::cVec2(t->u, t->v));
        ::DrawText(float(int(p.x - float(t->Width) / 2)), float(int(p.y - float(t->Height) / 2)), t->Colour,
                   t->Text.ToCharPtr());
    }
    FlushText();
}

void ClearUvText() { DbgUText.reset_class(&DbgUText); }
