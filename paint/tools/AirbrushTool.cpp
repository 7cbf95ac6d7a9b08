/*
 * Sets up the airbrush as an additive, movement-only variant of the standard pen.
 */
#include "paint/tools/AirbrushTool.h"

AirbrushTool m_Airbrush;

AirbrushTool::AirbrushTool() {
    UseAdditive = true;
    OnlyWhenMoved = true;
}

IconInfo AirbrushTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 11;
    return icon;
}
