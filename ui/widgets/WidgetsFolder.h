/// `WidgetsFolder`: a collapsible group whose header opens and closes its children and moves
/// the widgets below it.
#pragma once

#include "ui/widgets/TextWidget.h"

class WidgetsFolder : public TextWidget {
public:
    WidgetsFolder() { Init(); }
    REFLECTION_NAME(WidgetsFolder)
    REFLECTION_STORAGE(WidgetsFolder)
    void RegisterMembers() override;
    void reset_class(void* data) override;

    void Init();
    /// Opens or closes the folder; nothing when unchanged.
    void SetState(bool open);
    bool OnClick();
    bool OnDraw();

    /// The widget whose children move; null = the parent widget.
    BaseWidget* ReflowTarget;
    bool Open;
    bool NoReflow;
    int Indent;

private:
    float HeaderHeight();
};
