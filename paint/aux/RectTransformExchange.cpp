// The rectangle transform tool's image exchange: the three-layer PSD file of the source
// rectangle (written, read, edited in the external editor through a `TransformConnector`) and
// the image on the system clipboard as a new captured image.
#include "paint/aux/RectTransformTool.h"

#include "framework/images/cImage.h"
#include "framework/images/psd_io.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/CursorPos.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/EnsureUD.h"
#include "ui/interface/PenInterface.h"

#include <algorithm>
#include <climits>
#include <cstring>

char psdtemp[512] = "UserData\\";

namespace {

const char* const kExchangeFile = "Temp/rect.psd";

Rct ScaledSource() {
    const float S = RectTransformTool::PBUFF.Scale;
    const Rct& r = RectTransformTool::BasicRect;
    return Rct{r.x * S, r.y * S, r.width * S, r.height * S};
}

// The on-screen size of a newly placed image: at most 512 pixels on its longer side.
void FitOnScreen(int& w, int& h) {
    const int m = std::max(w, h);
    if (m > 512) {
        w = w * 512 / m;
        h = h * 512 / m;
    }
}

void PlaceAround(int cx, int cy, int w, int h) {
    using T = RectTransformTool;
    FitOnScreen(w, h);
    const float hw = float(w / 2), hh = float(h / 2), x = float(cx), y = float(cy);
    T::Current[0] = Vector2D{x - hw, y - hh};
    T::Current[1] = Vector2D{x + hw, y - hh};
    T::Current[2] = Vector2D{x + hw, y + hh};
    T::Current[3] = Vector2D{x - hw, y + hh};
}

void SetOutlineToRect(float x, float y, float w, float h) {
    using T = RectTransformTool;
    T::SrcCurve.Clear();
    const float xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y + h, y + h, y};
    for (int i = 0; i < 5; ++i) {
        OneSelPoint p;
        p.x = xs[i];
        p.y = ys[i];
        T::SrcCurve.Add(p);
    }
}

// True when the file holds a complete PSD document: a missing, cut or damaged file (an editor
// still writing it, say) is refused with its name, and the held image stays as it is.
bool ReadableDocument(const char* path) {
    psd_io doc;
    doc.Read(path);
    if (doc.Width > 0 && doc.Height > 0) return true;
    comms::cLog::Warning("Can't read the image \"%s\": it is missing or not a complete PSD file; the held image stays",
                         path);
    return false;
}

// The dialogs open in `psdtemp` but never change it.
bool AskForPsd(BasicFileDialog& dialog, char (&chosen)[512]) {
    dialog.AddFilter("psd - files", "*.psd");
    dialog.SetDefaultExtension("psd");
    EnsureUD(psdtemp, sizeof psdtemp);
    std::memcpy(chosen, psdtemp, sizeof psdtemp);
    return PenInterface::instance()->ShowFileDialog(dialog, chosen, true);
}

} // namespace

bool RectTransformTool::ToPSD(const char* path) { return PBUFF.SaveToPSD(path, ScaledSource()); }

void RectTransformTool::FromPSD(const char* path) {
    if (path == nullptr || !ReadableDocument(path)) return;
    const Rct R = ScaledSource();
    const Rct got = PBUFF.ReadFromPSD(path, R);
    const float x = got.x, y = got.y, W = got.width, H = got.height;
    const bool collapsed = Current[0].x == Current[2].x && Current[0].y == Current[2].y;
    if (W == R.width && H == R.height && !collapsed) {
        CreateTexPreview();
        GeneralPen::SelectionMode = 0;
        return;
    }
    BasicRect = Rct{x, y, W, H};
    PBUFF.Scale = 1;
    int cx = int(x), cy = int(y);
    if (x == 0 && y == 0) {
        const Rct vp = IRS->GetViewPort();
        cx = int(vp.width / 2);
        cy = int(vp.height / 2);
    }
    PlaceAround(cx, cy, int(W), int(H));
    SetOutlineToRect(x, y, W, H);
    Pivot = Vector2D{float(cx), float(cy)};
    CreateTexPreview();
    GeneralPen::SelectionMode = 0;
}

void RectTransformTool::ToPSD() {
    SaveFileDialog dialog;
    char chosen[512];
    if (AskForPsd(dialog, chosen)) ToPSD(chosen);
}

void RectTransformTool::FromPSD() {
    OpenFileDialog dialog;
    char chosen[512];
    if (AskForPsd(dialog, chosen)) FromPSD(chosen);
}

void RectTransformTool::EditPSD() {
    auto* connector = new TransformConnector;
    const std::string path = GetSafeFolder(kExchangeFile);
    if (!ToPSD(path.c_str())) {
        // Nothing to edit: the failed write has been reported.
        delete connector;
        return;
    }
    BaseConnector::AddConnector(kConnectorID, connector, path.c_str());
}

void TransformConnector::OnChange() { m_RectTransformTool.FromPSD(FilePath.GetText() != nullptr ? FilePath.GetText() : ""); }

void RectTransformTool::GetFromClipboard() {
    // The held image is only given up for an image that can be taken.
    comms::cImage image;
    if (!comms::cIO::CopyFromClipboard(&image) || !image.ToFormat(comms::cFormat::Rgba8)) return;
    const int W = image.GetWidth(), H = image.GetHeight();
    auto* words = reinterpret_cast<unsigned*>(image.GetPixels());
    if (W <= 0 || H <= 0 || words == nullptr || size_t(W) * size_t(H) > size_t(INT_MAX) / 4) return;
    BaseConnector::RemoveConnector(kConnectorID);
    SrcCurve.Clear();
    PBUFF.Clear();
    PBUFF.UVMode = false;
    PBUFF.CurPlane = 0;
    ARGB2RGBA(words, W * H);
    for (int j = 0; j < H; ++j) {
        const unsigned* row = words + size_t(H - 1 - j) * size_t(W);
        for (int i = 0; i < W; ++i) {
            PixCell* p = PBUFF.GetPix0(unsigned(i), unsigned(j));
            if (p == nullptr) continue;
            const unsigned c = row[i];
            p->Color[0] = float(c & 0xFFu);
            p->Color[1] = float((c >> 8) & 0xFFu);
            p->Color[2] = float((c >> 16) & 0xFFu);
            p->Specular = 255;
            p->Opacity = 1;
            p->Depth = 0;
        }
    }
    BasicRect = Rct{0, 0, float(W), float(H)};
    SetOutlineToRect(0, 0, float(W), float(H));
    POINT whole{0, 0};
    GetCursorPos2(&whole);
    const comms::cVec2 w = CursorToWindow(comms::cVec2(float(whole.x), float(whole.y)));
    const int cx = int(w.x), cy = int(w.y);
    PBUFF.Scale = 1;
    PlaceAround(cx, cy, W, H);
    Pivot = Vector2D{float(cx), float(cy)};
    CreateTexPreview();
    GeneralPen::SelectionMode = 0;
}
