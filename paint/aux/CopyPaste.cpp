// The copy and paste tool: its members and panel, its keys, the copy and the paste around the
// clip's capture and application, clip files and the clipboard's pictures.
#include "paint/aux/CopyPaste.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/images/cImage.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/aux/LayerConnectors.h"
#include "paint/aux/RectTransformTool.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/SurfaceUndo.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>

using SM = SurfaceModificator;

CopyPaste m_CopyPaste;

namespace {

constexpr unsigned kAlways = 0xFFFFFFFFu;

struct Command {
    const char* Message;
    const char* Hint;
};
// Indexed by command number, so the order must match the cases in `PerformCommand`.
constexpr Command kCommands[4] = {{"EDIT_CURR_LAYER", "EDIT_CURR_LAYER_HINT"},
                                  {"EDIT_ALL_LAYERS", "EDIT_ALL_LAYERS_HINT"},
                                  {"EDIT_ALL_SPEC_LAYERS", "EDIT_ALL_SPEC_LAYERS_HINT"},
                                  {"EDIT_PROJECTION", "EDIT_PROJECTION_HINT"}};

// A clip of side x side default pixels: grey with a full top byte, fully covering, no depth.
std::unique_ptr<OneSavedPoint[]> RebuiltClip(int side) {
    std::unique_ptr<OneSavedPoint[]> points(new OneSavedPoint[std::size_t(side) * std::size_t(side)]);
    for (std::size_t i = 0; i < std::size_t(side) * std::size_t(side); ++i)
        points[i] = OneSavedPoint{0xFF808080u, 1, 0};
    return points;
}

// The foreign picture's pixels laid into the rebuilt clip: with the colour channel its colour
// (the alpha becomes the coverage), with the depth channel alone its grey level as a depth of
// -1..1 times the depth scale.
void FillFromPicture(OneSavedPoint* points, int side, const unsigned* pixels, int width, int height) {
    // With neither colour nor depth enabled, the pixels keep the defaults `RebuiltClip` gave them.
    const bool colour = GeneralPen::EnableChannel[1];
    const bool depthOnly = !colour && GeneralPen::EnableChannel[0];
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Takes the nearest source pixel without mixing, and squeezes a picture that is not
            // square into the square clip: at side 128 and width 300, x = 64 reads column 150.
            const unsigned c = pixels[std::size_t(y * height / side) * std::size_t(width) + std::size_t(x * width / side)];
            OneSavedPoint& p = points[std::size_t(y) * std::size_t(side) + std::size_t(x)];
            if (colour) {
                p.Color = (c & 0x00FFFFFFu) | 0xFF000000u;
                p.Opacity = float(c >> 24) / 255;
            } else if (depthOnly) {
                // Only the second byte is read, which in a grey picture equals the other two
                // colour bytes.
                const float grey = float((c >> 8) & 0xFF);
                // 128 means no depth and 255 the full scale upwards. The scale must be set before
                // this call, as `PasteImage` does.
                p.Depth = (grey - 128) / 127 * CopyPaste::ClipboarDepthScale;
            }
        }
}

} // namespace

void CopyPaste::RegisterMembers() {
    static bool registered = false;
    // The flag is static, so it is shared by all calls; on false nothing is registered.
    if (!BeginMemberRegistration(registered)) return;
    BaseClass::NoSaveMode = true;
    reg_auto<Delimiter>(this, Separator, "2", nullptr, kAlways);
    RegisterMethodMember(this, &CopyPaste::STORE_CLIP, "STORE_CLIP", kAlways);
    RegisterMethodMember(this, &CopyPaste::RESTORE_CLIP, "RESTORE_CLIP", kAlways);
    // Set before the next registration because `CURR_STORE_IDX` is a static of `BasicTool`, not a
    // field of this object.
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Clip", kAlways);
}

// True means the key was used, even if the copy or paste found nothing to do.
bool CopyPaste::OnGlobalKey(char key) {
    if (BasicTool::Locked || !_CTRL()) return false;
    if (key == 'C') {
        // Set before the copy, because `CreateImage` reads it to choose the clipboard picture and
        // to decide on the pattern pen.
        AddPenMode = _SHIFT();
        ImageDistorted = false;
        CopyImage();
        return true;
    }
    if (key != 'V') return false;
    // A picture of another size is handed to the transform tool, and nothing is pasted here.
    if (CheckIfAlienClipboard()) {
        BasicTool::ActivateTool("RectTransformTool");
        RectTransformTool::GetFromClipboard();
        return true;
    }
    FlipX = _SHIFT();
    SM::Set(&PMS, GeneralPen::PenRadius);
    PasteImage();
    // Bits 0, 1 and 2 stand for x, y and z. Each combination of the set bits gets a paste of its
    // own: mask 5 adds codes 1, 4 and 5.
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return true;
    for (int z = 0; z <= ((mask >> 2) & 1); ++z)
        for (int y = 0; y <= ((mask >> 1) & 1); ++y)
            for (int x = 0; x <= (mask & 1); ++x) {
                // Code 0 is the unmirrored paste, already done above.
                if (x + y + z == 0) continue;
                const int code = x + 2 * y + 4 * z;
                // The push must be matched by the pop with the same code before the next round, or
                // one mirroring would carry over into the next.
                GeneralPen::PushSymmParam(code);
                SM::LastNormal = SM::CreateVertList();
                PasteImage();
                GeneralPen::PopSymmParam(code);
            }
    return true;
}

void CopyPaste::CopyImage() {
    // Off the mesh nothing happens, and the held clip stays.
    if (!PMS.LastPick.Hit) return;
    SM::Set(&PMS, GeneralPen::PenRadius);
    SM::LastNormal = SM::CreateVertList();
    // Only the wished side; `CreateImage` replaces it with the side it chose.
    ImageSize = 128;
    // The old clip goes before the capture, so a failed capture leaves no clip rather than the
    // previous one.
    ClipPoints.reset();
    // `PasteImage` divides the pen radius by this to scale depths: a clip copied at radius 10 and
    // pasted at 20 gets its depths doubled.
    ClipRadius = GeneralPen::PenRadius;
    ClipPoints = CreateImage(ImageSize);
}

// Uses the held clip if the clipboard has no picture or one that matches it; any other picture is
// first turned into a clip. `rebuilt` tells `RestoreImage` which case it was.
void CopyPaste::PasteImage() {
    int width = 0, height = 0;
    const std::unique_ptr<unsigned[]> picture = PasteImageFromClipboard(width, height);
    comms::cLog::Message("inpaste: %d x %d was %d", width, height, ImageSize);
    bool rebuilt = false;
    const int smaller = std::min(width, height);
    // After a rebuild `ImageSize` equals the foreign picture's smaller side, so size alone would
    // take it for the tool's own copy. `ImageDistorted` prevents that: the clip is rebuilt at each
    // paste, following the channels then enabled, until Ctrl+C clears the flag.
    if (picture != nullptr && !(smaller == ImageSize && !ImageDistorted && ClipPoints != nullptr)) {
        comms::cLog::Message("Distorted: %d x %d was %d", width, height, ImageSize);
        ImageDistorted = true;
        ImageSize = smaller;
        // A depth picture's full grey range is tied to the pen's diameter: radius 3, degree 0.5
        // and mesh scale 2 give 3 * 2 * 0.5 / 2 = 1.5 mesh units.
        if (!GeneralPen::EnableChannel[1] && GeneralPen::EnableChannel[0] && PMS.Scale > 0)
            ClipboarDepthScale = SM::Radius * 2 * GeneralPen::DeepDegree / PMS.Scale;
        ClipPoints = RebuiltClip(ImageSize);
        FillFromPicture(ClipPoints.get(), ImageSize, picture.get(), width, height);
        rebuilt = true;
    }
    if (ClipPoints == nullptr) return;
    // A picture pasted before any copy has no radius of its own: it is laid at the pen's.
    RestoreImage(ImageSize, ClipPoints.get(), rebuilt, ClipRadius > 0 ? GeneralPen::PenRadius / ClipRadius : 1);
    ShowPastedSurface();
    // Each paste is one undo step.
    SurfaceUndo::DropSurfaceUndo(true);
}

// Works on the vertex and face lists left by the paste, so it must run before they are rebuilt for
// another place.
void CopyPaste::ShowPastedSurface() {
    PolyMesh& m = PMS;
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) m.Verts[SM::InsideVerts[i]].Touched = true;
    // Entries of `NearVerts` are records with the index in `Vertex`, unlike the plain indices in
    // `InsideVerts`.
    for (int i = 0; i < SM::NearVerts.NValues; ++i) m.InvalidatePosVertex(unsigned(SM::NearVerts[i].Vertex));
    m.Apply_MT_Attrib(2, 0, 0);
    m.Apply_MT_Normals(2, 0, 0);
    for (int i = 0; i < SM::NearFaces.NValues; ++i) m.AddDirtyFace(unsigned(SM::NearFaces[i]));
    FinishPassVertices(true);
}

IconInfo CopyPaste::GetIconInfo() {
    IconInfo icon;
    icon.Index = 52;
    return icon;
}

void CopyPaste::CreateInterface(BaseWidget*) { PenInterface::instance()->AddToolClassPanel("COPY_PASTE_TOOL", this); }

void CopyPaste::PerformCommand(int command) {
    PolyMesh& m = PMS;
    // An empty mesh ignores every command.
    if (m.Faces.NValues == 0) return;
    switch (command) {
    case 0:
        SyncLayer(m.CurrLayer);
        break;
    case 1: SyncAllLayers(false); break;
    case 2: SyncAllLayers(true); break;
    case 3: SyncAllLayersZ(); break;
    default: break;
    }
}

// A number outside the table gives an empty string, never null.
const char* CopyPaste::GetCommandMessage(int command) {
    return command >= 0 && command < 4 ? kCommands[command].Message : "";
}

const char* CopyPaste::GetCommandHint(int command) { return command >= 0 && command < 4 ? kCommands[command].Hint : ""; }

// Only commands 1 and 3 have a hotkey, and they differ in Alt alone. On false the outputs are left
// untouched.
bool CopyPaste::GetHotkey(int command, int& key, bool& shift, bool& ctrl, bool& alt) {
    if (command != 1 && command != 3) return false;
    key = 80;
    shift = false;
    ctrl = true;
    alt = command == 3;
    return true;
}

void CopyPaste::GetAutostoreData(_str& name, _str& kind) {
    name.Assign("Clip");
    kind.Assign("clip");
}

void CopyPaste::StoreData(const char* path) {
    // Before the first copy there is no clip to store; no file is better than an empty one.
    if (path == nullptr || ClipPoints == nullptr) return;
    MemoryBinStream out;
    // Depths are stored times the mesh scale and divided by the current one on reading: 3 saved at
    // scale 2 is written as 6 and comes back as 1.5 on a mesh of scale 4.
    WriteClipRecord(out, ClipRadius, ClipboarDepthScale, ImageSize, ClipPoints.get(), PMS.Scale);
    out.WriteToFile(path);
}

bool CopyPaste::RestoreData(const char* path) {
    if (path == nullptr) return false;
    MemoryBinStream in;
    in.ReadFromFile(path);
    // Stands for an empty read; `ReadClipRecord` overwrites it with its own reason.
    const char* why = "the file can't be read";
    // Read into a local first, so that a refused file changes none of the held clip's values.
    ClipRecord clip;
    if (in.Size() == 0 || !ReadClipRecord(in.GetData(), std::size_t(in.Size()), PMS.Scale, clip, why)) {
        comms::cLog::Warning("Can't restore the clip \"%s\": %s; the held clip stays", path, why);
        return false;
    }
    ClipRadius = clip.Radius;
    ClipboarDepthScale = clip.DepthScale;
    ImageSize = clip.Side;
    ClipPoints.reset(new OneSavedPoint[clip.Points.size()]);
    std::copy(clip.Points.begin(), clip.Points.end(), ClipPoints.get());
    return true;
}

// On failure the result is null and both sizes are 0; they are set only once the pixels are ready.
std::unique_ptr<unsigned[]> CopyPaste::PasteImageFromClipboard(int& width, int& height) {
    width = height = 0;
    comms::cImage image;
    if (!comms::cIO::CopyFromClipboard(&image) || !image.ToFormat(comms::cFormat::Rgba8)) return nullptr;
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* bytes = image.GetPixels();
    if (w <= 0 || h <= 0 || bytes == nullptr) return nullptr;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    // Keeps the byte count, four per pixel, within an `int`, so the cast of `count` below can't
    // overflow.
    if (count > std::size_t(INT_MAX) / 4) return nullptr;
    std::unique_ptr<unsigned[]> pixels(new unsigned[count]);
    // Red, green, blue, alpha bytes read as a little-endian word put red lowest; the packed
    // order wants blue there.
    std::memcpy(pixels.get(), bytes, count * 4);
    ARGB2RGBA(pixels.get(), static_cast<int>(count));
    comms::cLog::Message("Image from clipboard: %d x %d", w, h);
    width = w;
    height = h;
    return pixels;
}

// Expects red, green, blue, alpha byte order, so packed pixels must go through `ARGB2RGBA` first.
// The caller keeps the buffer.
void CopyPaste::CopyImageToClipboard(unsigned* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    comms::cImage image;
    if (!image.Create(comms::cFormat::Rgba8, width, height, 1, 1) || image.GetPixels() == nullptr) return;
    std::memcpy(image.GetPixels(), pixels, std::size_t(width) * std::size_t(height) * 4);
    comms::cIO::CopyToClipboard(image);
}

bool CheckIfAlienClipboard() {
    BasicTool* active = BasicTool::ActiveTool();
    // While the transform tool is active, Ctrl+V goes to it whatever the clipboard holds.
    if (active == &m_RectTransformTool) return true;
    int width = 0, height = 0;
    const std::unique_ptr<unsigned[]> picture = CopyPaste::PasteImageFromClipboard(width, height);
    // With no picture there, Ctrl+V falls back to the held clip.
    if (picture == nullptr) return false;
    // Only the size is compared: the tool's own copies are squares of side `ImageSize`.
    return width != CopyPaste::ImageSize || height != CopyPaste::ImageSize;
}
