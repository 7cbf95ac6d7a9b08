/// `InitShaders`: the start-up shader list, built after the first frames. Vertex format ids rely on the registration order of
/// the built-in formats and then the application's own (12 VertexUVTS, 13 VertexTS, 14 VertexPC).
#include "framework/render/InitShaders.h"

#include "framework/core/cStr.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"

#include <cstring>

namespace {

struct Request {
    const char* Name;
    int Format;
    const char* Defines;
};

constexpr const char* kScreen = "#define SCREEN_SPACE";
constexpr const char* kWorld = "#define WORLD_SPACE";

const Request kRequests[] = {
    {"hud2t", 2, kScreen},
    {"hud_smooth", 2, kScreen},
    {"hud", 2, kScreen},
    {"LinesPointsUI", 0, nullptr},
    {"Colored", 0, nullptr},
    {"RenderSystem", 2, kScreen},
    {"RenderSystem", 2, kWorld},
    {"text2", 2, kScreen},
    {"obj_sel", 5, "#define VIEW_ALL"},
    {"obj_sel", 5, "#define VIEW_ALL\n#define VERT_NORMAL"},
    {"obj_sel", 5, "#define VIEW_ENV"},
    {"obj_sel", 5, "#define VIEW_ENV\n#define VERT_NORMAL"},
    {"obj_sel", 5, "#define VIEW_COLOR"},
    {"obj_sel", 5, "#define VIEW_RELIEF"},
    {"obj_sel", 5, "#define VIEW_RELIEF\n#define VERT_NORMAL"},
    {"obj_sel", 5, "#define VIEW_SPECULAR"},
    {"obj_sel", 5, "#define VIEW_SPECULAR\n#define VERT_NORMAL"},
    {"obj_render_color", 12, nullptr},
    {"obj_render_normals", 12, nullptr},
    {"obj_render_mrt", 12, nullptr},
    {"tex_preview", 2, kScreen},
    {"tex_preview_nrm", 2, kScreen},
    {"tex_preview_alpha", 2, kScreen},
    {"tex_preview_all", 2, kScreen},
    {"obj_preview_pen2", 2, kWorld},
    {"inrect", 2, kScreen},
    {"obj_preview_pen2", 2, kScreen},
    {"preview_rect", 2, kScreen},
    {"draw_pic_over_curve", 2, kScreen},
    {"draw_pic_over_curve", 2, kWorld},
    {"preview_fill", 2, kScreen},
    {"uv", 13, kWorld},
    {"wires", 0, kWorld},
    {"wires", 14, kWorld},
    {"sphere", 5, nullptr},
    {"obj_preview_pen", 2, kScreen},
    {"mcubes", 3, nullptr},
    {"sphere", 5, nullptr},
    {"mpreview", 5, nullptr},
    {"Font", 1, nullptr},
    {"mcubes_rt", 3, nullptr},
    {"mcubes_nrm", 2, kScreen},
};
static_assert(sizeof(kRequests) / sizeof(kRequests[0]) == 42, "the start-up list holds 42 requests");

constexpr int kCount = static_cast<int>(sizeof(kRequests) / sizeof(kRequests[0]));
// The next entry to build; the whole list counts as built until `InitShaders` queues it.
int s_Next = kCount;

void BuildAfterFrame() {
    if (!BuildNextStartUpShader() || s_Next >= kCount) comms::cRender::s_AfterFrame = nullptr;
}

} // namespace

void InitShaders() {
    comms::cIO::RemoveFile("UnknownShaders.txt");
    LoggingStarted = true;
    s_Next = 0;
    comms::cRender::s_AfterFrame = BuildAfterFrame;
}

bool BuildNextStartUpShader() {
    if (s_Next >= kCount) return false;
    const Request& r = kRequests[s_Next++];
    IRS->GetShaderID(r.Name, r.Format, r.Defines);
    return true;
}

bool IsStartUpShader(const char* name, int vertexFormat, const char* defines) {
    if (name == nullptr) return false;
    for (const char* variant : {"Low/", "VeryLow/"}) {
        const size_t n = std::strlen(variant);
        if (std::strncmp(name, variant, n) == 0) {
            name += n;
            break;
        }
    }
    const comms::cStr d = comms::cRender::NormaliseDefines(defines);
    for (const Request& r : kRequests) {
        // Matched as the device matches its shaders: the name in any case, the defines exactly
        // but for their final newline, which the device adds to every request.
        if (r.Format == vertexFormat && comms::cStr::CompareNoCase(r.Name, name) == 0 &&
            comms::cStr::Compare(comms::cRender::NormaliseDefines(r.Defines).ToCharPtr(), d.ToCharPtr()) == 0) {
            return true;
        }
    }
    return false;
}
