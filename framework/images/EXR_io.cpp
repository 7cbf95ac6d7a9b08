#include "framework/images/EXR_io.h"

#include <cstdio>

void EXR_io::SetSize(int width, int height) {
    for (int i = 0; i < ChannelCount; ++i) Channels[i].data.clear();
    ChannelCount = 0;
    Width = width > 0 ? width : 0;
    Height = height > 0 ? height : 0;
}

float* EXR_io::AddChannel(const char* name) {
    if (ChannelCount >= MaxChannels) return nullptr;
    exr_channel& c = Channels[ChannelCount++];
    std::snprintf(c.name, sizeof(c.name), "%s", name != nullptr ? name : "");
    c.data.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0.0f);
    return c.data.data();
}

bool EXR_io::Store(const char*) { return false; }

bool EXR_io::Restore(const char*) {
    SetSize(0, 0);
    return false;
}
