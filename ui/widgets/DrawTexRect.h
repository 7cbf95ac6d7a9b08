/// `DrawTexRect`: a textured rectangle, usually one cell of an icon atlas.
#pragma once

#include "ui/widgets/BaseWidget.h"

class DrawTexRect : public BaseWidget {
public:
    DrawTexRect();
    /// Shows cell `index` of the texture cut into columns x rows.
    DrawTexRect(int texture, int index, int columns, int rows);
    /// The same with the texture loaded by file name.
    DrawTexRect(const char* texture, int index, int columns, int rows);
    REFLECTION_NAME(DrawTexRect)
    REFLECTION_STORAGE(DrawTexRect)
    void RegisterMembers() override;
    void reset_class(void* data) override;

    void Init();
    /// Texture 0 stands for the base icons atlas, -1 for the small icons atlas (32-pixel cells).
    void SetIcon(int texture, int index, int columns, int rows);
    /// The grid given by cell size; nothing for a texture without size.
    void SetIcon2(int texture, int index, int cellWidth, int cellHeight);
    bool draw();

    struct UvRect {
        float x, y, w, h;
    } uv;
    int Textures[4];
    int Shader;
    unsigned CornerColors[4];
    bool Unused;
    bool Square;
};
