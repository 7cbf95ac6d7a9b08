/// `TextWidget`: a label, optionally a check box, a radio button or a label with an icon; the
/// leaf from which menu lines, buttons and captions are made.
#pragma once

#include "ui/widgets/BaseWidget.h"

class TextWidget : public BaseWidget {
public:
    TextWidget() { Init(); }
    REFLECTION_NAME(TextWidget)
    REFLECTION_STORAGE(TextWidget)
    /// "Text" then "Align" after the members of "BaseWidget".
    void RegisterMembers() override;
    void reset_class(void* data) override;

    /// Presets the fields and registers drawing and the two click handlers.
    void Init();
    void AssignIcon(int texture, int width, int height);
    /// One text line's height, or the icon's when taller.
    float GetRealHeight();
    /// The text's width plus room for a check box and an icon.
    float GetRealWidth();

    bool draw();
    bool pre_click();
    bool click();

    _str Text;
    float TextBoxHeight;
    int Align;
    int VAlign;
    int TextSize;
    int WrapWidth;
    int RightMargin, LeftMargin;
    int RadioGroup;
    unsigned TextColor;
    unsigned ShadowColor;
    bool Pressed;
    bool KeepTextColor, TextColorSet;
    bool* CheckTarget;
    int* RadioTarget;
    int RadioValue;
    int IconWidth, IconHeight;
    int IconTexture;

    /// Text widgets of this class live in 400-byte blocks of `TextWidget_Pool`; larger subclasses
    /// on the heap. `PoolSize` tells `operator delete` where a widget came from.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new(std::size_t, void* block) noexcept { return block; }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }

protected:
    /// A block of `pool` for an object of `size` bytes, or heap memory when it does not fit;
    /// `s_PoolBlock` remembers the last pool block handed out.
    static void* PoolNew(std_OnePoolType& pool, std::size_t size);
    /// The pool's block size when this object sits in the block handed out last, else 0.
    int PoolSizeOf(const std_OnePoolType& pool) const { return this == s_PoolBlock ? pool.GetQuantSize() : 0; }
    static inline const void* s_PoolBlock = nullptr;
};
