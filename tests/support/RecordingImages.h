/// The render facade on a recording device with the image codecs and the image service, for the
/// tests that draw and load pictures without a GL context: start it in SetUp, stop it in TearDown.
#pragma once

#include "framework/images/cImages.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>

namespace morv_test {

/// Installs the codecs and the image service and starts a new recording device as the facade's
/// back end, returned in `device`; a fatal failure of the calling test when it does not start.
inline void StartRecordingImages(comms::cRecordingDevice*& device) {
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    device = new comms::cRecordingDevice;
    comms::cRender::SetInstance(device);
    ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
}

/// Frees the device and forgets the image service.
inline void StopRecordingImages() {
    comms::cRender::Free(true);
    comms::cRender::s_Images = nullptr;
}

} // namespace morv_test
