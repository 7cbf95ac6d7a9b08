/// `VScroller`: a vertical scroll bar; `BaseWidget::AssignScroller` attaches one to a container
/// and keeps the container's children at the scrolled place.
#pragma once

#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"

class VScroller : public BaseWidget {
public:
    VScroller() { Init(); }
    REFLECTION_NAME(VScroller)
    REFLECTION_STORAGE(VScroller)
    void reset_class(void* data) override;

    void Init();
    /// The up arrow, thumb and down arrow in window pixels (a slim bar has empty arrows).
    void GetRects(WidgetPaint::Rect& up, WidgetPaint::Rect& thumb, WidgetPaint::Rect& down);

    bool draw();
    bool on_lmb();
    bool on_mover();
    bool on_mmove();
    /// One wheel notch of +120 scrolls up by one `Step`.
    bool on_wheel();

    float Position;
    float Range;
    float PageSize;
    float Step;
    /// 0 none, 1 the up arrow, 2 the thumb, 3 the down arrow.
    int PressedPart;
    bool Slim;
    int LastRepeat;
    int LastMouseY;

private:
    void Clamp();
};

/// Keeps the position and range of a dying scroller named "#SCROLLER_" + name under that name,
/// so that a rebuilt panel returns to the same place; nothing for other widgets.
void StoreScrollerPosition(BaseWidget* widget);
