// The per-face resolution tool: face selection kept whole per imported face, and resolution
// steps by powers of two over the selection.
#include "paint/aux/LocalResTool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/aux/PtexResolutionReset.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/FaceUndoRecords.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Selects faces and changes their texture resolution, tracking the level of each face as a power
// of two. A pick leaves its result in SurfaceModificator::NearFaces, DoSel adds it to SelFaces or,
// with Ctrl, takes it out, and a normalising pass then treats faces of one parent as a group. The
// resolution commands work on SelFaces and meet in SetRes, which records undo, resamples,
// reallocates the patches and redraws. Selected and total texel counts are refreshed after picks
// and resolution changes.
LocalResTool m_LocalResTool;

namespace {

using Sel = std::vector<int>;

int FaceCount() { return PMS.Faces.NValues; }

// One flag per face of the current mesh. Ids outside the mesh are skipped, so a selection holding
// stale ids can still be converted.
std::vector<char> Marks(const Sel& faces) {
    std::vector<char> marked(size_t(FaceCount()), 0);
    for (int f : faces)
        if (f >= 0 && f < FaceCount()) marked[size_t(f)] = 1;
    return marked;
}

// Gives the selection back in ascending face order without duplicates, so the order in which faces
// were picked is lost.
Sel MarkedInOrder(const std::vector<char>& marked) {
    Sel out;
    for (int f = 0; f < int(marked.size()); ++f)
        if (marked[size_t(f)]) out.push_back(f);
    return out;
}

// The level is read as signed, since faces below the base resolution have negative levels: a byte
// of 255 means -1.
int LevelOf(int face) { return int((signed char)PMS.Faces[face].Level); }

// The pick step once, then mirrored for every symmetry combination of the pen.
template <class Pick>
void WithSymmetry(Pick pick) {
    pick();
    m_LocalResTool.DoSel();
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return;
    // Each loop runs to 1 only when its bit is set in the mask. Mask 5 thus yields codes 4, 1 and
    // 5, and code 0 is skipped because the plain pick was made above.
    for (int a = 0; a <= (mask & 1); ++a)
        for (int b = 0; b <= ((mask >> 1) & 1); ++b)
            for (int c = 0; c <= ((mask >> 2) & 1); ++c) {
                const int code = a + 2 * b + 4 * c;
                if (code == 0) continue;
                GeneralPen::PushSymmParam(code);
                pick();
                m_LocalResTool.DoSel();
                GeneralPen::PopSymmParam(code);
            }
}

} // namespace

// Counts the halvings or doublings that bring the factor to about 1: 4 gives 2, 0.25 gives -2, and
// 3 gives 2 because a partial step counts whole. The margins 1.01 and 0.99 absorb rounding. The
// limit of 64 ends the loops for infinity and zero, and NaN gives 0.
int LevelStep(float factor) {
    int step = 0;
    if (factor >= 1 || std::isnan(factor)) {
        for (double v = factor; v > 1.01 && step < 64; v *= 0.5) ++step;
        return step;
    }
    for (double v = factor; v < 0.99 && step < 64; v *= 2) ++step;
    return -step;
}

void LocalResTool::RegisterTextureSizes() {
    Enumerator* sizes = ENUM.Get("PTTSIZE");
    // Filled only while empty, so registering again does not list the sizes twice.
    if (sizes != nullptr && sizes->GetAmount() == 0)
        for (const char* s : {"#256x256", "#512x512", "#1024x1024", "#2048x2048", "#4096x4096", "#8192x8192"})
            sizes->Add(s);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", AppOptionsFrameState::PtexTextureSize, "PtexTextureSize", "PTTSIZE",
                               0xFFFFFFFF);
}

void LocalResTool::Activate() {
    Active = true;
    CalcSelTextels();
    CalcTextels();
}

IconInfo LocalResTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 56;
    return icon;
}

void LocalResTool::CreateInterface(BaseWidget*) { PenInterface::instance()->AddToolClassPanel("PTEX_RESOLUTION", this); }

bool LocalResTool::CheckIfInToolPanel() {
    for (int k = 0; k < PMS.RenderTargets.NValues; ++k)
        if (PMS.RenderTargets[k] != nullptr && PMS.RenderTargets[k]->PatchSpace != nullptr) return true;
    return false;
}

void LocalResTool::CalcTextels() {
    TextelsCount = 0;
    for (int f = 0; f < FaceCount(); ++f) TextelsCount += PMS.Faces[f].TexW * PMS.Faces[f].TexH;
}

void LocalResTool::CalcSelTextels() {
    SelectedTextels = 0;
    for (int f : SelFaces)
        if (f >= 0 && f < FaceCount()) SelectedTextels += PMS.Faces[f].TexW * PMS.Faces[f].TexH;
}

// Grows the selection to whole parents: the first pass marks every parent with a selected face,
// the second appends its unselected faces. If faces 4 and 5 share a parent, selecting 4 adds 5. A
// parent number beyond the table, such as 0xFFFFFFFF, is ignored.
void LocalResTool::NormSel() {
    std::vector<char> parents(size_t(FaceCount()) + 1, 0);
    for (int f : SelFaces) {
        const unsigned p = PMS.GetParent(f);
        if (p < parents.size()) parents[p] = 1;
    }
    const std::vector<char> selected = Marks(SelFaces);
    for (int f = 0; f < FaceCount(); ++f) {
        const unsigned p = PMS.GetParent(f);
        if (p < parents.size() && parents[p] && !selected[size_t(f)]) SelFaces.push_back(f);
    }
}

// The counterpart for removal: one unselected face breaks its parent, and all faces of a broken
// parent leave the selection. NormSel would not do here, as it would bring back the faces just
// removed.
void LocalResTool::NormSelInv() {
    const std::vector<char> selected = Marks(SelFaces);
    std::vector<char> broken(size_t(FaceCount()) + 1, 0);
    for (int f = 0; f < FaceCount(); ++f) {
        const unsigned p = PMS.GetParent(f);
        if (p < broken.size() && !selected[size_t(f)]) broken[p] = 1;
    }
    SelFaces.clear();
    for (int f = 0; f < FaceCount(); ++f) {
        const unsigned p = PMS.GetParent(f);
        if (p != 0xFFFFFFFFu && p < broken.size() && !broken[p]) SelFaces.push_back(f);
    }
}

void LocalResTool::DoSel() {
    const bool ctrl = _CTRL();
    std::vector<char> marked = Marks(SelFaces);
    const DynArray<int, 15>& near = SurfaceModificator::NearFaces;
    for (int i = 0; i < near.NValues; ++i) {
        const int f = near[i];
        if (f < 0 || f >= FaceCount()) continue;
        if (ctrl) {
            marked[size_t(f)] = 0;
        } else {
            // The mark is tested before adding, so a face listed twice in NearFaces or already
            // selected enters SelFaces once.
            if (!marked[size_t(f)]) SelFaces.push_back(f);
            marked[size_t(f)] = 1;
        }
    }
    if (ctrl) {
        SelFaces = MarkedInOrder(marked);
        NormSelInv();
    } else {
        NormSel();
    }
    CalcSelTextels();
    CalcTextels();
}

void LocalResTool::Process() {
    if (Widgets::lPressed && PenSelectionState::SelectionMode == 0) {
        // PLP still holds the pressed state of the previous call, so the undo step is recorded
        // only when a press begins and a whole drag is undone at once.
        if (!PLP) SelFaceUndo::Drop(SelFaces);
        WithSymmetry([] { SurfaceModificator::CreateVertList(); });
    }
    rsEnableZ(true);
    PLP = Widgets::lPressed;
    DynArray<unsigned int, 15> corners;
    for (int f : SelFaces) {
        if (f < 0 || f >= FaceCount()) continue;
        corners.NValues = 0;
        const unsigned n = PMS.GetFaceVerts(unsigned(f), corners);
        comms::cVec3 prev;
        // The ring closes on its first corner.
        for (unsigned k = 0; k <= n && n > 0; ++k) {
            // With n corners the loop visits n + 1 points, and k % n brings the last back to
            // corner 0: four corners give four lines.
            const VertexPos& v = PMS.Verts[int(PMS.UVVerts[int(corners[int(k % n)])].PosIndex)];
            const comms::cVec3 p = comms::cVec3(v.x, v.y, v.z) * PMS.Scale;
            if (k > 0) ::rsLine(prev, p, 0xFFFFFFFFu, 0xFFFFFFFFu);
            prev = p;
        }
    }
    rsFlush(true, true, true, true);
}

void LocalResTool::OnRectSelectionEnd(Rct rect) {
    WithSymmetry([rect] { SurfaceModificator::CreateRectPick(rect); });
}

void LocalResTool::ClearSel() {
    SelFaceUndo::Drop(SelFaces);
    SelFaces.clear();
}

void LocalResTool::InvSel() {
    SelFaceUndo::Drop(SelFaces);
    std::vector<char> marked = Marks(SelFaces);
    for (char& m : marked) m = !m;
    SelFaces = MarkedInOrder(marked);
}

void LocalResTool::ExpandSel() {
    SelFaceUndo::Drop(SelFaces);
    std::vector<char> marked = Marks(SelFaces);
    // Neighbours are marked in a separate array while the old selection is walked, so one call
    // grows it by a single ring before NormSel completes the parents.
    for (int f : Sel(SelFaces))
        for (unsigned n : PMS.Faces[f].Neib)
            if (n != 0xFFFFFFFFu && int(n) < FaceCount()) marked[n] = 1;
    SelFaces = MarkedInOrder(marked);
    NormSel();
}

void LocalResTool::ContractSel() {
    SelFaceUndo::Drop(SelFaces);
    const std::vector<char> selected = Marks(SelFaces);
    std::vector<char> kept(selected.size(), 0);
    for (int f = 0; f < FaceCount(); ++f) {
        if (!selected[size_t(f)]) continue;
        bool inner = true;
        // A neighbour of 0xFFFFFFFF does not count against the face, so an open mesh edge does not
        // erode the selection. The test reads the old marks, not the new ones, which limits the
        // shrinking to one ring.
        for (unsigned n : PMS.Faces[f].Neib)
            if (n != 0xFFFFFFFFu && int(n) < FaceCount() && !selected[n]) inner = false;
        kept[size_t(f)] = inner;
    }
    SelFaces = MarkedInOrder(kept);
}

void LocalResTool::SelectLevel() {
    char text[512] = "0";
    BaseWidget* w = BaseWidget::CurrentWidget;
    const int x = w != nullptr ? int(w->ScreenX + w->Width / 2) : 0;
    const int y = w != nullptr ? int(w->ScreenY + w->Height / 2) : 0;
    // Cancelling the input leaves before SelectLevelValue, so no undo step is recorded.
    if (!InputText(x, y, text)) return;
    SelectLevelValue(text, _CTRL());
}

void LocalResTool::SelectLevelValue(const char* text, bool remove) {
    SelFaceUndo::Drop(SelFaces);
    // Text that does not start with a number reads as 0 and therefore addresses level 0.
    const int level = std::atoi(text);
    std::vector<char> marked = Marks(SelFaces);
    for (int f = 0; f < FaceCount(); ++f)
        if (LevelOf(f) == level) marked[size_t(f)] = !remove;
    SelFaces = MarkedInOrder(marked);
}

void LocalResTool::ToMaxLevel() {
    int level = -100000;
    for (int f : SelFaces) level = std::max(level, LevelOf(f));
    // The level travels as a factor that LevelStep turns back: level 3 becomes 8 and then step 3,
    // level -2 becomes 0.25 and then step -2. An empty selection passes 1 so that the starting
    // value of the maximum is never used.
    SetRes(SelFaces.empty() ? 1.0f : std::ldexp(1.0f, level), true);
}

void LocalResTool::ToMinLevel() {
    int level = 100000;
    for (int f : SelFaces) level = std::min(level, LevelOf(f));
    SetRes(SelFaces.empty() ? 1.0f : std::ldexp(1.0f, level), true);
}

void LocalResTool::OptimizeQuads() {
    DynArray<int, 15> faces;
    for (int f = 0; f < FaceCount(); ++f)
        if (HasPatchMap(f)) faces.Add(f);
    PMS.ReallocPTexPatches(faces);
}

// A relative factor multiplies the size: 64 x 32 at level 1 with factor 2 becomes 128 x 64 at
// level 2. An absolute factor names the target level: with 8 the same face is scaled by 2^(3 - 1)
// = 4 to 256 x 128 at level 3.
void LocalResTool::SetRes(float factor, bool absolute) {
    const int layer = PMS.CurrLayer;
    FullFaceUndo::Drop(SelFaces);
    const int step = LevelStep(factor);
    Sel faces;
    std::vector<FaceGridSize> sizes;
    for (int f : SelFaces) {
        if (f < 0 || f >= FaceCount()) continue;
        faces.push_back(f);
        const OneFace& face = PMS.Faces[f];
        double scale = factor;
        int level = LevelOf(f) + step;
        if (absolute) {
            scale = std::ldexp(1.0, step - LevelOf(f));
            level = step;
        }
        // Pushed in step with faces, so that sizes[i] belongs to faces[i]; an id outside the mesh
        // is left out of both.
        sizes.push_back(FaceGridSize(int(face.TexW * scale), int(face.TexH * scale), level));
    }
    ResampleFaces(faces, sizes);
    for (int f : faces) PMS.CalcFaceAttributesWithLayers(f);
    DynArray<int, 15> listed;
    for (int f : faces) listed.Add(f);
    PMS.ReallocPTexPatches(listed);
    OnChangeMtlList();
    // Uses the layer that was current on entry, read before any of the steps above ran.
    RedrawResampled(faces, layer);
    CalcSelTextels();
    CalcTextels();
}
