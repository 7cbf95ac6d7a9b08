// The LWO writer's geometry: the tag list and, per object, a layer with its points, morph maps,
// bounding box, UV maps, generic vertex maps, polygons, polygon tags and split UVs.
#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/LwoSurfaces.h"
#include "framework/meshes/LwoWriter.h"
#include "framework/meshes/cData.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshLwo.h"
#include "framework/images/ByteOrder.h"
#include "framework/platform/cFile.h"

#include <limits>
#include <vector>

namespace comms {

namespace {

// Turns a mesh into an LWO2 stream: the flat `Raw` records are split into polygons once, then each
// object becomes a layer with its own point and polygon numbers, made first because later chunks
// refer to them. UVs take two passes sharing one of these records per position. The plain pass
// counts UV changes, the far-off starting value making the first real UV count as one; the split
// pass writes per-polygon UVs where the count passed one. The chunks gather in a buffer, since the
// leading "FORM" header needs their size.
struct PositionUv {
    float u = -100000.0f;
    float v = -100000.0f;
    int changes = 0;
    int set = -1;
};

// One polygon of the stream: its head record and the facts every layer pass asks for.
struct Polygon {
    // Index in `Raw` of the head record; the corners follow it directly, so corner c is at `head +
    // 1 + c`.
    int head = 0;
    int corners = 0;
    int material = 0;
    int texture = 0;
    int object = 0;
};

// Keeps references to the mesh and the output, so both must outlive it. `Raw` must not change
// after construction, because the polygon list holds indices into it.
class LayerWriter {
public:
    LayerWriter(const cMeshConatainer& mesh, cFile& out) : m_Mesh(mesh), m_Out(out) {
        CollectPolygons();
    }

    // The UV set of each surface: the texture index of the last polygon that names it.
    std::vector<int> SurfaceUvSets() const {
        // A surface that no accepted polygon names keeps set 0. Both indices are checked before
        // use because they come straight from the packed head record.
        std::vector<int> sets(static_cast<size_t>(m_Mesh.Materials.Count()), 0);
        for (const Polygon& p : m_Polygons)
            if (p.texture >= 0 && p.texture < m_Mesh.Materials.Count() && p.material >= 0 &&
                p.material < m_Mesh.Materials.Count())
                sets[static_cast<size_t>(p.material)] = p.texture;
        return sets;
    }

    // The names go out in material order because "PTAG" records store the material index as an
    // index into this list; reordering or skipping one would give polygons the wrong surface.
    void WriteTags() {
        cFile body;
        for (int i = 0; i < m_Mesh.Materials.Count(); ++i)
            WriteS0(m_Mesh.Materials[i].Name.ToCharPtr(), body);
        AddChunk(m_Out, LwoId("TAGS"), body);
    }

    // The order matters: `NumberPoints` fills the tables the other steps read, `WritePlainUvs`
    // fills the change counts `WriteSplitUvs` relies on, and "PTAG" and "VMAD" use polygon numbers
    // that refer to the "POLS" chunk before them.
    void WriteLayer(int layer) {
        m_Layer = layer;
        NumberPoints();
        // The member outlives a layer, so it is emptied first; otherwise the "VMPA" body would
        // grow with each layer.
        m_VmapHead.Clear();
        WriteU4(0, m_VmapHead);
        WriteU4(6, m_VmapHead);
        WriteLayerHeader();
        WritePoints();
        WriteMorphMaps();
        WriteBoundingBox();
        WritePlainUvs();
        WriteVertexMaps();
        WritePolygons();
        WritePolygonTags();
        WriteSplitUvs();
    }

private:
    // Walks the stream from head to head. With 5 records and a first head of 4 corners, 4 > 5 - 0
    // - 1 is false, so the polygon is kept and the next head would be 5, the end. A head with no
    // corners still advances by one, so the loop ends.
    void CollectPolygons() {
        const int count = m_Mesh.Raw.Count();
        for (int head = 0; head < count;) {
            const cVec<int, 3>& record = m_Mesh.Raw[head];
            const int corners = record[0];
            // A head whose corners run past the stream ends it: nothing after it can be trusted.
            if (corners < 0 || corners > count - head - 1) break;
            Polygon p;
            p.head = head;
            p.corners = corners;
            // The second field packs two indices: 0x00020005 gives material 5 and texture 2. The
            // shift keeps the sign, so a negative value yields a negative texture, which matches
            // no UV set.
            p.material = record[1] & 0xFFFF;
            p.texture = record[1] >> 16;
            p.object = record[2];
            m_Polygons.push_back(p);
            head += corners + 1;
        }
    }

    int PositionOf(const Polygon& p, int corner) const {
        return m_Mesh.Raw[p.head + 1 + corner][0];
    }

    bool ValidPosition(int position) const {
        return position >= 0 && position < m_Mesh.Positions.Count();
    }

    // A polygon of this layer whose corners all name existing positions; every such polygon
    // is written, also when another object's polygons share its positions.
    bool InLayer(const Polygon& p) const {
        // A polygon without corners passes, so it takes a number and is written with a count of 0.
        if (p.object != m_Layer) return false;
        for (int c = 0; c < p.corners; ++c)
            if (!ValidPosition(PositionOf(p, c))) return false;
        return true;
    }

    // Gives a point number to every position a polygon of this layer uses, in position order,
    // and a polygon number to every polygon written.
    void NumberPoints() {
        // Marks the used positions first and numbers them afterwards, so the order of polygons
        // does not affect point order. If the polygons use positions 5, 2 and 3, then `m_Points`
        // is {2, 3, 5} and `m_Point[5]` is 2; the two tables are inverses of each other.
        const size_t positions = static_cast<size_t>(m_Mesh.Positions.Count());
        m_Point.assign(positions, -1);
        std::vector<char> used(positions, 0);
        m_PolygonNumber.assign(m_Polygons.size(), -1);
        int written = 0;
        for (size_t i = 0; i < m_Polygons.size(); ++i) {
            if (!InLayer(m_Polygons[i])) continue;
            // Numbers run without gaps over the written polygons, so they match their order in
            // "POLS" only as long as `WritePolygons` walks the same list in the same order.
            m_PolygonNumber[i] = written++;
            for (int c = 0; c < m_Polygons[i].corners; ++c)
                used[static_cast<size_t>(PositionOf(m_Polygons[i], c))] = 1;
        }
        m_Points.clear();
        for (size_t i = 0; i < positions; ++i)
            if (used[i]) {
                m_Point[i] = static_cast<int>(m_Points.size());
                m_Points.push_back(static_cast<int>(i));
            }
        // UV records start afresh per layer; change counts left from another object would push
        // shared positions into the split maps.
        m_Uv.assign(positions, PositionUv());
    }

    // Puts the "VMPA" chunk directly ahead of the map it applies to. Split maps do not pass
    // through here.
    void AppendMap(uint32_t tag, const cFile& body) {
        AddChunk(m_Out, LwoId("VMPA"), m_VmapHead);
        AddChunk(m_Out, tag, body);
    }

    void WriteLayerHeader() {
        cFile body;
        WriteU2(static_cast<uint32_t>(m_Layer) & 0xFFFFu, body);
        WriteU2(0, body);
        for (int i = 0; i < 3; ++i) WriteFloat(0.0f, body);
        WriteS0(m_Mesh.Objects[m_Layer].Name.ToCharPtr(), body);
        AddChunk(m_Out, LwoId("LAYR"), body);
    }

    // Mirrors z for the file's coordinate system. Points, morph offsets and the bounding box must
    // all be mirrored alike, and `WritePolygons` reverses the corners to keep the faces turned the
    // same way.
    void WriteVec(const cVec3& v, cFile& body) {
        WriteFloat(v.x, body);
        WriteFloat(v.y, body);
        WriteFloat(-v.z, body);
    }

    void WritePoints() {
        cFile body;
        for (int position : m_Points) WriteVec(m_Mesh.Positions[position], body);
        AddChunk(m_Out, LwoId("PNTS"), body);
    }

    // Each target yields a map with a record for each point of the layer. A null target still
    // yields one, with an empty name and zero offsets, so the number of maps is the same in each
    // layer.
    void WriteMorphMaps() {
        for (int t = 0; t < m_Mesh.MorphTargets.Count(); ++t) {
            const cMeshConatainer::MorphTarget* target = m_Mesh.MorphTargets[t];
            cFile body;
            WriteU4(LwoId("MORF"), body);
            WriteU2(3, body);
            WriteS0(target != nullptr ? target->Name.ToCharPtr() : "", body);
            for (size_t i = 0; i < m_Points.size(); ++i) {
                const int position = m_Points[i];
                WriteVX(static_cast<uint32_t>(i), body);
                // A target that stops short moves the remaining points by nothing.
                const bool has = target != nullptr && position < target->Offsets.Count();
                WriteVec(has ? target->Offsets[position] : cVec3(0.0f, 0.0f, 0.0f), body);
            }
            AppendMap(LwoId("VMAP"), body);
        }
    }

    void WriteBoundingBox() {
        // Without points the limits would keep their starting values and give an inverted box.
        if (m_Points.empty()) return;
        const float big = std::numeric_limits<float>::max();
        float low[3] = {big, big, big};
        float high[3] = {-big, -big, -big};
        for (int position : m_Points) {
            const cVec3& p = m_Mesh.Positions[position];
            // z is negated before comparing: a range of 1 to 3 becomes -3 to -1. Negating the
            // finished limits instead would swap low and high.
            const float v[3] = {p.x, p.y, -p.z};
            for (int k = 0; k < 3; ++k) {
                low[k] = min(low[k], v[k]);
                high[k] = max(high[k], v[k]);
            }
        }
        cFile body;
        for (float v : low) WriteFloat(v, body);
        for (float v : high) WriteFloat(v, body);
        AddChunk(m_Out, LwoId("BBOX"), body);
    }

    // The texture coordinate of a corner, or null when it has none or names none that exists.
    const cVec2* CornerUv(const Polygon& p, int corner) const {
        const int uv = m_Mesh.Raw[p.head + 1 + corner][1];
        return uv >= 0 && uv < m_Mesh.TexCoords.Count() ? &m_Mesh.TexCoords[uv] : nullptr;
    }

    // The plain and the split map of a set share this header; the same type and name tie the
    // per-polygon values to their map.
    void StartUvMap(int set, cFile& body) const {
        WriteU4(LwoId("TXUV"), body);
        WriteU2(2, body);
        WriteS0(m_Mesh.TextureNames[set].ToCharPtr(), body);
    }

    void WritePlainUvs() {
        for (int s = 0; s < m_Mesh.TextureNames.Count(); ++s) {
            for (const Polygon& p : m_Polygons) {
                // Polygons are picked by object here, not by polygon number, so one that `InLayer`
                // rejected can still arrive. That is why each corner's position and point number
                // are checked below before indexing.
                if (p.object != m_Layer || p.texture != s || p.corners < 1) continue;
                for (int c = 0; c < p.corners; ++c) {
                    const int position = PositionOf(p, c);
                    const cVec2* uv = CornerUv(p, c);
                    if (!ValidPosition(position) || m_Point[static_cast<size_t>(position)] < 0 ||
                        uv == nullptr)
                        continue;
                    PositionUv& record = m_Uv[static_cast<size_t>(position)];
                    const float du = record.u - uv->x;
                    const float dv = record.v - uv->y;
                    const float distance = du * du + dv * dv;
                    // The squared distance ignores differences up to about 1e-10. UVs (0.5, 0.5),
                    // (0.5, 0.5), (0.25, 0.5) at one position bring the count to 1, 1 and 2; going
                    // back to the first UV makes it 3, so the count tells one UV from several, not
                    // how many differ.
                    if (static_cast<double>(distance) > 1e-20) ++record.changes;
                    record.u = uv->x;
                    record.v = uv->y;
                    record.set = s;
                }
            }
            cFile body;
            StartUvMap(s, body);
            bool any = false;
            for (int position : m_Points) {
                const PositionUv& record = m_Uv[static_cast<size_t>(position)];
                // Counts carry over from set to set. A position with one UV in set 0 and another
                // in set 1 is written for set 0, reaches 2 in set 1 and is left out there;
                // `WriteSplitUvs` then covers both sets. An equal UV in set 1 leaves the count at
                // 1 and is written for both.
                if (record.changes != 1 || record.set != s) continue;
                WriteVX(static_cast<uint32_t>(m_Point[static_cast<size_t>(position)]), body);
                WriteFloat(record.u, body);
                WriteFloat(record.v, body);
                any = true;
            }
            if (any) AppendMap(LwoId("VMAP"), body);
        }
    }

    void WriteVertexMaps() {
        for (int m = 0; m < m_Mesh.VertexMaps.Count(); ++m) {
            // The matching values are gathered first because the map's header, with its dimension,
            // precedes the records, and a map with no value in this layer is skipped altogether.
            std::vector<int> records;
            for (int i = 0; i < m_Mesh.VertexMapValues.Count(); ++i) {
                const cMeshConatainer::VertexMapValue& value = m_Mesh.VertexMapValues[i];
                if (value.Map == m && ValidPosition(value.Vertex) &&
                    m_Point[static_cast<size_t>(value.Vertex)] >= 0)
                    records.push_back(i);
            }
            if (records.empty()) continue;
            // One dimension serves the whole map, taken from its last matching value and clamped
            // to 0 to 4, so a stored 7 writes four floats per record.
            int dimension = m_Mesh.VertexMapValues[records.back()].Dimension;
            dimension = dimension < 0 ? 0 : (dimension > 4 ? 4 : dimension);
            cFile body;
            WriteU4(static_cast<uint32_t>(m_Mesh.VertexMaps[m].Type), body);
            WriteU2(static_cast<uint32_t>(dimension), body);
            WriteS0(m_Mesh.VertexMaps[m].Name.ToCharPtr(), body);
            for (int i : records) {
                const cMeshConatainer::VertexMapValue& value = m_Mesh.VertexMapValues[i];
                // The layer's own point number: points restart at 0 in every layer.
                WriteVX(static_cast<uint32_t>(m_Point[static_cast<size_t>(value.Vertex)]), body);
                for (int k = 0; k < dimension; ++k) WriteFloat(value.Values[k], body);
            }
            AppendMap(LwoId("VMAP"), body);
        }
    }

    void WritePolygons() {
        cFile body;
        WriteU4(UseLwoSubpatch ? LwoId("PTCH") : LwoId("FACE"), body);
        for (size_t i = 0; i < m_Polygons.size(); ++i) {
            if (m_PolygonNumber[i] < 0) continue;
            const Polygon& p = m_Polygons[i];
            WriteU2(static_cast<uint32_t>(p.corners) & 0xFFFFu, body);
            // Corners go out last to first: negating z mirrors the mesh and flips the winding, and
            // the reversal restores it.
            for (int c = p.corners - 1; c >= 0; --c)
                WriteVX(static_cast<uint32_t>(m_Point[static_cast<size_t>(PositionOf(p, c))]), body);
        }
        AddChunk(m_Out, LwoId("POLS"), body);
    }

    void WritePolygonTags() {
        cFile body;
        WriteU4(LwoId("SURF"), body);
        bool any = false;
        for (size_t i = 0; i < m_Polygons.size(); ++i) {
            if (m_PolygonNumber[i] < 0) continue;
            // The polygon number is the one within this layer's "POLS", not the index in
            // `m_Polygons`, which also counts polygons of other objects and rejected ones.
            WriteVX(static_cast<uint32_t>(m_PolygonNumber[i]), body);
            WriteU2(static_cast<uint32_t>(m_Polygons[i].material), body);
            any = true;
        }
        if (any) AddChunk(m_Out, LwoId("PTAG"), body);
    }

    void WriteSplitUvs() {
        for (int s = 0; s < m_Mesh.TextureNames.Count(); ++s) {
            cFile body;
            StartUvMap(s, body);
            bool any = false;
            for (size_t i = 0; i < m_Polygons.size(); ++i) {
                const Polygon& p = m_Polygons[i];
                if (m_PolygonNumber[i] < 0 || p.texture != s || p.corners < 1) continue;
                for (int c = 0; c < p.corners; ++c) {
                    const int position = PositionOf(p, c);
                    // The index needs no check, as a numbered polygon has only valid positions.
                    // Once a position has several UVs, each of its corners that has a UV gets a
                    // record here, including those equal to the value in the plain map.
                    if (m_Uv[static_cast<size_t>(position)].changes <= 1) continue;
                    any = true;
                    const cVec2* uv = CornerUv(p, c);
                    if (uv == nullptr) continue;
                    WriteVX(static_cast<uint32_t>(m_Point[static_cast<size_t>(position)]), body);
                    WriteVX(static_cast<uint32_t>(m_PolygonNumber[i]), body);
                    WriteFloat(uv->x, body);
                    WriteFloat(uv->y, body);
                }
            }
            if (any) AddChunk(m_Out, LwoId("VMAD"), body);
        }
    }

    const cMeshConatainer& m_Mesh;
    cFile& m_Out;
    std::vector<Polygon> m_Polygons;
    int m_Layer = 0;
    // Body of the "VMPA" chunk, built once per layer and repeated before each "VMAP".
    cFile m_VmapHead;
    std::vector<int> m_Point;          // per position: its number in the layer, or -1
    std::vector<int> m_Points;         // per point of the layer: its position
    std::vector<int> m_PolygonNumber;  // per polygon: its number in the layer's "POLS", or -1
    std::vector<PositionUv> m_Uv;
};

} // namespace

// Writes nothing when `data` is null. Layers follow object order, so the layer number is also the
// index into `Objects`.
void cMeshLwo::Encode(cMeshConatainer& mesh, cData* data) {
    if (data == nullptr) return;
    cFile body;
    LayerWriter layers(mesh, body);
    layers.WriteTags();
    for (int layer = 0; layer < mesh.Objects.Count(); ++layer) layers.WriteLayer(layer);
    AddLwoClipsAndSurfaces(mesh, layers.SurfaceUvSets(), body);
    data->WriteDword(invD(LwoId("FORM")));
    // An IFF size leaves out the id and size fields but includes the form type, hence the 4 added
    // for "LWO2": a body of 100 bytes is recorded as 104. IFF stores these fields big-endian,
    // which is why they go through `invD`.
    data->WriteDword(invD(static_cast<unsigned int>(body.GetCount()) + 4u));
    data->WriteDword(invD(LwoId("LWO2")));
    if (body.GetCount() > 0) data->Write(body.GetData(), body.GetCount());
}

} // namespace comms
