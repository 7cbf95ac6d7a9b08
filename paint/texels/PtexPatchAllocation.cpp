// Handing out Ptex patches: shelf packing onto fresh pages, first fit into the Ptex render
// targets there are, and freeing the block of one face.
#include "paint/mesh/PolyMesh.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec.h"
#include "paint/texels/PtexPatchSpace.h"
#include "ui/tools/OptionsState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The page side the option asks for; an index outside 0..5 is taken at the nearer end.
int PageSide() { return 256 << std::clamp(AppOptionsFrameState::PtexTextureSize, 0, 5); }

// No page is made larger than this: a block beyond it is placed clipped to its page.
constexpr int kLargestSide = 1 << 15;

// The page side doubled until a block of w x h fits, at most `kLargestSide`.
int SideFor(int side, int w, int h) {
    while ((side < w || side < h) && side < kLargestSide) side *= 2;
    return side;
}

PtexPatchSpace* NewSpace(int w, int h) {
    auto* space = new PtexPatchSpace;
    space->FreeTexels = w * h;
    return space;
}

MRenderTarget* AppendTarget(PolyMesh& m, const char* name, int w, int h) {
    auto* rt = new MRenderTarget;
    rt->Name.Assign(name);
    rt->rtSizeX = w;
    rt->rtSizeY = h;
    rt->PatchSpace = NewSpace(w, h);
    rt->SetParent(&m.RenderTargets);
    m.RenderTargets.Add(rt);
    return rt;
}

bool NamedPage(const PolyMesh& m, int k) {
    char name[32];
    std::snprintf(name, sizeof(name), "PtexMtl%d", k);
    for (int i = 0; i < m.Materials.NValues; ++i) {
        const OneMaterial* mtl = m.Materials[i];
        if (mtl != nullptr && std::strcmp(mtl->Name.GetText(), name) == 0) return true;
    }
    return false;
}

// A page: its material, its UV set and its square render target, appended in this order.
MRenderTarget* NewPage(PolyMesh& m, int side) {
    int k = 0;
    while (NamedPage(m, k)) ++k;
    char name[32];
    std::snprintf(name, sizeof(name), "PtexMtl%d", k);
    auto* mtl = new OneMaterial;
    mtl->Name.Assign(name);
    mtl->SetParent(&m.Materials);
    m.Materials.Add(mtl);

    std::snprintf(name, sizeof(name), "PtexPlane%d", k);
    auto* uv = new RTUVSet;
    uv->Name.Assign(name);
    auto* entry = new OneMtlInUVSet;
    entry->MtlIndex = m.Materials.NValues - 1;
    entry->SetParent(&uv->MtlsList);
    uv->MtlsList.Add(entry);
    uv->uvTexSizeX = uv->uvTexSizeY = side;
    uv->SetParent(&m.UVSets);
    m.UVSets.Add(uv);
    return AppendTarget(m, name, side, side);
}

// Sets (or clears) the bits of the block's texels that lie on the W x H target and keeps
// `FreeTexels` the count of texels not taken, so that first fit never skips a target with room.
void MarkBlock(PtexPatchSpace& space, int W, int H, int x, int y, int w, int h, bool value) {
    int changed = 0;
    for (int r = std::max(y, 0); r < std::min(y + h, H); ++r)
        for (int c = std::max(x, 0); c < std::min(x + w, W); ++c) {
            if (space.Used.get(r * W + c) == value) continue;
            space.Used.set(r * W + c, value);
            ++changed;
        }
    space.FreeTexels += value ? -changed : changed;
}

bool BlockFree(const PtexPatchSpace& space, int width, int x, int y, int w, int h) {
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
            if (space.Used.get((y + r) * width + x + c)) return false;
    return true;
}

// The inner rectangle of the w' x h' block at (x, y) of a W x H target.
void Rectangle(PAllocInfo& info, int x, int y, int w, int h, int W, int H) {
    info.MinU = float(x + 1) / float(W);
    info.MinV = float(y + 1) / float(H);
    info.MaxU = float(x + 1 + w) / float(W);
    info.MaxV = float(y + 1 + h) / float(H);
    info.Width = w;
    info.Height = h;
}

} // namespace

void PolyMesh::AllocateTextureSpaceForMultiplePatches(comms::cList<comms::cVec<int, 2> >& sizes,
                                                      comms::cList<PAllocInfo>& infos) {
    const int count = sizes.Count();
    std::vector<std::pair<int, int>> order;
    order.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        order.emplace_back(sizes[i][1], i);
        sizes[i][0] += 2;
        sizes[i][1] += 2;
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    if (count > 0) infos.Add(PAllocInfo{}, count);

    MRenderTarget* page = nullptr;
    int x = 0, y = 0, shelf = 0;
    const int side = PageSide();
    for (const auto& entry : order) {
        const int i = entry.second;
        const int w = std::clamp(sizes[i][0], 2, kLargestSide), h = std::clamp(sizes[i][1], 2, kLargestSide);
        bool fresh = page == nullptr;
        if (!fresh) {
            if (x + w > page->rtSizeX) {
                y += shelf;
                x = shelf = 0;
            }
            fresh = y + h > page->rtSizeY || w > page->rtSizeX;
        }
        shelf = std::max(shelf, h);
        if (fresh) {
            page = NewPage(*this, SideFor(side, w, h));
            x = y = 0;
        }
        PAllocInfo& info = infos[i];
        Rectangle(info, x, y, w - 2, h - 2, page->rtSizeX, page->rtSizeY);
        info.RTIndex = RenderTargets.NValues - 1;
        info.MtlIndex = Materials.NValues - 1;
        info.UVSetIndex = UVSets.NValues - 1;
        MarkBlock(*page->PatchSpace, page->rtSizeX, page->rtSizeY, x, y, w, h, true);
        x += w;
    }
}

PAllocInfo PolyMesh::AllocateTextureSpaceForPatch(int w, int h) {
    const int bw = std::clamp(w, 0, kLargestSide - 2) + 2, bh = std::clamp(h, 0, kLargestSide - 2) + 2;
    const int side = PageSide();
    if (RenderTargets.NValues == 0) {
        const int s = SideFor(side, bw, bh);
        AppendTarget(*this, "PtexPlane0", s, s);
    }
    PAllocInfo info;
    for (int t = 0;; ++t) {
        if (t == RenderTargets.NValues) {
            char name[32];
            std::snprintf(name, sizeof(name), "PtexPlane%d", t);
            AppendTarget(*this, name, SideFor(side, bw, 0), SideFor(side, 0, bh));
        }
        MRenderTarget* rt = RenderTargets[t];
        if (rt == nullptr || rt->PatchSpace == nullptr) continue;
        PtexPatchSpace& space = *rt->PatchSpace;
        if (space.FreeTexels < bw * bh) continue;
        const int W = rt->rtSizeX, H = rt->rtSizeY;
        for (int y = std::max(space.StartRow - 3, 0); y <= H - bh; ++y) {
            for (int x = 0; x <= W - bw; ++x) {
                if (!BlockFree(space, W, x, y, bw, bh)) continue;
                MarkBlock(space, W, H, x, y, bw, bh, true);
                space.StartRow = y;
                Rectangle(info, x, y, bw - 2, bh - 2, W, H);
                info.RTIndex = t;
                return info;
            }
        }
    }
}

void PolyMesh::FreePatchSpace(int face) {
    if (face < 0 || face >= Faces.NValues) return;
    const OneFace& f = Faces[face];
    if (f.RTIdx < 0 || f.RTIdx >= RenderTargets.NValues) return;
    MRenderTarget* rt = RenderTargets[f.RTIdx];
    if (rt == nullptr || rt->PatchSpace == nullptr) return;
    if (FaceVerts.size(unsigned(face)) != 5) return;
    const unsigned* first = FaceVerts.get(unsigned(face), 0, false);
    if (first == nullptr || *first >= unsigned(UVVerts.NValues)) return;
    const VertexUV& c = UVVerts[int(*first)];
    const int x = int(std::floor(float(rt->rtSizeX) * c.u)) - 1;
    const int y = int(std::floor(float(rt->rtSizeY) * c.v)) - 1;
    PtexPatchSpace& space = *rt->PatchSpace;
    // Only texels of this target: a block never wraps into the next row.
    MarkBlock(space, rt->rtSizeX, rt->rtSizeY, x, y, f.TexW + 2, f.TexH + 2, false);
    space.StartRow = std::min(space.StartRow, y);
}
