// A started front end over a recording device that reads shader files from the scratch folder,
// with a 800 x 600 viewer and empty immediate batches.
#pragma once

#include "framework/render/ImmediateBatches.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/RenderSystemHooks.h"
#include "framework/render/cViewer.h"
#include "tests/framework/render/RenderFixture.h"

#include <memory>

class FacadeFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        device->ReadShaderSources = true;
        viewer = std::make_unique<comms::cViewer>();
        viewer->Viewport = comms::cRect(0, 0, 800, 600);
        comms::cRender::s_Viewer = viewer.get();
        for (auto* b : {&comms::s_RsPoly2D, &comms::s_RsPoly3D}) b->m_Count = 0;
        for (auto* b : {&comms::s_RsLines2D, &comms::s_RsLines3D}) b->m_Count = 0;
        comms::s_RsCustomShader = false;
        RenderSystemHooks::s_Hooks = RenderSystemHooks();
        InitVP = Rct{0, 0, 800, 600};
    }

    void TearDown() override {
        RenderSystemHooks::s_Hooks = RenderSystemHooks();
        RenderFixture::TearDown();
    }

    /// A shader file that every device accepts.
    void WriteShader(const std::string& name) {
        Write("Shaders/" + name + ".glsl",
              "// Vertex shader\nattribute vec3 Pos;\nvoid main() { gl_Position = vec4(Pos, 1.0); }\n"
              "// Fragment shader\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    }

    /// The names asked of the device, in order.
    std::vector<std::string> ShaderRequests() const {
        std::vector<std::string> names;
        for (const auto* c : device->CallsNamed("GetShaderID")) names.push_back(c->Texts[0]);
        return names;
    }

    std::unique_ptr<comms::cViewer> viewer;
};
