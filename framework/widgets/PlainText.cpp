#include "framework/widgets/PlainText.h"

#include "framework/core/cStr.h"
#include "framework/render/cRender.h"

#include <cstring>

namespace comms {

namespace {

/// Calls `piece(text, length)` for the runs of the text, each ending after a "#" that would
/// start a colour code.
template <class Piece> void ForEachPiece(const char* text, Piece piece) {
    const char* start = text;
    for (const char* p = text; *p; ++p) {
        cColor ignored;
        if (*p == '#' && cStr::IsColor(p, &ignored)) {
            piece(start, static_cast<int>(p + 1 - start));
            start = p + 1;
        }
    }
    if (*start) piece(start, static_cast<int>(std::strlen(start)));
}

float PieceWidth(int font, const char* start, int length) {
    cStr piece;
    piece.Copy(start, 0, length);
    return cRender::MeasureStringCells(font, piece.ToCharPtr()).GetWidth();
}

} // namespace

float PlainTextWidth(int font, const char* text) {
    float width = 0;
    if (text) ForEachPiece(text, [&](const char* s, int n) { width += PieceWidth(font, s, n); });
    return width;
}

void DrawPlainText(int font, const char* text, const cVec2& p, int anchor, const cColor& colour) {
    if (!text || !*text) return;
    // The pieces are drawn from the left edge the anchor's column gives to the whole text; its
    // row applies to each piece.
    const int column = anchor & 3;
    const float width = PlainTextWidth(font, text);
    float x = p.x - (column == 1 ? width / 2 : column == 2 ? width : 0);
    const int leftAnchor = anchor & ~3;
    ForEachPiece(text, [&](const char* s, int n) {
        cStr piece;
        piece.Copy(s, 0, n);
        cRender::DrawString(font, piece.ToCharPtr(), cVec2(x, p.y), leftAnchor, &colour);
        x += cRender::MeasureStringCells(font, piece.ToCharPtr()).GetWidth();
    });
}

} // namespace comms
