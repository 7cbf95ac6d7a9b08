/// `SimpleSlider`: a float or integer value with a caption, dragged relatively (arrow style) or
/// along a track, with a number box that takes a typed value.
#pragma once

#include "ui/widgets/BaseWidget.h"

class SimpleSlider : public BaseWidget {
public:
    SimpleSlider() { Init(); }
    /// A slider of the float target between min and max in the colour.
    SimpleSlider(unsigned colour, float* target, float min, float max);
    REFLECTION_NAME(SimpleSlider)
    REFLECTION_STORAGE(SimpleSlider)
    void reset_class(void* data) override;

    void Init();
    /// The visible value of a real one: v x Scale, or Scale / v when inverse.
    float ToVisibleScale(float value);
    /// The real value of a visible one: v / Scale, or Scale / v when inverse.
    float ToRealScale(float value);
    /// In arrow style only: width = caption width + 58; whether it sized.
    bool AutoSize();
    bool draw();
    /// Left press (0) and pointer move (1).
    bool on_mmove(int moving);

    float* FloatTarget;
    int* IntTarget;
    float Value;
    float Min, Max;
    float Scale;
    bool Inverse;
    _str Caption;
    unsigned CaptionColor;
    int CaptionSize;
    bool ArrowStyle;
    int DragX;

private:
    float Shown();
    void Store(float value);
};
