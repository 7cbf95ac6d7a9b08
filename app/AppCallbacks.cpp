#include "app/AppCallbacks.h"

#include "app/StandIns.h"
#include "framework/core/CoreHooks.h"
#include "framework/core/FrameHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/core/cMath.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/images/cImage.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/ImageHooks.h"
#include "framework/platform/Main.h"
#include "framework/platform/WorkPath.h"
#include "framework/platform/cSettings.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cTimer.h"
#include "framework/render/InitShaders.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cWidget.h"
#include "framework/render/cWidgets.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstring>
#include <vector>

bool IgnoreCrash = false;

namespace comms {

int VertexUVTS::FormatID = -1;
int VertexTS::FormatID = -1;
int VertexPC::FormatID = -1;
int VertexTBN::FormatID = -1;
cImage cMain_OnDropImage;

namespace {

void AddFreeViewer() {
    cFreeViewer::CtorArgs args;
    args.zNear *= 10;
    args.Distance = 1000;
    args.OrthoZoom = 1;
    cFreeViewer* viewer = new cFreeViewer(args);
    cWidgets::AddWidget(viewer, 2);
    viewer->InfiniteFar = true;
    viewer->Update();
    viewer->Home();
    viewer->FovDeg = 50;
    viewer->Update();
    viewer->DollySpeed = 2.4f;
    cRender::SetViewer(viewer);
}

cFormat::Enum FormatOf(int channels) {
    return channels == 4 ? cFormat::Rgba8 : channels == 3 ? cFormat::Rgb8 : cFormat::R8;
}

bool FromTopDownRows(cImage* image, int channels, int width, int height, const unsigned char* rows, int stride) {
    if (width <= 0 || height <= 0 || !image->Create(FormatOf(channels), width, height, 1, 1)) return false;
    const int rowBytes = width * channels;
    for (int r = 0; r < height; ++r) {
        std::memcpy(image->GetPixels(0) + static_cast<size_t>(height - 1 - r) * rowBytes, rows + static_cast<size_t>(r) * stride,
                    rowBytes);
    }
    return true;
}

bool ToTopDownRows(const cImage& image, int* channels, int* width, int* height, std::vector<unsigned char>* rows) {
    cImage copy;
    if (!copy.Copy(image)) return false;
    copy.Uncompress();
    copy.RemoveMipMaps();
    const cFormat::Enum format = copy.GetFormat();
    if (format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8) return false;
    *channels = format == cFormat::Rgba8 ? 4 : format == cFormat::Rgb8 ? 3 : 1;
    *width = copy.GetWidth();
    *height = copy.GetHeight();
    const size_t rowBytes = static_cast<size_t>(*width) * *channels;
    rows->resize(rowBytes * *height);
    for (int r = 0; r < *height; ++r) {
        std::memcpy(rows->data() + r * rowBytes, copy.GetPixels(0) + (*height - 1 - r) * rowBytes, rowBytes);
    }
    return true;
}

void FreeImage(cImage* image) { image->Free(); }

// The settings act every frame from widget layer 4.
class SettingsWidget : public cWidget {
public:
    void OnRender() override { g_Settings->OnRender(); }
    bool OnButtonDown(int key) override { return g_Settings->OnButtonDown(key); }
};

void FreeWidget(int id) { cWidgets::FreeWidget(id, true); }

void CreateSettings() {
    cSettingsHooks::FreeWidget = FreeWidget;
    cSettingsHooks::ReloadShaders = cRender::ReloadShaders;
    cSettingsHooks::PrecompileShaders = cRender::PrecompileShaders;
    cSettings* prototype = new cSettings;
    cClass_RegClass(prototype, "");
    delete prototype;
    g_Settings = new cSettings;
    cMainHooks::FullScreen = &g_Settings->FullScreen;
    cWidgets::AddWidget(new SettingsWidget, 4);
}

} // namespace

void cMain_InstallDesktopImageHooks() {
    cImageHooks::Free = FreeImage;
    cImageHooks::FromTopDownRows = FromTopDownRows;
    cImageHooks::ToTopDownRows = ToTopDownRows;
}

void cMain_OnPreInit() {
    cLog::EnableAutoSaveToFile(true, "Log.txt");
    CreateSettings();
    InitWinCodes();
}

void cMain_RegisterVertexFormats() {
    using T = cVertexType;
    using U = cVertexUsage;
    cVertex::Format uvts, ts, pc, tbn;
    uvts.Add("TexCoord", U::TexCoord, T::Float, 2);
    uvts.Add("Color", U::None, T::UByte, 4);
    uvts.Add("Specular", U::None, T::UByte, 4);
    ts.Add("Pos", U::Position, T::Float, 3);
    ts.Add("TexCoord", U::TexCoord, T::Float, 2);
    ts.Add("Color", U::None, T::UByte, 4);
    ts.Add("Specular", U::None, T::UByte, 4);
    pc.Add("Pos", U::Position, T::Float, 3);
    pc.Add("Color", U::None, T::UByte, 4);
    tbn.Add("Pos", U::Position, T::Float, 3);
    tbn.Add("TexCoord", U::TexCoord, T::Float, 2);
    tbn.Add("N", U::None, T::UByte, 4);
    tbn.Add("T", U::None, T::UByte, 4);
    tbn.Add("B", U::None, T::UByte, 4);
    VertexUVTS::FormatID = cRender::AddVertexFormat(uvts);
    VertexTS::FormatID = cRender::AddVertexFormat(ts);
    VertexPC::FormatID = cRender::AddVertexFormat(pc);
    VertexTBN::FormatID = cRender::AddVertexFormat(tbn);
}

void cMain_OnInit() {
    cTimer::Acquire();
    cMath::Randomize(0xFFFFFFFFu);
    BasicTool::InitAllTools();
    cMain_ResolveWorkPath();
    cIO::RemoveFile("Log.txt");
    AddFreeViewer();
    RegisterInterfaceWidget();
    cMain_RegisterVertexFormats();
    InitMutexSet();
    InitShaders();
}

bool cMain_OnClose() { return onexit() == 0; }

void cMain_OnFree() { SaveSettingsOnExit(); }

void cMain_OnPostFree() {}

void cMain_OnCrash() {
    if (IgnoreCrash) return;
    cLog::Message("Crash occured. Trying to save object...");
    if (cCoreHooks::CrashSave) cCoreHooks::CrashSave();
}

void cMain_OnDrop(const char* path) {
    char name[256];
    if (path == nullptr) {
        std::snprintf(name, sizeof name, "Temp/tmpimage%d.tga", static_cast<int>(cTimer::GetTimeMs()));
        cIO::SaveImage(name, cMain_OnDropImage);
        cMain_OnDropImage.Free();
        path = name;
    }
    Widgets_OnDropFile(path);
}

void cMain_OnDropURL(const char* url) { Interface_OnUrl(url); }

bool cMain_OnSetInitialWindowSize(int* x0, int* y0, int* x1, int* y1) {
    FILE* file = std::fopen(GetSafeUserFolder("window.txt"), "r");
    if (file == nullptr) return false;
    int negate = 0;
    const int read = std::fscanf(file, "%d%d%d%d%d", x0, y0, x1, y1, &negate);
    std::fclose(file);
    if (negate != 0) *y1 = -*y1;
    return read >= 4 && *x0 < *x1 && *y0 < *y1;
}

} // namespace comms
