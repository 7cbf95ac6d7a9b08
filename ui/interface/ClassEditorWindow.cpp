// A docked window around the property editor of a reflected object, rebuilt when resized.
#include "ui/interface/InterfaceWidgets.h"

#include "ui/widgets/MemberPanel.h"

// The holder frame is filled by OnClassResize, run once by hand here and again on every resize, so
// the first build and later rebuilds share one path. The callback keeps object and holder as plain
// integers, so the object must live as long as the window can be resized.
BaseWidget* PenInterface::CreateClassEditorWindow(BaseClass* object, const char* name, const char* caption, Rct rect,
                                                  bool resizable, int minWidth, int maxWidth, int minHeight,
                                                  int maxHeight, bool relativeToRoot, bool collapsible, int topSpace,
                                                  int bottomSpace) {
    BaseWidget* window = CreatePopUpWindow(name, caption, rect, resizable, minWidth, maxWidth, minHeight, maxHeight,
                                           relativeToRoot, collapsible, true);
    if (Root != nullptr) Root->SetPositions();
    // Read after Root has laid out its children, so a docked window takes its current screen place
    // as its floating place.
    if (!window->Floating) {
        window->FloatX = window->ScreenX;
        window->FloatY = window->ScreenY;
    }
    FrameWidget* holder = AddFrame(window, 0, 0, 0, 0, 0);
    // Earlier resize handlers are dropped, leaving the rebuild as the one that runs.
    window->KillCallback(EV_RESIZED);
    window->AddCallback(EV_RESIZED,
                        UiCall(&PenInterface::OnClassResize, reinterpret_cast<long long>(object),
                               reinterpret_cast<long long>(holder), topSpace, bottomSpace),
                        false);
    // OnClassResize finds its window through CurrentWidget, which an event would have set; the
    // direct call has to push it.
    window->PushCurrentWidget();
    OnClassResize(reinterpret_cast<long long>(object), reinterpret_cast<long long>(holder), topSpace, bottomSpace);
    BaseWidget::PopCurrentWidget();
    window->SetPositions();
    return window;
}

bool PenInterface::OnClassResize(long long object, long long holder, long long topSpace, long long bottomSpace) {
    BaseWidget* window = BaseWidget::CurrentWidget;
    auto* h = reinterpret_cast<BaseWidget*>(holder);
    auto* o = reinterpret_cast<BaseClass*>(object);
    if (window == nullptr || h == nullptr || h->GetParentWidget() != window) return false;
    // The old controls go first, otherwise each resize would stack another set on top of them.
    h->DestroySubWidgets();
    h->X = h->Y = 0;
    h->Width = window->Width;
    const float top = static_cast<float>(topSpace), bottom = static_cast<float>(bottomSpace);
    if (o != nullptr) {
        WidgetPaint::Rect area{0, top, window->Width - 16, static_cast<float>(HdrHeight) - 2 - top - bottom};
        CreateControlWithBaseClass(h, area, nullptr, nullptr, o, o, nullptr);
        h->AssignScroller(o->GetClassName());
    }
    // The holder fills what the two spaces leave: a window 400 high with spaces of 20 and 30 gives
    // 348.
    h->Height = window->Height - 2 - top - bottom;
    window->SetPositions();
    return false;
}
