// Widgets that draw through the facade need a device: a recording one, whose textures load as
// 256 x 256 images.
#pragma once

#include "WidgetTestSupport.h"

#include "framework/render/cRecordingDevice.h"
#include "ui/widgets/TextManager.h"

namespace wtest {

class DeviceTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        TextManager::Init();
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        device->ClearCalls();
    }
    void TearDown() override {
        WidgetTest::TearDown();
        comms::cRender::Free(true);
    }
    comms::cRecordingDevice* device = nullptr;
};

} // namespace wtest
