/// `comms::cFilePn`, the picker of a file path its caller owns: a read-only edit that shows the
/// path with the caption and a small "..." button that opens the platform's file dialog of the
/// picker's kind; an accepted choice replaces the path and is reported to the parent.
#pragma once

#include "framework/core/cStr.h"
#include "framework/widgets/cWnd.h"

namespace comms {

class cFilePn : public cWnd {
public:
    /// The kinds of file and the dialog each opens.
    enum FileKind { Image = 0, Model, Anim, Camera, Bsp, Sound, Xml };

    /// `value` must not be null and must outlive the picker. The creator sets `m_FileKind` and
    /// adds the picker with `AddChild`.
    cFilePn(cWnd* parent, cStr* value, const char* label, bool visible, bool enabled);

    void OnRender() override { CalcRects(); }
    int GetType() const override { return 16; }
    /// The browse button's press (message 0) opens the dialog; nothing else is passed on.
    void MsgProc(int widgetId, int msg, const void* a, const void* b) override;
    cRect GetRelBounds() override { return m_RelBounds; }
    void CalcRects() override;
    void CalcRelBounds() override;

    cStr* m_Value = nullptr;
    int m_FileKind = Image;
    cRect m_RelBounds = cRect::Empty;

private:
    void Browse();
};

} // namespace comms
