/*
 * Each maker allocates its widget and hands it to one shared placement step, so the rectangle is
 * set before a parent receives it.
 */
#include "ui/interface/InterfaceWidgets.h"

namespace {

void Place(BaseWidget* w, BaseWidget* parent, float x, float y, float width, float height) {
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
    if (parent != nullptr) parent->AddSubWidget(w);
}

} // namespace

FrameWidget* AddFrame(BaseWidget* parent, float x, float y, float w, float h, unsigned colour) {
    auto* frame = new FrameWidget;
    frame->Color = colour;
    Place(frame, parent, x, y, w, h);
    return frame;
}

BaseWidget* AddPlain(BaseWidget* parent, float x, float y, float w, float h) {
    auto* plain = new BaseWidget;
    Place(plain, parent, x, y, w, h);
    return plain;
}

// The list is read afresh on every pass, as `KillCallback` takes an event id and not a position.
void DropCallbacks(BaseWidget* widget) {
    while (widget->Callbacks.NValues > 0) widget->KillCallback(widget->Callbacks[0]->EventID);
}
