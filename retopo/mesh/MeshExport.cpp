// Export of the retopology mesh into a mesh container: every face, the visible faces grouped by
// layer and UV set, or the selected faces. Positions go back into the coordinates of the model
// file the paint mesh came from; under symmetry they are snapped onto the mirror plane first.
// Parked vertex slots are never written, so the container holds no far-away points.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/meshes/cMeshConatainer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/polysculpt/limit/MeshCoarsing.h"
#include "ui/options/AppOptions.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using Triple = comms::cVec<int, 3>;

const char* NameOf(const _str& name) { return name.GetText(); }

// Compares the whole name exactly; empty slots in the list are passed over.
template <class T>
bool NameTaken(ClassArray<T>& list, const std::string& name) {
    for (int i = 0; i < list.NValues; ++i) {
        if (list[i] != nullptr && name == NameOf(list[i]->Name)) return true;
    }
    return false;
}

// The first of name, then name followed by "format" with 1, 2, ... that no record bears.
template <class T>
std::string UniqueName(ClassArray<T>& list, const std::string& name, const char* format) {
    std::string candidate = name;
    // With "Skin" and "Skin_1" taken and the format "_%d", the result is "Skin_2". The search ends
    // at 9999, and that last candidate is returned without a test. The buffer holds only the
    // suffix, so a long name is not cut.
    for (int k = 1; k < 10000 && NameTaken(list, candidate); ++k) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, k);
        candidate = name + buffer;
    }
    return candidate;
}

// The file name of a path, without folder and extension.
std::string FileNamePart(const char* path) {
    comms::cStr text(path);
    text.RemoveFilePath();
    text.RemoveFileExtension();
    return text.ToCharPtr();
}

// Layer names joined with "_", stopped once the text is longer than 40 characters.
std::string JoinedLayerNames(ClusteredMesh& m, const std::vector<bool>* used) {
    std::vector<int> layers;
    // Without a filter every layer counts; with one, it must hold a flag for each entry of Groups.
    for (int g = 0; g < m.Groups.NValues; ++g) {
        if (used == nullptr || (*used)[size_t(g)]) layers.push_back(g);
    }
    if (layers.empty()) return "RetopoSurface";
    std::string text;
    for (size_t i = 0; i < layers.size(); ++i) {
        text += m.Groups[layers[i]] != nullptr ? NameOf(m.Groups[layers[i]]->Name) : "";
        if (i + 1 < layers.size()) text += "_";
        // Tested after a whole name and its separator, so names are never cut in the middle, but
        // the text can pass 40 characters and then end with "_".
        if (text.size() > 40) break;
    }
    return text;
}

// A given path supplies its bare file name. Otherwise the name comes from the layers and is
// numbered until no material of the paint mesh bears it.
std::string ExportName(ClusteredMesh& m, const char* name, const std::vector<bool>* used) {
    if (name != nullptr) return FileNamePart(name);
    return UniqueName(PMS.Materials, JoinedLayerNames(m, used), "%d");
}

// Positions under symmetry and in file coordinates.
class Converter {
public:
    // Keeps a reference to the mesh, which must outlive it. The scale is inverted once here and
    // must not be zero. Symmetry counts only in retopo mode with a mirror mask set.
    explicit Converter(ClusteredMesh& mesh, float extrusion)
        : m(mesh), e(extrusion), inv(1.0f / PMS.Scale),
          symmetry(GeneralPen::SymmetryMask != 0 && mesh.RetopoMode), snap(AppOptions::SymmSnapValue) {}

    // Works on copies, so the mesh itself does not move. The point is snapped first, then pushed
    // out along its normal in mesh units, then scaled and shifted: with Scale 2, Shift.x 1 and no
    // extrusion, x = 4 becomes 3. A vertex without a normal is not extruded.
    comms::cVec3 operator()(int v) const {
        comms::cVec3 p = m.Verts[v];
        comms::cVec3 n = v < m.VertNormals.NValues ? m.VertNormals[v] : comms::cVec3(0, 0, 0);
        if (symmetry) m.CheckPointSymm2(p, false, snap, &n);
        return (p + n * e) * inv + PMS.Shift;
    }
    /// Under symmetry a face lying wholly in the mirror plane is dropped.
    bool Keeps(const DynArray<unsigned int, 15>& ring) const {
        if (!symmetry) return true;
        for (int i = 0; i < ring.NValues; ++i) {
            comms::cVec3 p = m.Verts[int(ring[i])];
            // One corner for which the check returns 1 is enough to keep the face.
            if (m.CheckPointSymm2(p, false, snap, nullptr) == 1) return true;
        }
        return false;
    }

private:
    ClusteredMesh& m;
    float e, inv;
    bool symmetry;
    float snap;
};

// The transform is the identity because the converter has already put the positions into file
// coordinates.
void AddObject(comms::cMeshConatainer& out, const std::string& name) {
    comms::cMeshConatainer::Object object;
    object.Name = name.c_str();
    object.Transform = comms::cMat4::Identity;
    out.Objects.Add(object);
    out.TextureNames.Add(comms::cStr(name.c_str()));
}

// Faces refer to surfaces by number, so surfaces must be added in the order in which the caller
// numbered them.
void AddSurface(comms::cMeshConatainer& out, const std::string& name, const std::string& map) {
    comms::cSurface surface;
    surface.Name = name.c_str();
    surface.Maps[0].File = map.c_str();
    out.Materials.Add(surface);
}

// Writes one face: the header and a corner triple per vertex of its ring.
bool WriteFace(comms::cMeshConatainer& out, const DynArray<unsigned int, 15>& ring,
               const DynArray<unsigned int, 15>& uvRing, const std::vector<int>& position,
               const std::vector<int>& texture, int material) {
    // All corners are checked before anything is written, so a rejected face leaves no partial
    // record in Raw. A position of -1 marks a vertex that was not exported.
    for (int i = 0; i < ring.NValues; ++i) {
        if (ring[i] >= position.size() || position[ring[i]] < 0) return false;
    }
    // The header carries the corner count and the material, so a quad takes five triples in all.
    out.Raw.Add(Triple(ring.NValues, material, 0));
    for (int i = 0; i < ring.NValues; ++i) {
        // Stays -1 when the UV ring is missing or too short, or holds an index out of range such
        // as 0xFFFFFFFF.
        int t = -1;
        if (i < uvRing.NValues && uvRing[i] < texture.size()) t = texture[uvRing[i]];
        out.Raw.Add(Triple(position[ring[i]], t, -1));
    }
    return true;
}

// Parked slots are told apart by x alone.
bool Alive(const comms::cVec3& p) { return p.x < ClusteredMesh::kAliveBound; }

} // namespace

// Writes the vertices and UVs first and keeps their new numbers in two tables, then the faces
// through those tables, then one surface per layer.
void ClusteredMesh::ToMesh(comms::cMeshConatainer* out, float extrusion, const char* name) {
    if (out == nullptr) return;
    const Converter convert(*this, extrusion);
    std::vector<int> position(size_t(Verts.NValues), -1), texture(size_t(UVVerts.NValues), -1);
    for (int v = 0; v < Verts.NValues; ++v) {
        if (!Alive(Verts[v])) continue;
        // Skipped slots shift the numbering: if vertex 1 of three is parked and the container was
        // empty, the table reads 0, -1, 1. Counting from the container also allows for positions
        // it already holds.
        position[size_t(v)] = out->Positions.Count();
        out->Positions.Add(convert(v));
    }
    for (int u = 0; u < UVVerts.NValues; ++u) {
        texture[size_t(u)] = out->TexCoords.Count();
        // The vertical UV axis is flipped for the container, so 0.25 becomes 0.75.
        out->TexCoords.Add(comms::cVec2(UVVerts[u].UV.x, 1.0f - UVVerts[u].UV.y));
    }
    DynArray<unsigned int, 15> ring, uvRing;
    for (int f = 0; f < Faces.NValues; ++f) {
        // An erased face keeps its slot in Faces but has no ring, so it is skipped here.
        if (ToDA(unsigned(f), ring) == 0 || !convert.Keeps(ring)) continue;
        ToDAUV(unsigned(f), uvRing);
        const int group = Faces[f].Group;
        // A layer number out of range is written as material 0; unlike VisToMesh, the face record
        // itself is not corrected.
        WriteFace(*out, ring, uvRing, position, texture, group >= 0 && group < Groups.NValues ? group : 0);
    }
    const std::string exportName = ExportName(*this, name, nullptr);
    AddObject(*out, exportName);
    // Layers without faces get a surface too, because the material number in a face is the plain
    // layer index.
    for (int g = 0; g < Groups.NValues; ++g) {
        const std::string layer = Groups[g] != nullptr ? NameOf(Groups[g]->Name) : "";
        AddSurface(*out, UniqueName(PMS.SubObjects, layer, "_%d"), exportName);
    }
    if (RetopoToolState::MergeCoarsedMesh) PerformCoarsing(*out);
}

// Exports the visible faces with one surface for each pair of layer and UV set that occurs. The
// pairs are marked in a table first, then numbered, and the faces and surfaces both follow those
// numbers.
void ClusteredMesh::VisToMesh(comms::cMeshConatainer* out, float extrusion, const char* name) {
    if (out == nullptr) return;
    // This corrects the mesh itself: layer and UV set numbers past the end become 0 for good.
    // Negative ones stay and are only read as 0 by the two helpers below.
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Group >= Groups.NValues) Faces[f].Group = 0;
        if (Faces[f].UVSet >= UVSets.NValues) Faces[f].UVSet = 0;
    }
    auto groupOf = [&](int f) { return Faces[f].Group < 0 ? 0 : Faces[f].Group; };
    auto setOf = [&](int f) { return Faces[f].UVSet < 0 ? 0 : Faces[f].UVSet; };
    int needed = 0;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Visible && setOf(f) + 1 > needed) needed = setOf(f) + 1;
    }
    // After the correction above, a set can be lacking only when there are none at all. Then
    // needed is 1 for any visible face, and a single set is created.
    while (UVSets.NValues < needed) {
        int k = 0;
        std::string candidate;
        for (;; ++k) {
            candidate = "UvSet" + std::to_string(k);
            if (!NameTaken(UVSets, candidate)) break;
        }
        RetopoUVSet* set = new (std::nothrow) RetopoUVSet;
        // Nothing has been written to the container yet, so a failed allocation leaves it as it
        // was.
        if (set == nullptr) return;
        set->Name.Assign(candidate.c_str());
        set->SetParent(&UVSets);
        UVSets.Add(set);
    }
    const int sets = UVSets.NValues;
    // One row per layer and one column per UV set; -1 means that no visible face uses the pair.
    std::vector<int> table(size_t(Groups.NValues) * size_t(sets), -1);
    std::vector<bool> usedLayers(size_t(Groups.NValues), false), faceMarked(size_t(Faces.NValues), false);
    std::vector<bool> vertMarked(size_t(Verts.NValues), false), uvMarked(size_t(UVVerts.NValues), false);
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!Faces[f].Visible) continue;
        faceMarked[size_t(f)] = true;
        hash_context ctx;
        FaceVerts.start_scan(unsigned(f), ctx);
        while (unsigned int* v = FaceVerts.next(ctx)) {
            if (*v < vertMarked.size()) vertMarked[*v] = true;
        }
        FaceUVVerts.start_scan(unsigned(f), ctx);
        while (unsigned int* u = FaceUVVerts.next(ctx)) {
            if (*u < uvMarked.size()) uvMarked[*u] = true;
        }
        if (groupOf(f) < Groups.NValues) {
            usedLayers[size_t(groupOf(f))] = true;
            table[size_t(groupOf(f)) * size_t(sets) + size_t(setOf(f))] = 0;
        }
    }
    int surfaces = 0;
    for (int& entry : table) {
        // Turns the marks into consecutive numbers, row by row. With two layers and two sets, a
        // table of {-1, 0, 0, -1} becomes {-1, 0, 1, -1}.
        if (entry != -1) entry = surfaces++;
    }
    const Converter convert(*this, extrusion);
    std::vector<int> position(size_t(Verts.NValues), -1), texture(size_t(UVVerts.NValues), -1);
    for (int v = 0; v < Verts.NValues; ++v) {
        // Only vertices of visible faces are written, so hidden parts leave no loose points
        // behind.
        if (!vertMarked[size_t(v)] || !Alive(Verts[v])) continue;
        position[size_t(v)] = out->Positions.Count();
        out->Positions.Add(convert(v));
    }
    for (int u = 0; u < UVVerts.NValues; ++u) {
        if (!uvMarked[size_t(u)]) continue;
        texture[size_t(u)] = out->TexCoords.Count();
        out->TexCoords.Add(comms::cVec2(UVVerts[u].UV.x, 1.0f - UVVerts[u].UV.y));
    }
    DynArray<unsigned int, 15> ring, uvRing;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (!faceMarked[size_t(f)] || ToDA(unsigned(f), ring) == 0 || !convert.Keeps(ring)) continue;
        ToDAUV(unsigned(f), uvRing);
        // Without layers there is no table: such faces all go to material 0.
        const int material = groupOf(f) < Groups.NValues ? table[size_t(groupOf(f)) * size_t(sets) + size_t(setOf(f))] : 0;
        WriteFace(*out, ring, uvRing, position, texture, material);
    }
    AddObject(*out, ExportName(*this, name, &usedLayers));
    // Walks the table in the same order as the numbering, so each surface lands at the number its
    // faces carry.
    for (int g = 0; g < Groups.NValues; ++g) {
        for (int s = 0; s < sets; ++s) {
            if (table[size_t(g) * size_t(sets) + size_t(s)] == -1) continue;
            const std::string layer = Groups[g] != nullptr ? NameOf(Groups[g]->Name) : "";
            const std::string set = UVSets[s] != nullptr ? NameOf(UVSets[s]->Name) : "";
            AddSurface(*out, layer + "_" + set, set);
        }
    }
    // Faces without layers name material 0, which must exist for the file writers.
    if (Groups.NValues == 0 && out->Raw.Count() > 0 && out->Materials.Count() == 0) {
        const std::string set = sets > 0 && UVSets[0] != nullptr ? NameOf(UVSets[0]->Name) : "";
        AddSurface(*out, set, set);
    }
    if (RetopoToolState::MergeCoarsedMesh) PerformCoarsing(*out);
}

// Hides every face that is not selected, runs the visible export, and puts the flags back. A
// selected face that was already hidden is therefore not exported.
void ClusteredMesh::SelToMesh(comms::cMeshConatainer* out, float extrusion, const char* name) {
    std::vector<bool> selected(size_t(Faces.NValues), false);
    for (int i = 0; i < SelFaces.NValues; ++i) {
        // Selected numbers beyond the face table are ignored.
        if (SelFaces[i] < selected.size()) selected[SelFaces[i]] = true;
    }
    std::vector<unsigned char> saved(size_t(Faces.NValues));
    for (int f = 0; f < Faces.NValues; ++f) {
        saved[size_t(f)] = Faces[f].Visible;
        if (!selected[size_t(f)]) Faces[f].Visible = 0;
    }
    VisToMesh(out, extrusion, name);
    // The flags return to their saved values, not simply to visible, so faces hidden before stay
    // hidden.
    for (int f = 0; f < Faces.NValues && size_t(f) < saved.size(); ++f) Faces[f].Visible = saved[size_t(f)];
}
