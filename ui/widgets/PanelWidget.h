/// `PanelWidget`: a plain rectangle with four corner colours.
#pragma once

#include "ui/widgets/BaseWidget.h"

class PanelWidget : public BaseWidget {
public:
    PanelWidget() { Init(); }
    REFLECTION_NAME(PanelWidget)
    REFLECTION_STORAGE(PanelWidget)
    void reset_class(void* data) override;

    void Init();
    bool draw();

    /// 0: the rectangle is drawn and flushed alone; otherwise it joins the current batch.
    int Batched;
    unsigned CornerColors[4];
};
