// The current layer, a layer's visibility and opacities, and making a changed layer's paint
// show: its faces and texel blocks recomposed, the vertices it moved re-derived.
#include "paint/layers/LayerWalks.h"

#include <cmath>
#include <vector>

// Changes one property of a layer and makes the result show. The visibility and transparency
// setters end up in InvalidateLayer, which marks the texel stores and recomputes the faces that
// list the layer. The transparency setters also store the layers text before the change and drop
// it to undo afterwards, an order that must hold for the old value to be recorded. Switching the
// current layer only informs the stores, and only when the id differs.
void PolyMesh::SetActiveLayer(int id) {
    if (id != CurrLayer) texelwalk::ForEachSceneStore([&](ModelPointsScope& s) { s.SetCurrentLayer(id); });
    CurrLayer = id;
}

void PolyMesh::SetVisible(int id, bool visible) {
    layerwalk::ClearSculptHash();
    GetLayer(id)->Visible = visible;
    InvalidateLayer(id);
}

bool PolyMesh::GetVisible(int id) { return GetLayer(id)->Visible; }

void PolyMesh::SetColorTransparency(int id, float value) {
    StoreLayersInfo(LayersText);
    GetLayer(id)->ColorTransparency = value;
    InvalidateLayer(id);
    DropLayersInfoToUndo(id);
}

void PolyMesh::SetGeometryTransparency(int id, float value) {
    StoreLayersInfo(LayersText);
    GetLayer(id)->DepthTransparency = value;
    InvalidateLayer(id);
    DropLayersInfoToUndo(id);
}

// Collects the affected faces first and builds their normals in a second loop, once the attributes
// of all of them are recomputed.
void PolyMesh::InvalidateLayer(int id) {
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) { s.MarkDirtyLayer(id); });
    std::vector<int> faces;
    for (int f = 0; f < Faces.NValues; ++f) {
        const OneFace& face = Faces[f];
        bool holds = false;
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers; ++k) holds = holds || face.Layers[k].LayerID == id;
        if (!holds) continue;
        DynArray<unsigned int, 15> corners;
        GetFaceVerts(unsigned(f), corners);
        for (int c = 0; c < corners.NValues; ++c) {
            const int v = UVVerts[int(corners[c])].PosIndex;
            if (v >= 0 && v < Verts.NValues) Verts[v].Touched = true;
        }
        AddDirtyFace(unsigned(f));
        CalcFaceAttributesWithLayers(f);
        InvalidateFaceGeometry(unsigned(f), true, true);
        faces.push_back(f);
    }
    for (int f : faces) CreateFaceNormals(f, false);
    for (int i = 0; i < Verts.NValues; ++i) {
        VertexPos& v = Verts[i];
        v.Touched = false;
        // Turns a weighted sum into a position: x = 6 with W = 3 becomes 2. W is then reset to 1,
        // so a later pass leaves the vertex unchanged.
        if (v.W > 0) {
            v.x /= v.W;
            v.y /= v.W;
            v.z /= v.W;
        }
        v.W = 1;
    }
    for (int i = 0; i < Normals.NValues; ++i) {
        comms::cVec3& n = Normals[i];
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A zero-length normal is left as it is, which avoids a division by zero.
        if (length > 0) n = comms::cVec3(n.x / length, n.y / length, n.z / length);
    }
}
