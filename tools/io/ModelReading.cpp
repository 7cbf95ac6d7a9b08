/*
 * Converts a mesh container into the vertices, faces, materials and UV sets of a paint mesh.
 * InternalReadObj first rejects damaged input, then copies the import record, vertex maps and
 * materials, repairs the polygon stream in place, and adds positions and normals. A Converter then
 * walks the repaired stream and builds one face per polygon, sharing corner records between faces
 * where every attribute agrees. Container indices are used unchanged as mesh indices, so the lists
 * must be copied whole and in order.
 */
#include "tools/io/ModelReading.h"

#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/cLog.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/MeshConversionCheck.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

using comms::cMeshConatainer;
using comms::cVec2;
using comms::cVec3;

namespace {

// Normals of one position closer than this (squared) are one normal.
constexpr float kNormalMergeDistanceSq = 0.000001f;

// Two corners share one mesh record only if all five values agree. Material holds the whole head
// word, UV set included, and Orientation keeps faces with mirrored UVs from sharing records with
// unmirrored ones.
struct CornerKey {
    int Position, TexCoord, Normal, Material, Orientation;
    bool operator==(const CornerKey& o) const {
        return Position == o.Position && TexCoord == o.TexCoord && Normal == o.Normal && Material == o.Material &&
               Orientation == o.Orientation;
    }
};

struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        size_t h = size_t(unsigned(k.Position));
        for (int part : {k.TexCoord, k.Normal, k.Material, k.Orientation}) h = h * 1000003u ^ size_t(unsigned(part));
        return h;
    }
};

struct MergedNormal {
    cVec3 Vector;
    int Index;
};

// Keeps the stream as it was imported, with its -1 indices and the polygons that are dropped
// later, so it must run before RepairPolygons.
void CopyImportRecord(PolyMesh& mesh, const cMeshConatainer& c) {
    OneUVSet& record = mesh.UVSetStore;
    record.Free();
    for (int i = 0; i < c.TexCoords.Count(); ++i) record.TexCoords.Add(OneUVSet::UV{c.TexCoords[i].x, c.TexCoords[i].y});
    for (int i = 0; i < c.Raw.Count(); ++i)
        record.Polygons.Add(OneUVSet::PolyRecord{c.Raw[i][0], c.Raw[i][1], c.Raw[i][2]});
}

void CopyVertexMaps(PolyMesh& mesh, const cMeshConatainer& c) {
    for (int i = 0; i < c.VertexMaps.Count(); ++i) {
        auto* type = new VMapType;
        type->Name.Assign(c.VertexMaps[i].Name.ToCharPtr());
        type->Type = c.VertexMaps[i].Type;
        mesh.VMapTypes.Add(type);
    }
    for (int i = 0; i < c.VertexMapValues.Count(); ++i) {
        const cMeshConatainer::VertexMapValue& v = c.VertexMapValues[i];
        // All four values are copied whatever the dimension of the map.
        VMapElm element{v.Map, unsigned(v.Dimension), {v.Values[0], v.Values[1], v.Values[2], v.Values[3]}};
        mesh.VMapHash.add(unsigned(v.Vertex), element);
    }
}

// A new material or sub-object of that name.
template <class Record> Record* Named(const char* name) {
    auto* record = new Record;
    record->Name.Assign(name);
    return record;
}

void CopyMaterials(PolyMesh& mesh, const cMeshConatainer& c) {
    for (int i = 0; i < c.Objects.Count(); ++i) mesh.AddSubObject(Named<OneSubObject>(c.Objects[i].Name.ToCharPtr()));
    for (int i = 0; i < c.Materials.Count(); ++i) {
        const comms::cSurface& s = c.Materials[i];
        OneMaterial* m = Named<OneMaterial>(s.Name.ToCharPtr());
        m->TexName.Assign(s.Maps[0].File.ToCharPtr());
        m->Map2.Assign(s.Maps[1].File.ToCharPtr());
        m->Map3.Assign(s.Maps[2].File.ToCharPtr());
        m->Map4.Assign(s.Maps[3].File.ToCharPtr());
        m->UseLimitAngle = s.Smoothing;
        // The surface keeps its smoothing angle in radians, the material in degrees.
        m->LimitAngle = s.SmoothingAngle * float(180.0 / M_PI);
        // Zero means that no face uses the material yet; SetIndices replaces it at the first face
        // that does.
        m->TexSizeX = m->TexSizeY = 0;
        m->Surface = s;
        mesh.AddMaterial(m);
    }
    for (int i = 0; i < c.TextureNames.Count(); ++i) {
        auto* set = new RTUVSet;
        set->Name.Assign(c.TextureNames[i].ToCharPtr());
        mesh.UVSets.Add(set);
    }
    RTUVSet::BoundNames(mesh.UVSets);
    mesh.SetDefaultCurrMtl();
}

// Drops the polygons the conversion does not keep and supplies the missing texture coordinates
// and normals, in place; the lists grow only to indices that -1 stood for.
void RepairPolygons(cMeshConatainer& c, bool& noTexCoords) {
    // The write position never passes the read position, so kept polygons can be moved down within
    // the same list.
    int write = 0;
    for (int at = 0; at < c.Raw.Count();) {
        // The count is read before the copy, because moving a polygon down may overwrite its own
        // head record.
        const int n = c.Raw[at][0];
        if (PolygonAccepted(c, at)) {
            for (int k = 0; k <= n; ++k) c.Raw[write + k] = c.Raw[at + k];
            for (int k = 1; k <= n; ++k) {
                comms::cVec<int, 3>& corner = c.Raw[write + k];
                // A missing texture coordinate becomes index 0. If the list is empty, one (0, 0)
                // entry is added and noTexCoords is set; the flag is never cleared here, so the
                // caller must initialise it.
                if (corner[1] == -1) corner[1] = 0;
                // A missing normal takes the index of its position. With no normals at all, a
                // corner at position 5 grows the list to six zero vectors.
                if (corner[2] == -1) corner[2] = corner[0];
                if (corner[1] >= c.TexCoords.Count()) {
                    c.TexCoords.Add(cVec2(0, 0), corner[1] + 1 - c.TexCoords.Count());
                    noTexCoords = true;
                }
                if (corner[2] >= c.Normals.Count()) c.Normals.Add(cVec3::Zero, corner[2] + 1 - c.Normals.Count());
            }
            write += n + 1;
        }
        at += n + 1;
    }
    c.Raw.SetCount(write);
}

// Faces of five corners or more begin at their most concave corner, so that the fan the paint
// mesh makes of them stays inside the polygon.
int StartCorner(const cMeshConatainer& c, int at) {
    const int n = c.Raw[at][0];
    if (n <= 4) return 0;
    const auto position = [&](int i) { return c.Positions[c.Raw[at + 1 + (i + n) % n][0]]; };
    // The cross product of the two edges at a corner. Its direction flips between convex and
    // concave corners, and its length grows with the edges as well as the angle.
    const auto turnVector = [&](int i) {
        const cVec3 p = position(i);
        return cVec3::Cross(position(i - 1) - p, position(i + 1) - p);
    };
    cVec3 normal = cVec3::Zero;
    for (int i = 0; i < n; ++i) normal += turnVector(i);
    normal.Normalize();
    int start = 0;
    float smallest = 0;
    // Only a turn against the summed normal is negative, so a convex polygon keeps corner 0. For
    // (0,0), (4,0), (4,4), (2,1), (0,4) the turns are 16, 16, 8, -12 and 8, so the face starts at
    // corner 3.
    for (int i = 0; i < n; ++i) {
        const float turn = cVec3::Dot(turnVector(i), normal);
        if (turn < smallest) {
            smallest = turn;
            start = i;
        }
    }
    return start;
}

// 1 when the polygon runs counter-clockwise in texture space.
int UVOrientation(const cMeshConatainer& c, int at) {
    const int n = c.Raw[at][0];
    const auto uv = [&](int k) { return c.TexCoords[c.Raw[at + 1 + k][1]]; };
    const cVec2 origin = uv(0);
    // Sums twice the signed area of the triangle fan from corner 0: (0,0), (1,0), (1,1) gives 1. A
    // degenerate layout with zero area counts as clockwise.
    double area = 0;
    for (int k = 2; k < n; ++k) {
        const cVec2 a = uv(k - 1) - origin, b = uv(k) - origin;
        area += double(a.x) * b.y - double(a.y) * b.x;
    }
    return area > 0 ? 1 : 0;
}

// The list index when it names a record of the mesh; else record 0, made under the import
// name when the mesh has none yet.
template <class Record, class Make> int RecordOrFirst(ClassArray<Record>& list, int index, Make make, PolyMesh& mesh) {
    if (index >= 0 && index < list.NValues) return index;
    if (list.NValues == 0) make(mesh);
    return 0;
}

// Call AddFace for each polygon of the repaired stream, then FillUVSetMaterials once. The mesh,
// the container and the name are only referenced, so they must outlive the converter.
class Converter {
public:
    Converter(PolyMesh& mesh, const cMeshConatainer& c, const char* name)
        : m_Mesh(mesh), m_C(c), m_Name(name != nullptr ? name : ""), m_Used(size_t(c.TextureNames.Count())) {
        const size_t buckets = size_t(c.Positions.Count() / 2 + 10);
        m_Normals.rehash(buckets);
        m_Corners.rehash(buckets);
    }

    void AddFace(int at) {
        const int n = m_C.Raw[at][0];
        const int word = m_C.Raw[at][1];
        const int start = StartCorner(m_C, at);
        const int orientation = UVOrientation(m_C, at);
        // The new face takes the next free index. SetIndices comes last because it reads Faces at
        // that index, which exists only once corners have been added.
        const unsigned face = unsigned(m_Mesh.Faces.NValues);
        unsigned first = 0;
        for (int j = 0; j < n; ++j) {
            // The corner order is rotated, not reversed: start 3 of 5 corners gives 3, 4, 0, 1, 2.
            const comms::cVec<int, 3>& corner = m_C.Raw[at + 1 + (start + j) % n];
            const unsigned record = CornerRecord(corner[0], corner[1], MergedNormalIndex(corner[0], corner[2]), word,
                                                 orientation);
            if (j == 0) first = record;
            AppendCorner(face, record);
        }
        // Repeating the first corner closes the ring, so a quad stores five entries.
        AppendCorner(face, first);
        SetIndices(face, word, m_C.Raw[at][2]);
    }

    void FillUVSetMaterials() {
        for (int set = 0; set < m_Mesh.UVSets.NValues && set < int(m_Used.size()); ++set)
            for (int material = 0; material < int(m_Used[size_t(set)].size()); ++material)
                if (m_Used[size_t(set)][size_t(material)]) {
                    auto* entry = new OneMtlInUVSet;
                    entry->MtlIndex = material;
                    m_Mesh.UVSets[set]->MtlsList.Add(entry);
                }
    }

private:
    // Returns the index of the first normal seen at this position that lies within 0.001 of the
    // given one. Without this, tiny differences would split corners that should share a record.
    // Normals are compared with that first one only, and never across positions.
    int MergedNormalIndex(int position, int normal) {
        const cVec3 vector = m_C.Normals[normal];
        std::vector<MergedNormal>& known = m_Normals[position];
        for (const MergedNormal& k : known)
            if (cVec3::DistanceSq(k.Vector, vector) < kNormalMergeDistanceSq) return k.Index;
        known.push_back(MergedNormal{vector, normal});
        return normal;
    }

    unsigned CornerRecord(int position, int texCoord, int normal, int word, int orientation) {
        const CornerKey key{position, texCoord, normal, word, orientation};
        const auto found = m_Corners.find(key);
        if (found != m_Corners.end()) return found->second;
        VertexUV corner{};
        corner.PosIndex = position;
        corner.NormalIndex = normal;
        corner.u = corner.U0 = m_C.TexCoords[texCoord].x;
        corner.v = corner.V0 = m_C.TexCoords[texCoord].y;
        const unsigned record = m_Mesh.AddVertexUV(&corner);
        m_Corners.emplace(key, record);
        return record;
    }

    void AppendCorner(unsigned face, unsigned record) {
        m_Mesh.AddFaceVertex(face, record);
        m_Mesh.BaseFaceVerts.add(face, record);
    }

    void SetIndices(unsigned face, int word, int objectIndex) {
        const char* name = m_Name;
        const int object = RecordOrFirst(m_Mesh.SubObjects, objectIndex, [name](PolyMesh& m) {
            m.AddSubObject(Named<OneSubObject>(name));
        }, m_Mesh);
        const int material = RecordOrFirst(m_Mesh.Materials, word == -1 ? -1 : cMeshConatainer::MaterialOf(word),
                                           [name](PolyMesh& m) { m.AddMaterial(Named<OneMaterial>(name)); }, m_Mesh);
        // The upper 16 bits of the word are the UV set: 0x00020005 gives set 2, and -1, which
        // stands for no material, gives set -1.
        const short uvSet = short(unsigned(word) >> 16);
        OneFace& f = m_Mesh.Faces[int(face)];
        f.MtlIdx = (unsigned short)material;
        f.ObjIdx = (unsigned short)object;
        f.RTIdx = uvSet;
        // A non-negative word guarantees a non-negative set index, so the lookup in m_Used stays
        // in range.
        if (word >= 0 && uvSet < int(m_Used.size())) {
            std::vector<bool>& used = m_Used[size_t(uvSet)];
            if (int(used.size()) <= material) used.resize(size_t(material) + 1, false);
            used[size_t(material)] = true;
        }
        if (material < m_Mesh.Materials.NValues) {
            OneMaterial& m = *m_Mesh.Materials[material];
            if (m.TexSizeX == 0) m.TexSizeX = m.TexSizeY = 2048;
        }
    }

    PolyMesh& m_Mesh;
    const cMeshConatainer& m_C;
    const char* m_Name;
    std::unordered_map<int, std::vector<MergedNormal>> m_Normals;
    std::unordered_map<CornerKey, unsigned, CornerKeyHash> m_Corners;
    /// Per UV set, the materials its faces use.
    std::vector<std::vector<bool>> m_Used;
};

} // namespace

void InternalReadObj(PolyMesh& mesh, cMeshConatainer* container, const char* name, bool& noTexCoords) {
    if (container == nullptr) return;
    cMeshConatainer& c = *container;
    // The check precedes every change to the mesh, so a damaged container leaves it as it was.
    const std::string damage = ContainerDamage(c);
    if (!damage.empty()) {
        comms::cLog::Warning("Can't read the model \"%s\" into the paint mesh: %s.", c.Name.ToCharPtr(), damage.c_str());
        return;
    }
    CopyImportRecord(mesh, c);
    CopyVertexMaps(mesh, c);
    CopyMaterials(mesh, c);
    // Must follow CopyImportRecord, which needs the untouched stream, and precede the loop over
    // the normals, since it may add some. The caller's container stays modified.
    RepairPolygons(c, noTexCoords);
    for (int i = 0; i < c.Positions.Count(); ++i) mesh.AddVertexPos(c.Positions[i]);
    // Normals that the converter later merges are added as well; skipping them would shift the
    // indices that corners refer to.
    for (int i = 0; i < c.Normals.Count(); ++i) mesh.AddVertexN(c.Normals[i]);
    Converter converter(mesh, c, name);
    for (int at = 0; at < c.Raw.Count(); at += c.Raw[at][0] + 1) converter.AddFace(at);
    converter.FillUVSetMaterials();
    mesh.SetupUVIds();
    for (int f = 0; f < mesh.Faces.NValues; ++f) mesh.FinalizeFace(unsigned(f));
}
