// Puts a checked scene into a paint mesh in the order of its blocks, with the conversions of
// older data that the absence of the marker blocks selects, the defaults for what the file
// lacks, and the rebuild of everything the mesh derives from its stored data.
#include "tools/io/ParsedScene.h"

#include "ClassEngine/reflection/FILE_ReadBinStream.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/ExMalloc.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cLog.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "paint/layers/LayerLinkageList.h"
#include "paint/mesh/PickHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tools/io/FaceStamp.h"
#include "tools/io/SceneFileTags.h"
#include "tools/io/TangentSpace.h"
#include "ui/interface/FixLayers.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

using namespace scenetags;

namespace {

// Limits the log only: blocks past the 500th are still applied.
constexpr int kMaxLoggedBlocks = 500;
constexpr int kRepairGrid = 6;
// The render size of a file that gives none.
constexpr int kDefaultRenderSize = 2048;

// What one load carries from block to block. Blocks are applied in file order, so a value counts
// only for what follows the block that set it: the markers, RNDR and MSSK have to precede the
// geometry to affect it.
struct LoadState {
    PolyMesh* m = nullptr;
    const char* path = nullptr;
    std::string name;  // the file name without folder and extension
    int renderW = kDefaultRenderSize, renderH = kDefaultRenderSize;
    // Each flag starts as if the file were old and is cleared by its marker block, so a file
    // without the marker gets the matching conversion.
    bool noNSYZ = true, noSSPC = true, noNBLN = true;
    bool sawMSSK = false;
    int maxRT = -1;
    // Layers whose blend numbering was converted already in this load.
    std::set<const OneLayerInfo*> converted;
};

// The folder is cut before the dot is looked for, so a dot in a folder name does no harm:
// "a.b/head" stays "head". Only the last extension goes.
std::string BaseName(const char* path) {
    std::string p(path);
    const size_t slash = p.find_last_of("/\\");
    if (slash != std::string::npos) p = p.substr(slash + 1);
    const size_t dot = p.find_last_of('.');
    if (dot != std::string::npos) p.resize(dot);
    return p;
}

// Empties the container and loads the text into it.
void ReplaceFromXml(BaseClass& container, const std::string& text) {
    // The container is emptied even when the text is empty or cannot be parsed, so old content
    // never survives a block.
    container.reset_class(&container);
    if (text.empty()) return;
    xmlQuote q;
    if (q.Load(text.c_str()) > 0) container.Load(q, &container, nullptr);
}

// The older blend numbering onto the current one.
void ConvertColorOps(LoadState& s) {
    // The index is the stored number, the value the current one. Some results are old numbers too:
    // 6 becomes 2, and a second pass would make that 23. So a layer may be converted only once,
    // which the insert into `converted` ensures. Numbers outside 0..7 stay as they are.
    static const int kOps[8] = {0, 3, 23, 24, 25, 6, 2, 26};
    for (int i = 0; i < s.m->Layers.NValues; ++i) {
        OneLayerInfo* l = s.m->Layers[i];
        if (l == nullptr || !s.converted.insert(l).second) continue;
        if (l->ColorOp >= 0 && l->ColorOp <= 7) l->ColorOp = kOps[l->ColorOp];
    }
}

void ApplyLayers(LoadState& s, int current, const std::string& text) {
    PolyMesh& m = *s.m;
    // The layers in the set are about to be replaced, and a new layer at the address of an old one
    // would miss its conversion.
    s.converted.clear();
    ReplaceFromXml(m.Layers, text);
    RebuildLayerLinkageList(m);
    // Read again so that every "LinkedLayer" resolves against the list just built.
    ReplaceFromXml(m.Layers, text);
    m.RebuildLayerOrder(0);
    FixLayers(&m);
    // A file loaded into any other mesh leaves the open scene's layer selection alone.
    if (&m == &PMS) {
        m.CurrLayer = current;
        if (PaintPickHooks::SelectCurrentLayer != nullptr) PaintPickHooks::SelectCurrentLayer(current);
    }
}

// Materials, sub-objects and UV sets have to be read before the geometry, because `ApplyFace`
// checks the indices of each face against their counts.
void ApplyText(LoadState& s, const ParsedBlock& b) {
    PolyMesh& m = *s.m;
    if (b.Tag == kMTLS) {
        ReplaceFromXml(m.Materials, b.Text);
    } else if (b.Tag == kOBJS) {
        ReplaceFromXml(m.SubObjects, b.Text);
    } else if (b.Tag == kVMTP) {
        delete new VMapType;  // registers the class for creation by name
        ReplaceFromXml(m.VMapTypes, b.Text);
    } else if (b.Tag == kRNTS) {
        ReplaceFromXml(m.RenderTargets, b.Text);
    } else if (b.Tag == kUVST) {
        CreateMTLEnum(&m);
        ReplaceFromXml(m.UVSets, b.Text);
        RTUVSet::BoundNames(m.UVSets);
    }
}

// Rebuilds the texel store of one render target: built from the mesh, overlaid with the parsed
// quads, then turned into the target's textures. The target must exist by now, or the whole block
// is skipped with a warning.
void ApplyTexelStore(LoadState& s, const ParsedTexelStore& st) {
    PolyMesh& m = *s.m;
    if (st.RenderTarget < 0 || st.RenderTarget >= m.RenderTargets.NValues || m.RenderTargets[st.RenderTarget] == nullptr) {
        comms::cLog::Warning("%s: texel blocks of render target %d of %d skipped", s.path, st.RenderTarget,
                             m.RenderTargets.NValues);
        return;
    }
    MRenderTarget& rt = *m.RenderTargets[st.RenderTarget];
    // The target owns its store, so a second block for the same target replaces the first.
    delete rt.Store;
    ModelPointsScope* store = new ModelPointsScope;
    rt.Store = store;
    store->Width = st.Width;
    store->Height = st.Height;
    // Current stores need the tangent space before `CreateFromMesh` and the quads; for older ones
    // it is built only after the quads are filled. The two calls must stay on their sides of the
    // loop.
    if (!st.Older) CreateTangentSpace(m);
    store->CreateFromMesh(&m, st.RenderTarget, true);
    for (const ParsedQuad& pq : st.Quads) {
        const bi_DWORD key{pq.Col, pq.Row};
        MapQuad* q = store->FindQuad(pq.Col, pq.Row);
        if (q == nullptr) q = store->CreateQuad(key);
        // The whole records go in first, since they would overwrite `Freeze`; separate freeze
        // values then replace just that field.
        if (!pq.Summ.empty()) std::copy(pq.Summ.begin(), pq.Summ.end(), q->Summ);
        if (pq.HasFreeze) {
            for (int i = 0; i < kQuadTexels; ++i) q->Summ[i].Freeze = pq.Freeze[i];
        }
        for (const PadLink& l : pq.CopyLinks) q->CopyLinks.Add(l);
        for (const PadLink& l : pq.PadLinks) q->PadLinks.Add(l);
        for (const ParsedLayerQuad& pl : pq.Layers) {
            LayerQuad* lq = q->GetLayerRef(&m, m.GetLayer(pl.LayerID), true);
            if (lq != nullptr) std::copy(pl.Points, pl.Points + kQuadTexels, lq->Points);
        }
        store->MarkQuad(key, q);
    }
    if (st.Older) CreateTangentSpace(m);
    store->CreateTextures(st.Width, st.Height);
    // The IDs are taken after `CreateTextures` has run. Although `UseExternalTexture` is set,
    // `UseExternalTextures` passes this target over because it has a store.
    rt.ColorTexture = store->ColorRT;
    rt.NormalTexture = store->NormalRT;
    rt.rtSizeX = st.Width;
    rt.rtSizeY = st.Height;
    rt.UseExternalTexture = true;
    store->Mesh = &m;
    store->SetCurrentLayer(m.CurrLayer);
}

// Needs the faces in place: with an empty face list each record is skipped as out of range. If a
// face is listed twice, the first array is freed and the later one takes its place.
void ApplyPointLists(PolyMesh& m, const std::vector<ParsedPointList>& lists) {
    for (const ParsedPointList& l : lists) {
        if (l.Face >= unsigned(m.Faces.NValues)) continue;
        OneFace& f = m.Faces[int(l.Face)];
        if (f.PtArray != nullptr) f.PtArray->Free();
        f.PtArray = ShortPtArray::alloc(int(l.Points.size()));
        if (f.PtArray == nullptr) continue;
        std::copy(l.Points.begin(), l.Points.end(), f.PtArray->Points());
        if (l.Runs.empty()) continue;
        f.PtArray->Index = ShortPtIndex::alloc(int(l.Runs.size()));
        if (f.PtArray->Index != nullptr) std::copy(l.Runs.begin(), l.Runs.end(), f.PtArray->Index->Runs());
    }
}

// Keeps the reports to about fifteen: 1500 faces give a step of 101, so 0, 101 and so on up to
// 1414 report, 15 in all. The + 1 avoids a division by zero below 15 faces.
void Progress(int i, int count) {
    if (i % (count / 15 + 1) == 0) BasicTool::ShowProgress(i, count, TextManager::GetText("LOADING_PROGRESS"));
}

// The face's layer list in file order, each record bound to its layer.
void GiveLayers(PolyMesh& m, OneFace& f, std::vector<ParsedFaceLayer>& layers, size_t texels) {
    // The list is raw memory from `_ExMalloc`, so no constructor runs for its records: a field
    // added to `OneFaceLayer` must be assigned in this loop. The counts are set only once the
    // allocation has succeeded.
    if (layers.empty()) return;
    f.Layers = static_cast<OneFaceLayer*>(_ExMalloc(int(layers.size() * sizeof(OneFaceLayer))));
    if (f.Layers == nullptr) return;
    f.NumLayers = f.MaxLayers = int(layers.size());
    for (size_t k = 0; k < layers.size(); ++k) {
        OneFaceLayer& fl = f.Layers[k];
        fl.LayerID = layers[k].LayerID;
        fl.Layer = m.GetLayer(fl.LayerID);
        fl.Points = texels > 0 ? new OneLayerPoint[texels] : nullptr;
        if (texels > 0) std::copy(layers[k].Points.begin(), layers[k].Points.end(), fl.Points);
    }
}

// A face without a grid gets a placeholder one over its first four corners.
void RepairFace(PolyMesh& m, int face) {
    // The corners are copied out before the face's entries are deleted. A ring a, b, c, d, e ends
    // as a, b, c, d, a: four corners and the first again to close it. Faces with fewer than four
    // corners stay as they are.
    DynArray<unsigned int, 15> ring;
    const unsigned n = m.GetFaceVerts(unsigned(face), ring);
    if (n < 4) return;
    m.FaceVerts.del(unsigned(face), -1);
    for (int k = 0; k < 4; ++k) m.FaceVerts.add(unsigned(face), ring[k]);
    m.FaceVerts.add(unsigned(face), ring[0]);
    OneFace& f = m.Faces[face];
    const comms::cVec3 placeholder(-286.2f, -264.6f, -476.7f);
    f.TexW = f.TexH = kRepairGrid;
    f.Points = new SurfPoint3D[kRepairGrid * kRepairGrid]();
    for (int i = 0; i < kRepairGrid * kRepairGrid; ++i) {
        f.Points[i].BaseN = comms::cVec3(0, 1, 0);
        f.Points[i].Pos = placeholder;
    }
    if (OneFaceLayer* l = m.GetSomeLayer(face, 0, true)) {
        for (int i = 0; i < kRepairGrid * kRepairGrid; ++i) l->Points[i] = OneLayerPoint{placeholder, 0x808080u, 1.0f, 0.0f};
    }
}

void GrowBox(AABoundBox& box, const comms::cVec3& p) {
    box.Min = comms::cVec3(std::min(box.Min.x, p.x), std::min(box.Min.y, p.y), std::min(box.Min.z, p.z));
    box.Max = comms::cVec3(std::max(box.Max.x, p.x), std::max(box.Max.y, p.y), std::max(box.Max.z, p.z));
}

// Loads the tables that `ApplyFace` and `RepairFace` rely on. The box grows by each vertex plus
// `Shift` while the vertex itself is stored unshifted, so the shift of MSSK must be set by now.
void ApplyVertices(LoadState& s, ParsedGeometry& g) {
    PolyMesh& m = *s.m;
    for (const VertexUV& c : g.Corners) m.UVVerts.Add(c);
    m.Normals.Clear();
    for (comms::cVec3 n : g.Normals) {
        if (s.noNSYZ) swap3(n);
        m.Normals.Add(n);
    }
    m.Verts.Clear();
    for (VertexPos v : g.Verts) {
        if (s.noNSYZ) std::swap(v.y, v.z);
        if (g.Version < 2) v.W = 1;
        m.Verts.Add(v);
        GrowBox(m.Bounds, comms::cVec3(v.x, v.y, v.z) + m.Shift);
    }
    for (auto* table : {&m.FaceVerts, &m.BaseFaceVerts}) table->reset();
    for (const auto& pr : g.Working) m.FaceVerts.add(pr.first, pr.second);
    for (const auto& pr : g.Base) m.BaseFaceVerts.add(pr.first, pr.second);
}

void SetCellSizeAndScale(LoadState& s) {
    PolyMesh& m = *s.m;
    const bool empty = m.Bounds.Min.x > m.Bounds.Max.x;
    // An empty box (a scene without faces) has no best cell size: its diagonal is infinite, and
    // an infinite cell size would be saved with the scene. The stored or current size stays.
    if (!empty) m.CellSize = m.GetBestCellSize(m.Bounds);
    // A scale from MSSK is kept, whereas its cell size was replaced above unless the box is empty.
    // Without MSSK the scale brings the box diagonal to 1024: a diagonal of 512 gives 2.
    if (s.sawMSSK) return;
    const comms::cVec3 d = m.Bounds.Max - m.Bounds.Min;
    m.Scale = empty ? 1.0f : 1024.0f / d.Length();
}

// Turns one parsed face into the mesh face of the same index. The layer points and the layer list
// of the parsed face are changed in place, so applying one `ParsedScene` twice would convert them
// twice.
void ApplyFace(LoadState& s, ParsedGeometry& g, int i) {
    PolyMesh& m = *s.m;
    ParsedFace& pf = g.Faces[size_t(i)];
    OneFace& f = m.Faces[i];
    const int v = g.Version;
    f.Level = pf.Flags;
    std::copy(pf.Neib, pf.Neib + 4, f.Neib);
    f.Stored = 0;
    if (v >= 7) {
        f.RTIdx = pf.RTIdx;
        f.UVSetIdx = pf.UVSetIdx;
        // Render target k paints UV set k: a face whose target is a UV set of the mesh takes that
        // set, whatever older id it carries; `SetupUVIds` settles the rest once the faces are in.
        if (pf.RTIdx != -1 && pf.RTIdx < m.UVSets.NValues) f.UVSetIdx = pf.RTIdx;
    }
    f.TexW = short(pf.W);
    f.TexH = short(pf.H);
    m.TotalPoints += int(pf.W) * int(pf.H);
    int obj = 0, mtl = 0;
    if (v >= 3) {
        // The low 16 bits of `ObjWord` are the sub-object and the top bit hides the face:
        // 0x80000002 is sub-object 2, hidden. An index past its table falls back to 0, which an
        // empty table lacks as well, hence the null tests below.
        obj = int(pf.ObjWord & 0xFFFF);
        mtl = int(pf.MtlWord);
        if (obj >= m.SubObjects.NValues) obj = 0;
        if (mtl < 0 || mtl >= m.Materials.NValues) mtl = 0;
    }
    f.ObjIdx = (unsigned short)obj;
    f.MtlIdx = (unsigned short)mtl;
    const OneSubObject* so = obj < m.SubObjects.NValues ? m.SubObjects[obj] : nullptr;
    const OneMaterial* mt = mtl < m.Materials.NValues ? m.Materials[mtl] : nullptr;
    f.Visible = v < 3 || ((pf.ObjWord & 0x80000000u) == 0 && (so == nullptr || so->Visible));
    if (v >= 5) f.Stored = ChkStamp(pf.Stamp);
    f.Editable = !(mt != nullptr && mt->Locked) && !(so != nullptr && so->Locked);
    const size_t texels = size_t(pf.W) * pf.H;
    if (pf.HasGrid && texels > 0) {
        f.Points = new SurfPoint3D[texels]();
        std::copy(pf.Texels.begin(), pf.Texels.end(), f.Points);
        for (size_t k = 0; k < texels; ++k) {
            if (!s.noNSYZ) continue;
            swap3(f.Points[k].BaseN);
            if (v < 2) {
                swap3(f.Points[k].Pos);
                swap3(f.Points[k].N);
            }
        }
    }
    for (ParsedFaceLayer& l : pf.Layers) {
        for (OneLayerPoint& lp : l.Points) {
            if (s.noNSYZ) swap3(lp.Disp);
            if (s.noSSPC) {
                // Without SSPC the top byte still has to be multiplied by the opacity: 128 at
                // opacity 0.5 becomes 64. The clamp keeps the result within one byte.
                const float spec = float(lp.Color >> 24) * lp.Opacity;
                const unsigned top = spec >= 255 ? 255u : (spec > 0 ? unsigned(spec) : 0u);
                lp.Color = (lp.Color & 0x00FFFFFFu) | (top << 24);
            }
        }
    }
    if (v < 2 && texels > 0) {
        // The first forms keep one layer: position and colour of every surface point.
        ParsedFaceLayer base;
        // `ApplyGeometry` has reset the layers for these versions and added a new one, whose ID
        // this record takes.
        base.LayerID = m.Layers.NValues > 0 ? m.Layers[0]->LayerID : 0;
        base.Points.resize(texels);
        int frozen = 0, free = 0;
        for (size_t k = 0; k < texels; ++k) {
            base.Points[k] = OneLayerPoint{f.Points[k].Pos, f.Points[k].Color, 1.0f, 0.0f};
            frozen += f.Points[k].Freeze > 0.999f;
            free += f.Points[k].Freeze < 0.001f;
        }
        // 0 means no texel is frozen, 2 that all are, 1 anything else, even a single half-frozen
        // texel.
        f.FreezeState = free == int(texels) ? 0 : (frozen == int(texels) ? 2 : 1);
        pf.Layers.push_back(std::move(base));
    }
    // The order counts: the layer of the first forms must be in `pf.Layers` before the list is
    // allocated, and a repair has to be done before `FinalizeFace` sees the face.
    GiveLayers(m, f, pf.Layers, texels);
    if (pf.Repair) RepairFace(m, i);
    m.FinalizeFace(unsigned(i));
    s.maxRT = std::max(s.maxRT, int(f.RTIdx));
}

void Log(const char* step) { comms::cLog::Message("%s: done", step); }

// Builds the mesh from the geometry block: vertex tables first, then the faces, then the render
// targets and UV sets they refer to. Versions 0 and 1 leave early with a rebuild of their own and
// get no targets or UV sets here.
void ApplyGeometry(LoadState& s, ParsedGeometry& g) {
    PolyMesh& m = *s.m;
    m.TexWidth = s.renderW;
    m.TexHeight = s.renderH;
    const bool older = g.Version < 2;
    if (older) {
        m.Layers.reset_class(&m.Layers);
        m.AddLayer(true, -1, -1);
    } else if (!g.Faces.empty()) {
        // Faces need a material and a sub-object; a scene without faces (a voxel scene) gets none,
        // so that it is saved again as it was loaded.
        if (m.Materials.NValues == 0) {
            OneMaterial* mt = new OneMaterial;
            mt->Name.Assign(s.name.c_str());
            m.AddMaterial(mt);
        }
        if (m.SubObjects.NValues == 0) {
            OneSubObject* so = new OneSubObject;
            so->Name.Assign(s.name.c_str());
            m.AddSubObject(so);
        }
    }
    ApplyVertices(s, g);
    const int count = int(g.Faces.size());
    for (int i = 0; i < count; ++i) m.Faces.Add(OneFace::Fresh());
    for (int i = 0; i < count; ++i) {
        Progress(i, count);
        ApplyFace(s, g, i);
    }
    if (older) {
        Log("Faces");
        SetCellSizeAndScale(s);
        m.CreateUVEdgesInfo();
        Log("CreateUVEdgesInfo");
        m.SetAllDirty();
        Log("SetAllDirty");
        m.PutFacesInCells();
        Log("PutFacesInCells");
        m.UpdateDirtyFaces(false, -1);
        Log("UpdateDirtyFaces");
        m.CreateMeshes();
        Log("CreateMeshes");
        return;
    }
    SetCellSizeAndScale(s);
    m.CreateUVEdgesInfo();
    while (m.RenderTargets.NValues <= s.maxRT) m.RenderTargets.Add(new MRenderTarget);
    // A target stored without a size (or with a negative one) would get textures of no pixels,
    // into which its faces' paint cannot be drawn: it takes the render size like a new one, and
    // the default size where the render size itself is missing.
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        MRenderTarget* rt = m.RenderTargets[i];
        if (rt == nullptr || (rt->rtSizeX > 0 && rt->rtSizeY > 0)) continue;
        const bool sized = s.renderW > 0 && s.renderH > 0;
        rt->rtSizeX = sized ? s.renderW : kDefaultRenderSize;
        rt->rtSizeY = sized ? s.renderH : kDefaultRenderSize;
    }
    if (m.UVSets.NValues == 0) {
        // Without stored UV sets each material gets one of its own at the render size: three
        // materials give sets 0, 1 and 2, each listing the material of the same index.
        for (int k = 0; k < m.Materials.NValues; ++k) {
            RTUVSet* set = new RTUVSet;
            set->Name.Assign(m.Materials[k]->Name.GetText());
            set->uvTexSizeX = s.renderW;
            set->uvTexSizeY = s.renderH;
            set->MtlsList.Add(new OneMtlInUVSet);
            set->MtlsList[0]->MtlIndex = k;
            m.UVSets.Add(set);
        }
    }
    // Converts the layers before the render target calls below. `AfterBlocks` repeats this for
    // layers that came later, and `converted` keeps the ones done here from changing again.
    if (s.noNBLN) ConvertColorOps(s);
    m.CreateMultiRenderTargets(0);
    m.Apply_MT_Attrib(0, 0, 50);
    m.Apply_MT_Normals(0, 50, 50);
    Log("Faces");
    m.SetupUVIds();
    Log("SetupUVIds");
    m.SetAllDirty();
    Log("SetAllDirty");
}

void ApplyToolChunk(const ParsedBlock& b, const char* path) {
    UseToolChunk(b, path, [&](BinStream& in) { b.Tool->LoadData(in); });
}

// Routes one block to its handler. Geometry, texel stores and tool chunks are recognised by the
// pointer set in the block, not by tag, and the tool test comes last, so a tool cannot take over a
// known tag. An unknown tag is logged and the load goes on.
void ApplyBlock(LoadState& s, ParsedBlock& b) {
    PolyMesh& m = *s.m;
    const unsigned t = b.Tag;
    if (t == kNSYZ) s.noNSYZ = false;
    else if (t == kSSPC) s.noSSPC = false;
    else if (t == kNBLN) s.noNBLN = false;
    else if (t == kEPTH) m.ExchangePath = b.Text.c_str();
    else if (t == kMSSK) {
        m.Scale = b.Floats[0];
        m.Shift = comms::cVec3(b.Floats[1], b.Floats[2], b.Floats[3]);
        m.CellSize = b.Floats[4];
        s.sawMSSK = true;
    } else if (t == kSYPL) {
        // The symmetry is the open scene's: a file merged into another mesh keeps it.
        if (&m != &PMS) return;
        PenFrameState::SymmetryMask = b.Ints[0];
        PenFrameState::SymmetryType = b.Ints[1];
        PenFrameState::SymmCenter = comms::cVec3(b.Floats[0], b.Floats[1], b.Floats[2]);
    } else if (t == kRNDR) {
        s.renderW = b.Ints[0];
        s.renderH = b.Ints[1];
    } else if (t == kUVS0) {
        MemoryBinStream data;
        data.Write(b.Bytes.data(), (long long)b.Bytes.size());
        data.SetReadPos(0);
        m.UVSetStore.Restore(data);
    } else if (t == kSUBD) {
        for (const SubdRecord& r : b.Subd) m.SubdRecords.Add(r);
    } else if (t == kPOS0) {
        m.Pos0.Clear();
        for (const comms::cVec3& p : b.Positions) m.Pos0.Add(p);
    } else if (t == kVMAP) {
        m.VMapHash.reset();
        for (const auto& e : b.VMap) m.VMapHash.add(e.first, e.second);
    } else if (t == kMTEX) {
        // Surfaces pair with materials by position, so the materials must be loaded first; surplus
        // surfaces are ignored. An empty surface still reaches `ReStore`, as an empty file.
        for (size_t i = 0; i < b.Surfaces.size() && int(i) < m.Materials.NValues; ++i) {
            comms::cFile file;
            if (!b.Surfaces[i].empty()) file.Copy(b.Surfaces[i].data(), int(b.Surfaces[i].size()), nullptr);
            m.Materials[int(i)]->Surface.ReStore(file);
        }
    } else if (t == kPBF1) {
        ApplyPointLists(m, b.PointLists);
    } else if (t == kLR01) {
        ApplyLayers(s, b.Ints[0], b.Text);
    } else if (b.Geometry) {
        ApplyGeometry(s, *b.Geometry);
    } else if (b.Store) {
        ApplyTexelStore(s, *b.Store);
    } else if (t == kMTLS || t == kOBJS || t == kRNTS || t == kUVST || t == kVMTP) {
        ApplyText(s, b);
    } else if (b.Tool != nullptr) {
        ApplyToolChunk(b, s.path);
    } else {
        comms::cLog::Warning("%s: Unknown block found in HDB file: %s!", s.path, TagText(t).c_str());
    }
}

// Looks up the textures of targets that show a texture file. Targets with a store are left out, as
// `ApplyTexelStore` has given them their own. A name that yields -1 falls back to the grey
// texture.
void UseExternalTextures(PolyMesh& m) {
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        MRenderTarget* rt = m.RenderTargets[i];
        if (rt == nullptr || !rt->UseExternalTexture || rt->Store != nullptr) continue;
        rt->NormalTexture = IRS->GetTextureID("Textures\\whitet.dds", false);
        rt->ColorTexture = IRS->GetTextureID(rt->ExtTextureName.GetText(), false);
        if (rt->ColorTexture == -1) rt->ColorTexture = IRS->GetTextureID("Textures\\grey.dds", false);
    }
}

// Runs once all blocks are in, because layers, point lists and texel stores may follow the
// geometry, and cells, meshes and padding have to be derived from the final data. For versions 0
// and 1 this repeats steps `ApplyGeometry` has already run.
void AfterBlocks(LoadState& s) {
    PolyMesh& m = *s.m;
    ModelPointsScope::CompactAll();
    if (s.noNBLN) ConvertColorOps(s);
    UseExternalTextures(m);
    m.PutFacesInCells();
    Log("PutFacesInCells");
    m.UpdateDirtyFaces(false, -1);
    Log("UpdateDirtyFaces");
    m.CreateMeshes();
    Log("CreateMeshes");
    m.CreatePaddingInfo();
    Log("CreatePaddingInfo");
    ++PolyMesh::LastStamp;
    PenInterfaceFrameState::NeedRecreate = true;
    Log("CreatePointsCorrespondence");
    // A scene painted per pixel keeps the frames it was painted with.
    if (!PenInterface::DetectDP()) {
        CreateTangentSpaceFromBasicNormals(m, false);
        Log("CreateTangentSpaceFromBasicNormals");
    }
    m.SetDefaultCurrMtl();
    FixLayers(&m);
    comms::cLog::Message("Loading: done");
}

} // namespace

// Clears the mesh, applies the blocks in file order and then rebuilds. Because of the clearing, a
// merge needs a mesh of its own. The path must not be null, as `BaseName` makes a string of it.
void ApplyParsedScene(PolyMesh& mesh, ParsedScene& scene, const char* path) {
    if (&mesh == &PMS) AppOpt.AddFileToRecent(path);
    comms::cLog::Message("Loading file: %s", path);
    AppOpt.PostponeAutosave();
    mesh.Clear(&mesh != &PMS);
    LoadState s;
    s.m = &mesh;
    s.path = path;
    s.name = BaseName(path);
    mesh.TotalPoints = 0;
    long long offset = 0;
    int logged = 0;
    for (ParsedBlock& b : scene.Blocks) {
        if (logged < kMaxLoggedBlocks) {
            comms::cLog::Message("%08X : %s : %d bytes", unsigned(offset), TagText(b.Tag).c_str(), int(b.Size));
            ++logged;
        }
        // The 8 bytes are the tag and the size before each payload: a block of 100 bytes at 0 puts
        // the next at 108. The sum runs on past the log limit.
        offset += (long long)b.Size + 8;
        ApplyBlock(s, b);
    }
    AfterBlocks(s);
}
