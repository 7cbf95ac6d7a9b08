/// The colour picker's geometry and its image history, shared by the builder, its windows and
/// the colour dialog.
#pragma once

#include "ui/interface/PenInterface.h"

class ColorPickStruct;

/// Where the builder places the parts of a picker in a W x H host.
struct PickerLayout {
    /// Wide: the sliders stand in a side column; flat: no swatch, toggle or sliders.
    bool wide = false, flat = false;
    float side = 0, x0 = 0;
    float areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    /// Top of the image row.
    float rowY = 0;
    /// Width of the swatch column.
    int c = 0;
    float swatchX = 0, swatchY = 0;
    float sliderX = 0, sliderY = 0, sliderW = 0;
};
PickerLayout ComputePickerLayout(float W, float H, bool docked);
/// Width of each of the first four type tabs.
int PickerTabWidth(float hostWidth);

/// Fills the history box from `AppOptions::ImgPath` and loads its first readable image into the
/// pick; entries whose file cannot be opened or read are dropped with a log line.
void FillPickHistory(ComboBox* history, ColorPickStruct* pick);

/// Installs the colour dialog's picker, the picker state write-back and the navigation's hold on
/// the main picker's picture.
void InstallColorPickerHooks();
