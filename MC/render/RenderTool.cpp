/*
 * Drives the render room around one shared settings object, RParam, and one accumulating renderer,
 * AOR. Process watches the shape of the settings and rebuilds the panel, while DrawMesh applies
 * the settings and draws either through AOR or as a volume pass with a borrowed light. Events that
 * make the accumulated picture stale, such as entering, leaving, clearing or loading, reset AOR.
 * Drawing changes global sculpt flags and the main light, so DrawMesh saves them first and
 * restores them before it returns. Loading parses into a separate object and touches RParam only
 * after the checks have passed.
 */
#include "MC/render/RenderTool.h"

#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "MC/render/AORenderer.h"
#include "MC/render/RenderFolders.h"
#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderParams.h"
#include "MC/render/RenderRoomHooks.h"
#include "ui/tools/SceneFileHooks.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VoxSceneFile.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeRecord.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cViewer.h"
#include "ui/tools/CommandLine.h"
#include "ui/widgets/MemberPanel.h"

#include <cmath>
#include <cstdint>
#include <string>

RenderTool m_RenderTool;
// PRHash starts with all bits set, so the first Process rebuilds the panel unless the settings
// happen to hash to that value.
unsigned RenderH1 = 0, RenderH2 = 0, PRHash = 0xFFFFFFFF;

namespace {

constexpr float kPi = 3.1415927f;

// Names read from a scene stay inside the user's render folder: a foreign sequence folder or
// result file keeps only its last piece, and the change is reported.
void KeepInsideRenderFolder(_str& name, const char* member) {
    // Names that already stay inside are left untouched. Otherwise the text after the last slash,
    // backslash or colon is kept: "../shots/a" becomes "a". A last piece of "." or ".." is
    // emptied, since it would still name a folder instead of a file, and a name ending in a
    // separator also ends up empty.
    if (StaysInRenderFolder(name.GetText())) return;
    std::string text = name.GetText();
    const size_t cut = text.find_last_of("/\\:");
    std::string last = cut == std::string::npos ? text : text.substr(cut + 1);
    if (last == "." || last == "..") last.clear();
    comms::cLog::Warning("The render setting %s \"%s\" of %s leaves the render folder; \"%s\" is used", member,
                         text.c_str(), LoadedSceneName(), last.c_str());
    name.Assign(last.c_str());
}

// The outline of the final render frame, centred in the viewport.
void DrawRenderFrame(int w, int h) {
    // Truncated to whole pixels: a frame 1280 wide in a viewport 1920 wide starts at 960 - 640 =
    // 320. A frame larger than the viewport gets a negative corner.
    const float left = std::trunc(0.5f * InitVP.width - 0.5f * w), top = std::trunc(0.5f * InitVP.height - 0.5f * h);
    rsRestoreShader();
    rsFrame(Rct{left, top, float(w), float(h)}, 0, 0xFFFFFF00);
    rsFlush(true, true, true, true);
}

} // namespace

// For (1, 2, 0.5) this is 500 + (1000 + 2000) = 3500. The grouping fixes how single precision
// rounds, so regrouping the sum can change the hash.
int V3H(const comms::cVec3& v) { return static_cast<int>(v.z * 1000 + (v.x * 1000 + v.y * 1000)); }

// The parts are added as unsigned numbers, so a large sum wraps round instead of overflowing a
// signed int. A missing viewer counts as the zero position and a missing free viewer as a field of
// view of 0.
int GetRendHash() {
    const comms::cViewer* viewer = GetViewer();
    uint32_t p = static_cast<uint32_t>(GetRParamHash(0)) + static_cast<uint32_t>(V3H(viewer != nullptr ? viewer->Pos : comms::cVec3::Zero));
    const comms::cFreeViewer* free = GetFreeViewer();
    const float fov = free != nullptr ? free->FovDeg : 0;
    // The sum passes through long long because a float beyond the 32-bit range may not be
    // converted straight to uint32_t.
    p = static_cast<uint32_t>(static_cast<long long>(static_cast<float>(p) + 10 * fov));
    p += static_cast<uint32_t>(V3H(GlobalLightList[0]));
    return static_cast<int>(p);
}

void RenderTool::Activate() {
    Active = true;
    AOR.Reset(true);
}

// RP_PlanePos is cleared so that no pointer from this session is carried into the next activation.
void RenderTool::DeActivate() {
    Active = false;
    EndRParam();
    AOR.Reset(true);
    RP_PlanePos = nullptr;
}

void RenderTool::Process() {
    const unsigned hash = static_cast<unsigned>(GetClassHW(&RParam, &RParam));
    if (hash != PRHash) {
        PRHash = hash;
        BasicTool::RecreateInterface();
    }
    ProcessAoParam(0);
}

// Zeroed hashes make the next real-time frame differ from the stored view, unless its own hash is
// 0.
void RenderTool::OnClear() {
    AOR.Reset(true);
    RenderH1 = RenderH2 = 0;
    ResetRParamsLights();
}

// The panel is given the address of the global RParam, the same object that DrawMesh reads and
// SaveData writes.
void RenderTool::CreateInterface(BaseWidget* parent) {
    if (RenderRoomHooks::AddToolClassPanel != nullptr) RenderRoomHooks::AddToolClassPanel(parent, "Render", &RParam);
}

void RenderTool::CreateToolSpecificWindows(TextMenu* menu, const char* name) {
    m_VoxelSculptTool.CreateToolSpecificWindows(menu, name);
}

// CastShadows and IncrementalRender are overridden before ProcessRParam runs and restored after
// drawing, so the sculpt tool finds its own values again. An early return added in between would
// leave the overrides in force.
void RenderTool::DrawMesh() {
    VolumeObject::Incremental = false;
    const bool castShadows = VoxelSculptToolState::CastShadows, incremental = VoxelSculptToolState::IncrementalRender;
    VoxelSculptToolState::CastShadows = true;
    VoxelSculptToolState::IncrementalRender = false;
    ProcessRParam();
    if (RParam.RealtimeRender) {
        const unsigned h1 = static_cast<unsigned>(GetRendHash()), h2 = static_cast<unsigned>(GetRendHash());
        if (h1 != RenderH1 || h2 != RenderH2) {
            RenderH1 = h1;
            AOR.Reset(h2 != RenderH2);
            RenderH2 = h2;
        }
        AOR.RenderFrames(1, true, true);
        if (RParam.ShowRetopoMesh && VolumeRenderHooks::DrawRetopoMesh != nullptr) VolumeRenderHooks::DrawRetopoMesh();
    } else {
        const comms::cVec3 saved = GlobalLightList[0];
        const float length = saved.Length();
        // A light being edited wins over the strongest one, so its effect shows while it is
        // adjusted. Otherwise the highest Power above 0 is taken, and the first of equals. With no
        // match chosen stays -1 and the main light is used unchanged.
        int chosen = -1;
        const int count = RParam.Lights.NValues;
        if (count > 0) {
            if (RParam.EditedLight != -1) {
                chosen = RParam.EditedLight;
            } else {
                float best = 0;
                for (int i = 0; i < count; ++i) {
                    if (RParam.Lights[i] != nullptr && RParam.Lights[i]->Power > best) {
                        best = RParam.Lights[i]->Power;
                        chosen = i;
                    }
                }
            }
        }
        // EditedLight is not range-checked when it is taken over, so the index and the entry are
        // both tested here.
        if (chosen >= 0 && chosen < count && RParam.Lights[chosen] != nullptr) {
            // The angles are degrees. The new vector keeps the main light's length, scaled by
            // Lightness as a percentage; the chosen light's Power plays no part. With both angles
            // 0 and Lightness 50 it is (0, 0, length * 0.5).
            const float x = RParam.Lights[chosen]->xPos * kPi / 180, y = RParam.Lights[chosen]->yPos * kPi / 180;
            const float k = RParam.Lightness * 0.01f;
            GlobalLightList[0] = comms::cVec3(-std::sin(x) * std::cos(y) * length * k, -std::sin(y) * length * k,
                                              std::cos(y) * std::cos(x) * length * k);
        }
        ActivateMCubes(!RParam.WithoutShadow, false);
        if (CurVObj != nullptr) CurVObj->Render(true, RParam.ShowRetopoMesh);
        // The light list is shared with other shaders and with the view hash, so the borrowed
        // direction must not outlast this pass.
        GlobalLightList[0] = saved;
    }
    VoxelSculptToolState::CastShadows = castShadows;
    VoxelSculptToolState::IncrementalRender = incremental;
    if (!InRender) DrawRenderFrame(RParam.ViewSizeX, RParam.ViewSizeY);
}

// The tag identifies this tool's chunk, so changing it would cut existing scenes off from their
// render settings.
unsigned RenderTool::GetSaveMagic() { return TagWord("REND"); }

void RenderTool::SaveData(BinStream& stream) {
    xmlQuote element;
    element.SetQuoteName(RParam.GetClassName());
    RParam.Save(element, &RParam);
    DString text;
    element.GetXMLSource(&text, 0);
    // The length counts the closing zero byte: a text of 120 characters is stored as 121, and an
    // empty one as 1 with a single zero byte.
    const unsigned length = static_cast<unsigned>(text.GetLength()) + 1;
    stream.WriteDWORD(length);
    stream.Write(text.GetLength() > 0 ? text.GetText() : "", length);
}

void RenderTool::LoadData(BinStream& stream) {
    // At least the four bytes of the length must remain before it is read.
    const long long left = stream.Size() - stream.GetReadPos();
    if (left < 4) {
        ReportDamaged(LoadedSceneName());
        return;
    }
    const unsigned length = stream.ReadDWORD();
    // The check comes before the buffer is allocated, so a damaged length cannot ask for a huge
    // block. With 10 bytes left, 6 is the longest text accepted.
    if (length == 0 || static_cast<long long>(length) > left - 4) {
        ReportDamaged(LoadedSceneName());
        return;
    }
    std::string text(length, '\0');
    // A short read or a missing zero byte counts as damage; the parser below relies on that
    // terminator.
    if (stream.Read(&text[0], length) != static_cast<long long>(length) || text.back() != '\0') {
        ReportDamaged(LoadedSceneName());
        return;
    }
    xmlQuote element;
    // XML that parses but belongs to another class is refused too.
    if (element.Load(text.c_str()) <= 0 || std::string(element.GetQuoteName()) != RParam.GetClassName()) {
        ReportDamaged(LoadedSceneName());
        return;
    }
    RenderParams read;
    ErrorPager errors(false);
    read.Load(element, &read, &errors);
    KeepInsideRenderFolder(read.RenderResult, "RenderResult");
    KeepInsideRenderFolder(read.SequenceName, "SequenceName");
    // The live settings are reset before the copy, so values from the previous scene do not remain
    // underneath the loaded ones.
    RParam.reset_class(&RParam);
    read.Copy(&RParam, false);
    AOR.Reset(true);
}
