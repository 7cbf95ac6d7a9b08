// A started recording device over a scratch program folder: the render room's tests see exactly
// which shaders, variables, textures and draws the code asks for.
#pragma once

#include "RenderFixture.h"

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"

#include <string>
#include <vector>

namespace rendertest {

class RecordingTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        comms::cRender::SetInstance(&recorder);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        recorder.ClearCalls();
    }
    void TearDown() override {
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        ScratchFolder::TearDown();
    }
    /// The values last sent to the named variable of the shader; empty when never sent.
    std::vector<double> Sent(int shader, const char* name) const {
        const comms::cRecordingDevice::Constant* c = recorder.FindConstant(shader, name);
        return c != nullptr ? c->Values : std::vector<double>();
    }
    /// The defines a shader id was built with.
    std::string DefinesOf(int shader) const {
        return shader >= 0 && shader < static_cast<int>(recorder.Shaders.size()) ? recorder.Shaders[shader].Defines : "";
    }

    comms::cRecordingDevice recorder;
};

} // namespace rendertest
