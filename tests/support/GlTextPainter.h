/// An off-screen OpenGL context with the GL device, a viewer and the widget painter's viewport
/// covering it, texts drawn with the glyph fonts found in `dataFolder` (the fonts made at build
/// time). Tests that read drawn text back hold one; check `Valid()` and skip without GL.
#pragma once

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/cRender.h"
#include "framework/render/cRenderGL.h"
#include "framework/render/cViewer.h"
#include "tests/support/GlTestContext.h"
#include "ui/widgets/WidgetPaint.h"

#include <memory>
#include <string>

namespace morv_test {

class GlTextPainter {
public:
    GlTextPainter(int width, int height, const char* dataFolder) : Context(width, height) {
        if (!Context.IsValid()) return;
        // Glyph pages an earlier test loaded belong to its device.
        FreeUniTbl();
        comms::cIO::SetDefaultSourceFolder(dataFolder);
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cRender::SetInstance(new comms::cRenderGL);
        m_Device = comms::cRender::Init(nullptr, 0);
        m_Viewer.Viewport = comms::cRect(0, 0, float(width), float(height));
        m_Viewer.Update();
        comms::cRender::SetViewer(&m_Viewer);
        WidgetPaint::InitVP = {0, 0, float(width), float(height)};
    }
    ~GlTextPainter() {
        if (!Context.IsValid()) return;
        FreeUniTbl();
        comms::cRender::s_Viewer = nullptr;
        if (comms::cRender::GetInstance()) comms::cRender::Free(true);
        WidgetPaint::InitVP = {0, 0, 1000, 800};
    }
    /// Whether the context and the device came up.
    bool Valid() const { return Context.IsValid() && m_Device; }
    std::string Error() const { return Context.IsValid() ? "the GL device did not start" : Context.Error(); }

    GlTestContext Context;

private:
    bool m_Device = false;
    comms::cViewer m_Viewer;
};

} // namespace morv_test
