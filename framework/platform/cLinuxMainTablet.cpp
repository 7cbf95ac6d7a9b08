// Pen tablets as GDK extension devices: the choice of stylus and eraser at start-up, the pen
// state kept by the button and motion handlers, and the pen-left time stamp.
#include "framework/platform/cLinuxMain.h"

#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"

#include <strings.h>


GdkDevice* cLinuxMain_Stylus = nullptr;
GdkDevice* cLinuxMain_Eraser = nullptr;
bool PenPressed = false;
bool EraserUsed = false;
int CurPressure = 0;
float cLinuxMain_EndTabletTimeSec = -1;

namespace {

constexpr int kFullPressure = 650;

bool Contains(const char* text, const char* word) { return strcasestr(text, word) != nullptr; }

const char* SourceName(GdkInputSource source) {
    switch (source) {
    case GDK_SOURCE_MOUSE: return "Mouse";
    case GDK_SOURCE_PEN: return "Pen";
    case GDK_SOURCE_ERASER: return "Eraser";
    case GDK_SOURCE_CURSOR: return "Cursor";
    default: return "";
    }
}

const char* ModeName(GdkInputMode mode) {
    switch (mode) {
    case GDK_MODE_DISABLED: return "Disabled";
    case GDK_MODE_SCREEN: return "Screen";
    case GDK_MODE_WINDOW: return "Window";
    default: return "";
    }
}

// Removes trailing blanks, then pads with blanks up to `column`; a longer text stays whole.
void PadTo(comms::cStr* line, int column) {
    int length = line->Length();
    while (length > 0 && (*line)[length - 1] == ' ') --length;
    line->Copy(line->ToCharPtr(), 0, length);
    if (length < column) line->Append(' ', column - length);
}

} // namespace

bool cLinuxMain_IsStylusName(GdkInputSource source, const char* name) {
    if (source != GDK_SOURCE_PEN) return false;
    if (name == nullptr) return false;
    if (strcasecmp(name, "stylus") == 0) return true;
    if (!Contains(name, "Wacom")) return false;
    for (const char* other : {"Mouse", "pad", "cursor", "eraser", "Pointer", "Finger"}) {
        if (Contains(name, other)) return false;
    }
    return true;
}

bool cLinuxMain_IsEraserName(GdkInputSource source, const char* name) {
    if (source != GDK_SOURCE_PEN && source != GDK_SOURCE_ERASER) return false;
    if (name == nullptr) return false;
    return (source == GDK_SOURCE_ERASER && strcasecmp(name, "eraser") == 0) ||
           (Contains(name, "Wacom") && Contains(name, "eraser"));
}

bool cLinuxMain_IsStylusDevice(const GdkDevice* device) {
    return device != nullptr && cLinuxMain_IsStylusName(device->source, device->name);
}

comms::cStr cLinuxMain_DeviceLine(int number, GdkInputSource source, const char* name, GdkInputMode mode) {
    comms::cStr line;
    line.AppendFormat("%d. %s", number, SourceName(source));
    PadTo(&line, 12);
    line.AppendFormat("\"%s\"", name ? name : "");
    PadTo(&line, 48);
    line.AppendFormat("%s", ModeName(mode));
    PadTo(&line, 58);
    return line;
}

void cLinuxMain_InitTablet() {
    GList* devices = gdk_devices_list();
    if (devices == nullptr) return;
    comms::cStr rule;
    rule.Append('-', 60);
    comms::cLog::Message("%s", rule.ToCharPtr());
    comms::cLog::Message("Enum Input Devices:");
    comms::cLog::Message("%s", rule.ToCharPtr());
    int number = 1;
    for (GList* item = devices; item != nullptr; item = item->next) {
        GdkDevice* device = static_cast<GdkDevice*>(item->data);
        if (device == nullptr) continue;
        comms::cStr line = cLinuxMain_DeviceLine(number, device->source, device->name, device->mode);
        if (cLinuxMain_Stylus == nullptr && cLinuxMain_IsStylusDevice(device)) {
            cLinuxMain_Stylus = device;
            gdk_device_set_mode(device, GDK_MODE_SCREEN);
            line.Append('S', 1);
        }
        if (cLinuxMain_Eraser == nullptr && cLinuxMain_IsEraserName(device->source, device->name)) {
            cLinuxMain_Eraser = device;
            gdk_device_set_mode(device, GDK_MODE_SCREEN);
            line.Append('E', 1);
        }
        comms::cLog::Message("%s", line.ToCharPtr());
        ++number;
    }
    comms::cLog::Message("%s", rule.ToCharPtr());
    if (GtkWidget* area = cLinuxMain_GetDrawingArea()) gtk_widget_set_extension_events(area, GDK_EXTENSION_EVENTS_CURSOR);
}

void cLinuxMain_PenButton(bool fromPen, bool fromEraser, GdkEventType type) {
    const bool wasPressed = PenPressed;
    // The window system reports a quick second tap as an extra double (or triple) press while
    // the tip is still down from the single press before it: the stroke goes on.
    if (fromPen && wasPressed && (type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS)) {
        cLinuxMain_EndTabletClear();
        return;
    }
    PenPressed = fromPen && type == GDK_BUTTON_PRESS;
    EraserUsed = PenPressed && fromEraser;
    if (wasPressed && !PenPressed) {
        cLinuxMain_EndTabletSet();
    } else {
        cLinuxMain_EndTabletClear();
    }
}

int cLinuxMain_PressureOf(double value, double min, double max) {
    const float p = static_cast<float>((value - min) / (max - min));
    // An axis without a range gives no number: no pressure.
    if (!(p >= 0)) return 0;
    if (p > 1) return kFullPressure;
    return static_cast<int>(p * kFullPressure);
}

void cLinuxMain_UpdatePressure(GdkDevice* device, gdouble* axes) {
    double value = 0;
    if (device == nullptr || axes == nullptr || !gdk_device_get_axis(device, axes, GDK_AXIS_PRESSURE, &value)) return;
    double min = 0, max = 1;
    for (int i = 0; i < device->num_axes; ++i) {
        if (device->axes[i].use == GDK_AXIS_PRESSURE) {
            min = device->axes[i].min;
            max = device->axes[i].max;
        }
    }
    CurPressure = cLinuxMain_PressureOf(value, min, max);
}

void cLinuxMain_EndTabletSet() { cLinuxMain_EndTabletTimeSec = comms::cTimer::GetTimeSec(); }
void cLinuxMain_EndTabletClear() { cLinuxMain_EndTabletTimeSec = -1; }

void InitWinTab(int) {}
void RenewWintab(int) {}
void ProcessTablet() {}
