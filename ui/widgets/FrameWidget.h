/// `FrameWidget`: a `TextWidget` drawn over a skinned frame; the application's button.
#pragma once

#include "ui/widgets/TextWidget.h"

class FrameWidget : public TextWidget {
public:
    FrameWidget() { Init(); }
    REFLECTION_NAME(FrameWidget)
    REFLECTION_STORAGE(FrameWidget)
    /// "FrameTexture" and the skin rectangle after the members of "BaseWidget".
    void RegisterMembers() override;
    void reset_class(void* data) override;

    /// Presets the fields; the frame draws first, the text over it.
    void Init();
    bool draw();
    /// Handles right presses of a frame whose colour has bit 0 set and that has a skin.
    bool c_skip_rclick();

    int FrameTexture;
    bool NoFrameTexture;
    bool Selected;
    struct UvRect {
        float x, y, w, h;
    } uv;
    int FrameStyle;
    float FrameScaleX, FrameScaleY;
    unsigned HoverColor;

    /// Frame widgets live in 440-byte blocks of `FrameWidget_Pool` when they fit.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t, void* block) noexcept { return block; }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
};
