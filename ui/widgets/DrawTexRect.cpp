/*
 * Shows one cell of a texture as a tinted rectangle. `SetIcon` turns a cell index into a uv
 * window, a fraction of the texture, and `draw` passes that window on with two texture slots and
 * four corner colours. `Init` resets all of these and registers `draw` for EV_DRAW, so the
 * constructors run it before they choose an icon.
 */
#include "ui/widgets/DrawTexRect.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/PackedColors.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/WidgetIcons.h"

#include <algorithm>
#include <cstdio>

namespace {
// Columns and rows of a 32-pixel atlas, measured on first use.
struct AtlasGrid {
    int Columns = 0, Rows = 0;
};
AtlasGrid GridOf(int texture) {
    // Whole cells only: a 256x128 atlas gives 8 columns and 4 rows, and a texture narrower than 32
    // pixels gives 0 columns, which `SetIcon` refuses to divide by.
    return AtlasGrid{IRS->GetTextureWidth(texture) / 32, IRS->GetTextureHeight(texture) / 32};
}
} // namespace

DrawTexRect::DrawTexRect() { Init(); }

DrawTexRect::DrawTexRect(int texture, int index, int columns, int rows) {
    Init();
    Color = 0xFFFFFFFF;
    SetIcon(texture, index, columns, rows);
}

DrawTexRect::DrawTexRect(const char* texture, int index, int columns, int rows) {
    Init();
    Color = 0xFFFFFFFF;
    SetIcon(IRS->GetTextureID(texture, false), index, columns, rows);
}

void DrawTexRect::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_PARENT(BaseWidget);
    REG_MEMBER_EX(_float, uv.x, "uv.x", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.y, "uv.y", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.w, "uv.w", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, uv.h, "uv.h", nullptr, 0xFFFFFFFF);
    static const char* const kNames[4] = {"Textures[0]", "Textures[1]", "Textures[2]", "Textures[3]"};
    for (int i = 0; i < 4; i++) REG_MEMBER_EX(_int, Textures[i], kNames[i], nullptr, 0xFFFFFFFF);
    REG_MEMBER(_int, Shader);
}

void DrawTexRect::reset_class(void* data) {
    // Going through `BaseClass` means `data` must have been made from a `BaseClass` pointer; null
    // stays null through both casts.
    auto* target = static_cast<DrawTexRect*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    target->BaseWidget::Init();
    target->Init();
    target->Color = 0xFFFFFFFF;
}

void DrawTexRect::Init() {
    static const int defaultPicture = IRS->GetTextureID("textures\\default.dds", false);
    (void)defaultPicture;
    uv = {0, 0, 1, 1};
    // -1 marks an empty slot; `draw` does nothing while slot 0 holds it.
    std::fill(Textures, Textures + 4, -1);
    Shader = IRS->GetScreenShader("hud_smooth");
    std::fill(CornerColors, CornerColors + 4, 0xFFFFFFFFu);
    Unused = false;
    Square = false;
    Color = 0xFFFFFFFF;
    AddCallback(EV_DRAW, new wpcallback<DrawTexRect>(this, &DrawTexRect::draw), true);
}

void DrawTexRect::SetIcon(int texture, int index, int columns, int rows) {
    if (texture == 0 || texture == -1) {
        // Both grids are measured on the first call that asks for a built-in atlas and kept from
        // then on; they replace the caller's columns and rows.
        static const AtlasGrid base = GridOf(GetWidgetBaseIcons());
        static const AtlasGrid small = GridOf(GetSmallIcons());
        if (texture == -1 && GetSmallIcons() < 0) {
            Textures[0] = -1;
            return;
        }
        const AtlasGrid& grid = texture == 0 ? base : small;
        columns = grid.Columns;
        rows = grid.Rows;
        texture = texture == 0 ? GetWidgetBaseIcons() : GetSmallIcons();
    }
    Textures[0] = texture;
    // Guards the divisions below. The new texture is already set here, while the uv window keeps
    // its earlier value.
    if (columns <= 0 || rows <= 0) return;
    uv.w = 1.0f / static_cast<float>(columns);
    uv.h = 1.0f / static_cast<float>(rows);
    // Cells count along the rows: index 10 in an 8x4 grid is column 2, row 1, so x = 0.25 and y =
    // 0.25 with w = 0.125 and h = 0.25.
    uv.x = static_cast<float>(index % columns) / static_cast<float>(columns);
    uv.y = static_cast<float>(index / columns) / static_cast<float>(rows);
}

void DrawTexRect::SetIcon2(int texture, int index, int cellWidth, int cellHeight) {
    if (cellWidth <= 0 || cellHeight <= 0) return;
    const int w = IRS->GetTextureWidth(texture), h = IRS->GetTextureHeight(texture);
    if (w <= 0 || h <= 0) return;
    SetIcon(texture, index, w / cellWidth, h / cellHeight);
}

bool DrawTexRect::draw() {
    if (Textures[0] == -1) return false;
    float w = Width, h = Height;
    // Both sides take the longer one, so a 40x20 widget draws 40x40 from the same top left corner,
    // past its own height.
    if (Square) w = h = std::max(Width, Height);
    DrawTexturedRect(ScreenX, ScreenY, w, h, Textures[0], Textures[1], uv.x, uv.y, uv.x + uv.w, uv.y + uv.h,
                     ModDWORD(CornerColors[0], Color), ModDWORD(CornerColors[1], Color),
                     ModDWORD(CornerColors[2], Color), ModDWORD(CornerColors[3], Color), Shader);
    return false;
}
