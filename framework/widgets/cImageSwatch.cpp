/*
 * Sizes a thumbnail box to its texture and hands the texture id to the theme for drawing. The box
 * size comes from the skin, with a separate size for four-channel formats; SwatchLayout does the
 * placing around it.
 */
#include "framework/widgets/cImageSwatch.h"

#include "framework/render/cFormat.h"
#include "framework/render/cRender.h"
#include "framework/widgets/SwatchLayout.h"

#include <algorithm>
#include <cmath>

namespace comms {

cImageSwatch::cImageSwatch(cWnd* parent, int* value, const char* label, float x, float y, int align, bool visible,
                           bool enabled) {
    InitControl(parent, x, y, align, visible, enabled);
    m_Label = label ? label : "";
    m_Value = value;
}

void cImageSwatch::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    const int id = *m_Value;
    const bool rgba = cFormat::GetChannelCount(cRender::GetTextureFormat(id)) == 4;
    float w = rgba ? t.m_ImageSwatchSizeRGBA.x : t.m_ImageSwatchSize.x;
    float h = rgba ? t.m_ImageSwatchSizeRGBA.y : t.m_ImageSwatchSize.y;
    if (id != -1) {
        const float tw = float(cRender::GetTextureWidth(id)), th = float(cRender::GetTextureHeight(id));
        // A texture without width keeps the skin's full box, which also avoids dividing by zero.
        if (tw != 0) {
            // The height that keeps the texture's aspect at the full width, never below one row.
            const float g = std::max(t.m_EditHeight, th / tw * w);
            // In a 64 by 64 box, a 200 by 100 texture gives g = 32 and lowers the height to 32; a
            // 100 by 200 one gives g = 128 and narrows the width to 32.
            if (g <= h) h = g;
            else w = w * h / g;
        }
    }
    SwatchLayout::Size(*this, std::floor(w + 0.5f), std::floor(h + 0.5f), t.m_ImageSwatchFont);
}

void cImageSwatch::CalcRects() { SwatchLayout::Place(*this); }

void cImageSwatch::OnRender() {
    cTheme::DrawArgs a;
    if (!SwatchLayout::Prepare(*this, cTheme::Parts::ImageSwatch, &a)) return;
    a.TextureId = *m_Value;
    m_Theme->Draw(a);
}

} // namespace comms
