/// `comms::cWidget`, the interface of everything that takes mouse, keyboard and render callbacks
/// in the framework widget layers (`comms::cWidgets`): the free viewer, the gizmos, framework
/// windows and the bridges into the application's widgets. A true result handles the event.
#pragma once

namespace comms {

class cStr;
class cTheme;

class cWidget {
public:
    virtual ~cWidget() {}
    /// A key or mouse button (a key code) went down or up.
    virtual bool OnButtonDown(int code);
    virtual bool OnButtonUp(int code);
    /// Default: whether this widget holds the capture.
    virtual bool OnMouseMove();
    /// Default: whether this widget holds the capture.
    virtual bool OnChar(int ch, bool isCode);
    virtual void OnRender() {}
    /// True makes the manager delete the widget at the start of the next input pass.
    virtual bool IsDead() { return false; }
    /// Whether the pointer is over the widget; `covered` when a higher widget already claimed it.
    virtual bool IsHot(bool covered);
    /// Writes the cursor shape (a cursor code of the input layer) and returns true to set it.
    virtual bool OnSetCursor(int* shape);
    /// Writes a tool-tip text and the theme that draws it and returns true to offer one.
    virtual bool OnSetToolTip(cStr* text, const cTheme** theme);
    virtual void OnBringToFront() {}
};

} // namespace comms
