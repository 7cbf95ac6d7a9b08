// Widgets that draw through the facade need a device: a recording one, whose textures load as
// 256 x 256 images, and where text must have a width, a glyph font of its own.
#pragma once

#include "WidgetTestSupport.h"

#include "framework/core/TextEncodings.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/cRecordingDevice.h"
#include "tests/support/GlyphFontFile.h"
#include "tests/support/TextFiles.h"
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
    // A glyph font in which every character is 10 pixels wide, so that labels have a width.
    void UseTenPixelFont() {
        FreeUniTbl();
        device->LoadedTextureWidth = 128;
        device->LoadedTextureHeight = 64;
        morv_test::WriteTextFile(folder + "/Unicode/Font00.bf", morv_test::GlyphRecords(32, 8, 9, 10));
        InitUniTbl();
        EnableUnicode = 0;
    }
    comms::cRecordingDevice* device = nullptr;
};

} // namespace wtest
