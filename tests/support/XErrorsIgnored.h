/// While one lives, X errors on the display are ignored instead of ending the test: a window
/// listed by a query may be gone by the time it is asked about (a dialog closing, a menu
/// vanishing), and Xlib's default answer to that is to exit.
#pragma once

#include <X11/Xlib.h>

namespace morv_test {

class XErrorsIgnored {
public:
    explicit XErrorsIgnored(Display* display) : m_Display(display), m_Previous(XSetErrorHandler(Ignore)) {}
    ~XErrorsIgnored() {
        // Errors of the requests made meanwhile arrive by now, while the handler still ignores them.
        XSync(m_Display, False);
        XSetErrorHandler(m_Previous);
    }
    XErrorsIgnored(const XErrorsIgnored&) = delete;
    XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }
    Display* m_Display;
    int (*m_Previous)(Display*, XErrorEvent*);
};

} // namespace morv_test
