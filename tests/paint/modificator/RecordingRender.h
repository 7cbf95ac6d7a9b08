/// A recording render device for the scope of a test: a smoothing step's plane fit runs a texel
/// pass, which resets the drawing state.
#pragma once

#include "framework/images/cImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

struct RecordingRender {
    RecordingRender() {
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        comms::cRender::Init(nullptr, 0);
    }
    ~RecordingRender() {
        comms::cRender::Free(true);
        comms::cRender::s_Images = nullptr;
    }
    RecordingRender(const RecordingRender&) = delete;
    RecordingRender& operator=(const RecordingRender&) = delete;
};
