/*
 * Draws a status line along the bottom edge and the name of an axis-aligned view in the dock. One
 * text buffer serves the frame rate, the face and tool line and the point position in turn, so
 * each text must be drawn before the next is written. The view name comes last: the viewer's
 * forward vector goes through `ViewNameId`, and the returned id selects the translated name.
 */
#include "ui/tools/ShowStats.h"

#include "framework/platform/cTimer.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstring>

namespace {

// A text id with the unit direction the viewer looks along. `ShowStats` indexes its six names in
// the order of this table, so the two must change together.
struct ViewAxis {
    const char* Id;
    float x, y, z;
};

constexpr ViewAxis Views[] = {{"VIEW_TOP", 0, -1, 0},  {"VIEW_BOTTOM", 0, 1, 0}, {"VIEW_BACK", 0, 0, 1},
                              {"VIEW_FRONT", 0, 0, -1}, {"VIEW_RIGHT", 1, 0, 0},  {"VIEW_LEFT", -1, 0, 0}};

} // namespace

const char* ViewNameId(float dx, float dy, float dz) {
    const char* best = nullptr;
    // For a unit direction this admits views within about 23 degrees of an axis, so two axes can
    // never both pass. The direction (0, -0.95, 0.31) scores 0.95 for `VIEW_TOP`.
    float bestDot = 0.92f;
    for (const ViewAxis& axis : Views) {
        const float dot = axis.x * dx + axis.y * dy + axis.z * dz;
        if (dot > bestDot) {
            bestDot = dot;
            best = axis.Id;
        }
    }
    return best;
}

void ShowStats() {
    if (HideInterface) return;
    if (FrameStepHooks::CreateEmptyDockHeader) FrameStepHooks::CreateEmptyDockHeader();
    const WidgetPaint::Rect view = WidgetPaint::GetViewPort();
    const float w = view.width, h = view.height;
    const unsigned font = WidgetOptionsHooks::FontColor;

    char text[1024];
    std::snprintf(text, sizeof(text), "fps:%d; ", int(comms::cTimer::GetFramesPerSecond()));
    const float left = Widgets::MoveLimitations.x;
    WidgetPaint::FillRect(WidgetPaint::Rect{left, h - 16, 60, 16}, WidgetOptionsHooks::InterfaceColor);
    WidgetPaint::DrawText(left + 10, h - 16, font, text);

    // Without this reset the frame rate text would reach the tool's `CollectInfo` whenever no face
    // is picked.
    text[0] = 0;
    int face = -1, parent = 0;
    if (FrameStepHooks::PickedFace && FrameStepHooks::PickedFace(face, parent)) {
        if (parent != 0)
            std::snprintf(text, sizeof(text), " Face: %d/%d", parent, face);
        else
            std::snprintf(text, sizeof(text), " Face: %d", face);
    }
    BasicTool::ActiveTool()->CollectInfo(text);
    // Tools mark parts of their line with colour tags ("{CY}...{C}"): the markup drawing reads
    // them, on one line however long.
    float unbounded = 100000;
    WidgetPaint::DrawMultilineText(70, h - 16, text, 12, font, unbounded, true);

    if (FrameStepHooks::PointPositionText && FrameStepHooks::PointPositionText(text, int(sizeof(text))))
        WidgetPaint::DrawText(w - WidgetPaint::TextWidth(text) - 10, h - 16, font, text);

    static const char* names[6] = {};
    // The names are fetched once and the pointers kept, so the strings behind them must stay
    // valid.
    if (names[0] == nullptr)
        for (int i = 0; i < 6; i++) names[i] = TextManager::GetText(Views[i].Id);
    const comms::cViewer* viewer = comms::cRender::s_Viewer;
    BaseWidget* dock = WidgetInterfaceHooks::EmptyDock ? WidgetInterfaceHooks::EmptyDock() : nullptr;
    // Only the view name depends on the viewer and the dock; the status line is already drawn.
    if (viewer == nullptr || dock == nullptr) return;
    const char* id = ViewNameId(viewer->Forward.x, viewer->Forward.y, viewer->Forward.z);
    if (id == nullptr) return;
    for (int i = 0; i < 6; i++) {
        if (std::strcmp(Views[i].Id, id) != 0) continue;
        WidgetPaint::DrawText(dock->X + dock->Width - WidgetPaint::TextWidth(names[i]) - 4, dock->Y + 20, font,
                              names[i]);
    }
}
