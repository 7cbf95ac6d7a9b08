/// `comms::cFpsDisplay`, the framework widget that shows the frames per second; the settings
/// put one in widget layer 4 while "ShowFps" is set.
#pragma once

#include "framework/render/cWidget.h"

namespace comms {

// Holds its place in the layer; the toolkit's labels will draw the counter.
class cFpsDisplay : public cWidget {
public:
    cFpsDisplay(int, float, float) {}
};

} // namespace comms
