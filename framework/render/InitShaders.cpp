/// `InitShaders`: the start-up shader list. Vertex format ids rely on the registration order of
/// the built-in formats and then the application's own (12 VertexUVTS, 13 VertexTS, 14 VertexPC).
#include "framework/render/InitShaders.h"

#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"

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

} // namespace

void InitShaders() {
    for (const Request& r : kRequests) IRS->GetShaderID(r.Name, r.Format, r.Defines);
    comms::cIO::RemoveFile("UnknownShaders.txt");
    LoggingStarted = true;
}
