/*
 * Edits a caller's int or float within a range, by mouse drag or by keys. Both kinds of slide hold
 * the widget capture, and m_KeySliding tells them apart. During a mouse drag the value is written
 * in CalcRects, which OnRender runs, so the value follows the mouse as frames are drawn. Layout
 * and drawing share m_DrawArgs: the layout methods fill in texts and rectangles, and OnRender adds
 * the rest.
 */
#include "framework/widgets/cSlider.h"

#include "framework/render/cRender.h"
#include "framework/widgets/ControlPattern.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace CP = ControlPattern;

namespace {

constexpr int Home = 30, End = 31, Left = 36, Right = 37, LeftThumbLeft = 107, LeftThumbRight = 108,
              RightThumbLeft = 112, RightThumbRight = 113;

bool IsSlideKey(int code) {
    return code == Left || code == Right || code == LeftThumbLeft || code == LeftThumbRight ||
           code == RightThumbLeft || code == RightThumbRight;
}

float TextWidth(int font, const char* text) { return cRender::MeasureStringCells(font, text).GetWidth(); }

/// The fill fraction of the value in the range. A range without width is empty below its end
/// and full at or above it; a value that is not a number fills nothing.
float FillFraction(float value, float min, float max) {
    if (!(max != min)) return value >= max ? 1.0f : 0.0f;
    // A value of 15 in a range from 10 to 30 fills 0.25.
    const float f = (value - min) / (max - min);
    if (!std::isfinite(f)) return value >= max ? 1.0f : 0.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace

// The value and range pointers are dereferenced without a check and must outlive the slider. A set
// m_IntValue selects integer mode throughout.
cSlider::cSlider(cWnd* parent, int* value, const int* min, const int* max, const char* label, float x, float y,
                 int align, bool visible, bool enabled) {
    m_IntValue = value;
    m_IntMin = min;
    m_IntMax = max;
    Init(parent, label, x, y, align, visible, enabled);
}

cSlider::cSlider(cWnd* parent, float* value, const float* min, const float* max, const char* label, float x,
                 float y, int align, bool visible, bool enabled) {
    m_FloatValue = value;
    m_FloatMin = min;
    m_FloatMax = max;
    Init(parent, label, x, y, align, visible, enabled);
}

void cSlider::Init(cWnd* parent, const char* label, float x, float y, int align, bool visible, bool enabled) {
    const cTheme* kept = m_Theme;
    InitControl(parent, x, y, align, visible, enabled);
    // Without a parent, the theme held before InitControl is put back.
    if (!parent) m_Theme = kept;
    m_Label = label ? label : "";
    m_GrowTend = m_GrowTarget = m_Theme ? m_Theme->m_GrowNormal : 0.0f;
    // The tend starts at its target, so a slider already at its maximum shows no animation at
    // first.
    m_MaxEndTend = m_MaxEndTarget = AtOrAboveMax() ? 1.0f : 0.0f;
}

float cSlider::Value() const { return m_IntValue ? float(*m_IntValue) : *m_FloatValue; }
float cSlider::Min() const { return m_IntValue ? float(*m_IntMin) : *m_FloatMin; }
float cSlider::Max() const { return m_IntValue ? float(*m_IntMax) : *m_FloatMax; }

// `which` is 0 for the minimum, 1 for the maximum and anything else for the value. For floats the
// pattern is built first: two decimals give "%.2f".
cStr cSlider::ValueText(int which) const {
    if (m_IntValue) return cStr::Format("%d", which == 0 ? *m_IntMin : which == 1 ? *m_IntMax : *m_IntValue);
    const float v = which == 0 ? *m_FloatMin : which == 1 ? *m_FloatMax : *m_FloatValue;
    return cStr::Format(cStr::Format("%%.%df", m_Theme->m_SliderDecimals).ToCharPtr(), v);
}

void cSlider::CalcRelBounds() {
    const cTheme& t = *m_Theme;
    m_DrawArgs.Text = m_Label;
    m_DrawArgs.RangeTexts[0] = ValueText(0);
    m_DrawArgs.RangeTexts[1] = ValueText(1);
    const int font = t.m_SliderFont;
    const float wMin = TextWidth(font, m_DrawArgs.RangeTexts[0].ToCharPtr());
    const float wMax = TextWidth(font, m_DrawArgs.RangeTexts[1].ToCharPtr());
    const float wWide = std::max(wMin, wMax);
    const float wLabel = TextWidth(font, m_Label.ToCharPtr());
    const float wSep = TextWidth(font, t.m_SliderSampleText.ToCharPtr());
    const float M = t.m_SliderTextMargin;

    // The theme width is a lower limit that some modes raise to fit the text. With a margin of 4,
    // a minimum text 10 wide and a theme width of 12, mode 1 gives 18. Mode 3 makes room for the
    // wider of the two range texts.
    m_MinAreaWidth = t.m_SliderMinAreaWidth;
    if (t.m_SliderMinAreaMode == 1) m_MinAreaWidth = std::max(m_MinAreaWidth, 2 * M + wMin);
    else if (t.m_SliderMinAreaMode == 3) m_MinAreaWidth = std::max(m_MinAreaWidth, 2 * M + wWide);
    m_MaxAreaWidth = t.m_SliderMaxAreaWidth;
    if (t.m_SliderMaxAreaMode == 2) m_MaxAreaWidth = std::max(m_MaxAreaWidth, 2 * M + wMax);
    else if (t.m_SliderMaxAreaMode == 3) m_MaxAreaWidth = std::max(m_MaxAreaWidth, 2 * M + wWide);

    float W = t.m_SliderWidth;
    // Leaves room in the same row for the number box and the gap before it.
    if (m_BesideEdit) W -= CP::NumberBoxWidth(t) + t.m_ControlGap;
    // The default track subtracts the theme's area widths, not the widened ones, so a widened area
    // enlarges the box instead of shortening the track. With W at 200 and areas of 20, the track
    // is 160; if the maximum area grows to 30, the box becomes 210.
    float track;
    if (t.m_SliderTrackMode == 3) track = 2 * M + wWide;
    else if (t.m_SliderTrackMode == 5) track = 2 * M + wLabel + wSep + wWide;
    else track = W - t.m_SliderMinAreaWidth - t.m_SliderMaxAreaWidth;

    m_BoxRel = cRect(0, 0, std::max(track + m_MinAreaWidth + m_MaxAreaWidth, W), t.m_SliderHeight);
    m_BoxRel.AlignPoint(m_Align, m_X, m_Y);
    m_LabelRel = cRect::Empty;
    if (t.m_SliderLabelOutside && !m_Label.IsEmpty())
        m_LabelRel = CP::LabelLeftOf(m_BoxRel, wLabel + 2 * t.m_LabelMargin, t.m_SliderHeight);
    m_RelBounds = m_BoxRel;
    m_RelBounds.Union(m_LabelRel);
}

void cSlider::CalcRects() {
    const cRect area = CP::ParentArea(*this);
    if (area.IsEmpty()) return;
    CalcRelBounds();
    cRect& box = m_DrawArgs.Rect;
    box = CP::InArea(m_BoxRel, area);
    m_Transform = CP::GrowAbout(box, m_GrowTend);
    // The drag is measured on the box at its full hot size, not at the animated one, so the value
    // does not drift under a still mouse while the box grows.
    const cMat4 hot = CP::GrowAbout(box, m_Theme->m_GrowHot);
    m_Bounds = CP::Transformed(box, m_Transform);
    m_ClientRect = box;
    m_DrawArgs.Rects2[0] = box;
    m_DrawArgs.Rects2[0].SetWidth(cRect::TopLeft, m_MinAreaWidth);
    m_DrawArgs.Rects2[1] = box;
    m_DrawArgs.Rects2[1].SetWidth(cRect::TopRight, m_MaxAreaWidth);

    const float cy = (box.top + box.bottom) * 0.5f;
    cVec3 a(box.left + m_MinAreaWidth, cy, 0), b(box.right - m_MaxAreaWidth, cy, 0);
    // Taken before the drag code transforms both ends, because the fill below is measured in the
    // box without growth.
    const float length = b.x - a.x;
    // A track this short would make the projection divide by nearly zero. The rectangles further
    // down keep their earlier values.
    if (length <= 0.001f) return;

    if (cWidgets::IsCaptured(this) && !m_KeySliding) {
        a.TransformCoordinate(hot);
        b.TransformCoordinate(hot);
        const cVec2 m = *cInput::GetMousePosition();
        const float dx = b.x - a.x, dy = b.y - a.y;
        // Projects the mouse onto the track and holds the result between its ends. With ends at x
        // = 100 and 300, a mouse at 150 gives 0.25; in a range from 0 to 10 that is 2.5, which an
        // int slider rounds up to 3.
        const float t = std::clamp(((m.x - a.x) * dx + (m.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float v = Min() + t * (Max() - Min());
        if (m_IntValue) *m_IntValue = static_cast<int>(std::floor(v + 0.5f));
        else *m_FloatValue = v;
    }
    m_MaxAreaHit = CP::Transformed(m_DrawArgs.Rects2[1], m_Transform);
    m_DrawArgs.Rect2 = box;
    // The fill includes the minimum area: with that area 20 wide, a track of 160 and a fraction of
    // 0.25, it is 60 wide.
    m_DrawArgs.Rect2.SetWidth(cRect::TopLeft, m_MinAreaWidth + FillFraction(Value(), Min(), Max()) * length);
    cWnd::CalcRects();
    m_LabelRect = Round(CP::InArea(m_LabelRel, area));
    m_LabelHit = Intersect(m_LabelRect, m_Parent->m_ChildClip);
}

void cSlider::CalcTends() {
    CP::StepTends(*this);
    Tend(&m_MaxEndTend, m_MaxEndTarget, m_Theme->m_HotRate);
    cWnd::CalcTends();
}

bool cSlider::IsHot(bool alreadyFound) {
    const cVec2 mouse = *cInput::GetMousePosition();
    const bool hot = !alreadyFound && IsVisible() && IsEnabled() &&
                     (cWidgets::IsCaptured(this) || Inside(m_VisibleBounds, mouse));
    const bool focused = HasFocus(this);
    m_HotTarget = hot || focused ? 1.0f : 0.0f;
    // A key slide uses the pressed growth. A mouse drag counts as hot through the capture and so
    // settles at the hot growth that CalcRects uses for its projection.
    m_GrowTarget = m_KeySliding ? m_Theme->m_GrowPressed
                   : hot || focused ? m_Theme->m_GrowHot
                                    : m_Theme->m_GrowNormal;
    m_MaxEndTarget = (hot && Inside(m_MaxAreaHit, mouse)) || AtOrAboveMax() ? 1.0f : 0.0f;
    CP::HoverTakesFocus(*this, hot, focused);
    return hot;
}

void cSlider::HandleSliding(int code) {
    const bool down = code == Left || code == LeftThumbLeft || code == RightThumbLeft;
    if (m_IntValue) {
        // Integer division can give 0 for a small range, and the lower limit of 1 keeps the key
        // working. With 100 steps, a range of 0 to 255 moves by 2 and a range of 0 to 10 by 1.
        const int step = std::max(1, (*m_IntMax - *m_IntMin) / m_Theme->m_SliderKeyStepsI);
        int v = *m_IntValue + (down ? -step : step);
        if (v < *m_IntMin) v = *m_IntMin;
        if (v > *m_IntMax) v = *m_IntMax;
        *m_IntValue = v;
    } else {
        // The float step is a fixed share of the range, and the result is held within the range
        // afterwards.
        const float step = (*m_FloatMax - *m_FloatMin) / m_Theme->m_SliderKeyStepsF;
        float v = *m_FloatValue + (down ? -step : step);
        if (v < *m_FloatMin) v = *m_FloatMin;
        if (v > *m_FloatMax) v = *m_FloatMax;
        *m_FloatValue = v;
    }
}

bool cSlider::OnButtonDown(int code) {
    if (!IsVisible() || !IsEnabled()) return false;
    // While a slide is running, further presses are swallowed and change nothing.
    if (cWidgets::IsCaptured(this)) return true;
    const cVec2 mouse = *cInput::GetMousePosition();
    // Home and End need the focus, write the range end at once and take no capture.
    if ((code == Home || code == End) && HasFocus(this)) {
        if (m_IntValue) *m_IntValue = code == Home ? *m_IntMin : *m_IntMax;
        else *m_FloatValue = code == Home ? *m_FloatMin : *m_FloatMax;
        return true;
    }
    if (code == CP::LeftButton && Inside(m_VisibleBounds, mouse)) {
        cWidgets::SetCapture();
        if (!m_Parent->IsActive()) m_Parent->Activate();
        SetFocus(this);
        // Remembers the value before the drag changes it, for the comparison at release.
        if (m_IntValue) m_IntAtPress = *m_IntValue;
        else m_FloatAtPress = *m_FloatValue;
        return true;
    }
    // A press on the label, or a right press, only moves the focus and is reported as unhandled.
    if (code == CP::LeftButton && Inside(m_LabelHit, mouse)) SetFocus(this);
    else if (code == CP::RightButton && (Inside(m_VisibleBounds, mouse) || Inside(m_LabelHit, mouse))) SetFocus(this);
    return false;
}

bool cSlider::OnChar(int code, bool isKey) {
    if (!IsVisible() || !IsEnabled()) return false;
    if (cWidgets::IsCaptured(this)) {
        // Repeats of the held key step again; any other key is swallowed until the slide ends.
        if (m_KeySliding && code == m_SlideKey) HandleSliding(code);
        return true;
    }
    if (!isKey || !IsSlideKey(code) || !HasFocus(this)) return false;
    HandleSliding(code);
    cWidgets::SetCapture();
    // Must accompany the capture: without it CalcRects would take the slide for a mouse drag and
    // set the value from the mouse position.
    m_KeySliding = true;
    m_SlideKey = code;
    return true;
}

bool cSlider::OnButtonUp(int code) {
    if (!cWidgets::IsCaptured(this)) return false;
    if (m_KeySliding) {
        // Only the key that began the slide ends it.
        if (code == m_SlideKey) {
            cWidgets::ReleaseCapture();
            m_KeySliding = false;
            m_SlideKey = -1;
        }
        return true;
    }
    if (code != CP::LeftButton) return true;
    cWidgets::ReleaseCapture();
    const int id = cWidgets::GetWidgetID(this);
    if (m_IntValue) {
        // The parent hears of a drag once, at release, and only if the value differs. The old
        // value is passed by address, so it is reset only after the call.
        if (*m_IntValue != m_IntAtPress) m_Parent->MsgProc(id, Msg::SliderIntChanged, &m_IntAtPress, m_IntValue);
        m_IntAtPress = 0;
    } else {
        if (*m_FloatValue != m_FloatAtPress)
            m_Parent->MsgProc(id, Msg::SliderFloatChanged, &m_FloatAtPress, m_FloatValue);
        m_FloatAtPress = 0;
    }
    return true;
}

void cSlider::OnRender() {
    // The tends advance even when the parent's area is empty and nothing is drawn.
    CalcTends();
    if (CP::ParentArea(*this).IsEmpty()) return;
    CalcRects();
    cTheme::DrawArgs& a = m_DrawArgs;
    a.Part = cTheme::Parts::Slider;
    a.ClipRect = m_Parent->m_ChildClip;
    // Formatted after CalcRects, which may just have changed the value, so text and fill agree.
    a.Text2 = ValueText(2);
    a.Rect3 = m_LabelRect;
    a.Pressed = cWidgets::IsCaptured(this);
    a.HotTend = m_HotTend;
    a.ValueTend = m_MaxEndTend;
    a.Transform = m_Transform;
    a.ActivityTend = m_Parent->GetCurActivity();
    a.Alpha = m_Parent->GetCurAlpha();
    a.Enabled = IsEnabled();
    a.EnabledTend = m_EnabledTend;
    a.Visible = IsVisible();
    a.VisibleTend = m_VisibleTend;
    a.Focused = HasFocus(this);
    m_Theme->Draw(a);
}

} // namespace comms
