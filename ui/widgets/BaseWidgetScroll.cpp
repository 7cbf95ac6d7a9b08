/*
 * Gives a container a vertical scroller and scrolls by moving the container's children. On
 * drawing, _tmp_AssignScrollParams derives Range and Position from where the children stand; on a
 * value change, _tmp_ChangeScrollParams works the other way and moves the children to fit
 * Position. For named scrollers, StoreScrollerPosition saves both values in Widgets::Scrollers,
 * and AssignScroller reads them back when a scroller of that name is built again.
 */
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/VScroller.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>
#include <string>

ClassArray<ScrollParam> Widgets::Scrollers;

namespace {

// The scroller is itself a child of the container, so it must be left out or it would scroll with
// the content and distort the measured extent.
bool Counted(BaseWidget* child, BaseWidget* scroller) {
    return child != nullptr && child != scroller && child->Visible && !child->NotCounted && !child->Dead;
}

// The least top of the counted children; false when there are none.
bool LeastTop(BaseWidget* container, BaseWidget* scroller, float& top) {
    // With no counted child, top is left unchanged, so callers must test the result first.
    bool any = false;
    for (int i = 0; i < container->SubWidgets.NValues; i++) {
        BaseWidget* c = container->SubWidgets[i];
        if (!Counted(c, scroller)) continue;
        top = any ? std::min(top, c->Y) : c->Y;
        any = true;
    }
    return any;
}

} // namespace

void StoreScrollerPosition(BaseWidget* widget) {
    auto* scroller = dynamic_cast<VScroller*>(widget);
    const char* name = widget->Name.GetText();
    const char* key = std::strstr(name, "#SCROLLER_");
    if (scroller == nullptr || key == nullptr) return;
    // Skipping the prefix gives the name AssignScroller was called with: "#SCROLLER_list" is
    // stored under "list".
    ScrollParam* p = Widgets::GetScroller(key + std::strlen("#SCROLLER_"));
    p->Position = scroller->Position;
    p->Range = scroller->Range;
}

// A miss adds a new record under that name, so reading an unknown name also creates its entry.
ScrollParam* Widgets::GetScroller(const char* name) {
    if (name == nullptr) name = "";
    for (int i = 0; i < Scrollers.NValues; i++) {
        if (std::strcmp(Scrollers[i]->Name.GetText(), name) == 0) return Scrollers[i];
    }
    auto* p = new ScrollParam;
    p->Name.Assign(name);
    Scrollers.Add(p);
    return p;
}

VScroller* BaseWidget::AssignScroller(const char* name) {
    ClipChildren = true;
    auto* s = new VScroller;
    s->Slim = true;
    s->Width = 15;
    s->Y = 1;
    s->Step = 16;
    s->X = Width - 15 - MarginRight - MarginLeft;
    s->Height = Height - MarginTop - MarginBottom - 2;
    if (name != nullptr && name[0] != 0) {
        s->Name.Assign((std::string("#SCROLLER_") + name).c_str());
        const ScrollParam* p = Widgets::GetScroller(name);
        s->Range = p->Range;
        s->Position = p->Position;
        for (int i = 0; i < SubWidgets.NValues; i++) {
            BaseWidget* c = SubWidgets[i];
            if (!Counted(c, s)) continue;
            // Children must be in the container before this runs. With a stored Position of 40, a
            // child at 0 moves to -40, from which the next draw derives 40 again.
            c->Y -= s->Position;
            c->ScreenY -= s->Position;
        }
    }
    AddSubWidget(s);
    // The container outlives its scroller when its children are rebuilt; these callbacks name
    // the scroller, so they go with it instead of writing into its freed memory.
    AddDependentCallback(s, EV_DRAW, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_AssignScrollParams, s), false);
    AddDependentCallback(s, EV_MOUSEWHEEL, new wpcallback<VScroller>(s, &VScroller::on_wheel), false);
    s->AddCallback(EV_VALUE_CHANGED, new wpcallback<BaseWidget>(this, &BaseWidget::_tmp_ChangeScrollParams, s), false);
    s->CallCallbacks(EV_VALUE_CHANGED);
    s->Unclipped = true;
    return s;
}

bool BaseWidget::_tmp_AssignScrollParams(VScroller* s) {
    if (s == nullptr) return false;
    s->X = Width - s->Width - MarginRight;
    float top = 0, bottom = 0;
    bool any = false;
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        if (!Counted(c, s)) continue;
        top = any ? std::min(top, c->Y) : c->Y;
        bottom = any ? std::max(bottom, c->Y + c->Height) : c->Y + c->Height;
        any = true;
    }
    s->PageSize = s->Height;
    if (!any) {
        s->Range = std::max(0.0f, -s->Height + s->MarginTop + s->MarginBottom);
        s->Position = 0;
        return false;
    }
    // Children spanning -40 to 460 in a scroller 300 high, with no margins, give a Range of 200
    // and a Position of 40. Content that fits gives a Range of 0.
    s->Range = std::max(0.0f, (bottom - top) - s->Height + s->MarginTop + s->MarginBottom);
    s->Position = std::max(0.0f, -top);
    return false;
}

bool BaseWidget::_tmp_ChangeScrollParams(VScroller* s) {
    float top = 0;
    if (s == nullptr || !LeastTop(this, s, top)) return false;
    // Brings the least top to exactly -Position: with top at -40 and Position at 100, the children
    // move by -60. Once they match, the move is 0, so repeating the call shifts nothing.
    const float move = -(top + s->Position);
    for (int i = 0; i < SubWidgets.NValues; i++) {
        BaseWidget* c = SubWidgets[i];
        if (!Counted(c, s)) continue;
        c->Y += move;
        c->ScreenY += move;
    }
    return false;
}
