// A scratch undo folder, a small paint mesh behind the undo hooks and readers of step files
// for the paint-side undo record tests.
#pragma once

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
#include "tests/support/ProcessFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PaintUndoState.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace putest {

/// A face of the test mesh: its own storage, and the view the hooks hand out.
struct TestFace {
    unsigned char Mode = 0;
    unsigned char FreezeState = 0;
    bool Visible = true;
    unsigned short Width = 0, Height = 0;
    unsigned short RenderTarget = 0;
    std::vector<float> Points;
    // Runs parallel to LayerData: entry k describes the bytes in LayerData[k].
    std::vector<UndoLayerGrid> LayerGrids;
    std::vector<std::vector<unsigned char>> LayerData;
    std::vector<UndoTexel> Texels;
    std::vector<int> Corners;
    void* Backup = nullptr;
    // Fill returns a pointer to this member, so the view lives only as long as the face stays in
    // place. In a copied face it still points into the source until Fill runs again.
    UndoFaceState View;

    /// Adds a layer grid holding `data`.
    void AddLayer(int id, std::vector<unsigned char> data) {
        LayerData.push_back(std::move(data));
        // The pointers stay null here; Fill sets Data once the storage has settled.
        LayerGrids.push_back(UndoLayerGrid{nullptr, id, nullptr});
    }
    // Rebuilds the view from the current storage on every call, so changes made to the vectors
    // between calls are picked up. Mode, freeze state, visibility and backup go out as pointers,
    // and writes through them reach the face; sizes and counts are plain values.
    UndoFaceState* Fill() {
        View.Mode = &Mode;
        View.FreezeState = &FreezeState;
        View.Visible = &Visible;
        View.Width = Width;
        View.Height = Height;
        View.RenderTarget = RenderTarget;
        // A face without points shows a null pointer, which is how a face with no grid appears to
        // the code under test.
        View.Points = Points.empty() ? nullptr : Points.data();
        // Relinked each time because adding a layer or resizing can replace the buffers.
        for (size_t k = 0; k < LayerGrids.size(); ++k) LayerGrids[k].Data = LayerData[k].data();
        View.LayerGrids = LayerGrids.data();
        View.LayerCount = int(LayerGrids.size());
        View.Texels = Texels.empty() ? nullptr : Texels.data();
        View.TexelCount = int(Texels.size());
        View.Corners = Corners;
        View.Backup = &Backup;
        return &View;
    }
    // Discards the old points and layers and leaves zeroed ones; mode, freeze state, texels and
    // corners are kept. Each layer gets 24 bytes per point, so a 2 x 3 grid has 144. Returns a
    // fresh view, since the old pointers no longer hold.
    UndoFaceState* Resize(int w, int h, int layers) {
        Width = static_cast<unsigned short>(w);
        Height = static_cast<unsigned short>(h);
        Points.assign(size_t(w) * size_t(h) * UndoFaceState::kPointFloats, 0.0f);
        LayerGrids.assign(size_t(layers), UndoLayerGrid{});
        LayerData.assign(size_t(layers), std::vector<unsigned char>(size_t(w) * size_t(h) * 24, 0));
        return Fill();
    }
};

struct TestVertex {
    comms::cVec3 Pos = comms::cVec3::Zero;
    bool Touched = false;
    UndoVertexState View;
    // The view points at the vertex's own members, so a restore through it changes Pos and Touched
    // directly.
    UndoVertexState* Fill() {
        View = UndoVertexState{&Pos, &Touched};
        return &View;
    }
};

struct TestCorner {
    float u = 0, v = 0;
    float u2 = 0, v2 = 0;
    UndoCornerState View;
    // Exposes both coordinate pairs by address, in the same way as the vertex view.
    UndoCornerState* Fill() {
        View = UndoCornerState{&u, &v, &u2, &v2};
        return &View;
    }
};

// The state behind the hooks. It is static because the hook lambdas capture nothing, and shared by
// all tests, so SetUp empties it. Growing Faces, Vertices or Corners may move the elements and
// leaves views handed out earlier dangling.
struct Mesh {
    static inline std::vector<TestFace> Faces;
    static inline std::vector<TestVertex> Vertices;
    static inline std::vector<TestCorner> Corners;
    // Face indices in call order, with repeats kept.
    static inline std::vector<int> Invalidated;
    // Handed out by pointer, so the code under test can empty it; Layers below is the live text
    // that storing reads and restoring overwrites.
    static inline std::string Saved;
    static inline std::string Layers;
    static inline int CurrentLayer = 0;
    static inline std::vector<StrokeBackupEntry> Table;
};

// Reads the raw bytes without skipping whitespace. A file that cannot be opened gives an empty
// vector.
inline std::vector<unsigned char> ReadStep(int n) {
    std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    // A read past the end gives a marker value, so a short record fails its comparison and does
    // not index out of bounds.
    if (at + 4 > b.size()) return 0xDEADBEEF;
    // The lowest byte comes first: 0C 00 00 00 reads as 12. Casting before the shift keeps a high
    // top byte out of signed overflow.
    return unsigned(b[at]) | (unsigned(b[at + 1]) << 8) | (unsigned(b[at + 2]) << 16) | (unsigned(b[at + 3]) << 24);
}

// Reinterprets the bits of the word, with no numeric conversion; past the end it yields the
// marker's bits as a float.
inline float FloatAt(const std::vector<unsigned char>& b, size_t at) {
    const unsigned w = Word(b, at);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// Gives the four bytes in file order, or an empty string for a shorter record.
inline std::string TagOf(const std::vector<unsigned char>& b) { return b.size() < 4 ? "" : std::string(b.begin(), b.begin() + 4); }

/// A face with a w x h point grid whose freeze values are all `freeze`.
inline TestFace GridFace(unsigned short w, unsigned short h, float freeze, unsigned char state) {
    TestFace f;
    f.Width = w;
    f.Height = h;
    f.FreezeState = state;
    // The 0.5 filler differs from the zeros Resize writes, so restored points can be told from
    // blank ones.
    f.Points.assign(size_t(w) * h * UndoFaceState::kPointFloats, 0.5f);
    // The freeze value is float 7 of each 12-float point: point 2 writes Points[31].
    for (size_t p = 0; p < size_t(w) * h; ++p) f.Points[p * 12 + 7] = freeze;
    return f;
}

class PaintUndo : public ::testing::Test {
protected:
    // Starts each test from empty makers, steps, tools and mesh, then installs the hooks. A
    // derived fixture must register its makers after this call.
    void SetUp() override {
        // Answers every message box at once with 1, so no test waits for a user.
        comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
        UndoHooks::FreeMegabytes = [] { return 100000; };
        // Makers are registered with new and Clear is preceded by delete, so the list's entries
        // must be heap objects that nobody else frees.
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
        UndoMaster::RemoveAllFromDisk();
        BasicTool::Tools.Clear();
        Mesh::Faces.clear();
        Mesh::Vertices.clear();
        Mesh::Corners.clear();
        Mesh::Invalidated.clear();
        Mesh::Saved.clear();
        Mesh::Layers.clear();
        Mesh::CurrentLayer = 0;
        Mesh::Table.clear();
        using H = PaintMeshUndoHooks;
        H::FaceCount = [] { return int(Mesh::Faces.size()); };
        // An index outside the mesh gives null; a valid one refreshes the view before returning
        // it.
        H::Face = [](int i) { return i >= 0 && i < int(Mesh::Faces.size()) ? Mesh::Faces[size_t(i)].Fill() : nullptr; };
        H::Vertex = [](int i) { return i >= 0 && i < int(Mesh::Vertices.size()) ? Mesh::Vertices[size_t(i)].Fill() : nullptr; };
        H::Corner = [](int i) { return i >= 0 && i < int(Mesh::Corners.size()) ? Mesh::Corners[size_t(i)].Fill() : nullptr; };
        H::ResizeFace = [](int i, int w, int h, int layers) {
            return i >= 0 && i < int(Mesh::Faces.size()) ? Mesh::Faces[size_t(i)].Resize(w, h, layers) : nullptr;
        };
        H::InvalidateFaceGeometry = [](int f) { Mesh::Invalidated.push_back(f); };
        // Returns the table itself, so entries added or removed by the code under test show up in
        // Mesh::Table.
        H::StrokeBackups = [] { return &Mesh::Table; };
        using L = PaintLayersUndoHooks;
        L::CurrentLayer = [] { return Mesh::CurrentLayer; };
        L::SavedLayersText = [] { return &Mesh::Saved; };
        L::StoreLayersInfo = [] { return Mesh::Layers; };
        L::RestoreLayersInfo = [](const char* text) { Mesh::Layers = text; };
    }
    void TearDown() override {
        // Backups still in the table are owned by the test at this point and must be deleted
        // before the entries go.
        for (StrokeBackupEntry& e : Mesh::Table) delete e.Backup;
        Mesh::Table.clear();
        PaintMeshUndoHooks::FaceCount = nullptr;
        PaintMeshUndoHooks::Face = nullptr;
        PaintMeshUndoHooks::Vertex = nullptr;
        PaintMeshUndoHooks::Corner = nullptr;
        PaintMeshUndoHooks::ResizeFace = nullptr;
        PaintMeshUndoHooks::InvalidateFaceGeometry = nullptr;
        PaintMeshUndoHooks::StrokeBackups = nullptr;
        // SetUp leaves this hook and several below unset; they are cleared here in case a test
        // installed its own.
        PaintMeshUndoHooks::FaceCorners = nullptr;
        PaintMeshUndoHooks::TexelFreezeWord = nullptr;
        PaintMeshUndoHooks::ReplayBackupItem = nullptr;
        PaintLayersUndoHooks::CurrentLayer = nullptr;
        PaintLayersUndoHooks::SavedLayersText = nullptr;
        PaintLayersUndoHooks::StoreLayersInfo = nullptr;
        PaintLayersUndoHooks::RestoreLayersInfo = nullptr;
        TexelStorageUndoHooks::Detect = nullptr;
        TexelStorageUndoHooks::CollectBlocks = nullptr;
        TexelStorageUndoHooks::RestoreBlock = nullptr;
        ToolUndoHooks::ActiveCurveTool = nullptr;
        ToolUndoHooks::GetCurvePoints = nullptr;
        ToolUndoHooks::SetCurvePoints = nullptr;
        ToolUndoHooks::SelFaces = nullptr;
        ToolUndoHooks::VertexSelection = nullptr;
        UndoHooks::FreeMegabytes = nullptr;
        comms::cCoreHooks::MessageBox = nullptr;
        BasicTool::Tools.Clear();
        for (int i = 0; i < UndoMaster::Makers.NValues; ++i) delete UndoMaster::Makers[i];
        UndoMaster::Makers.Clear();
    }
    // Initialised while the fixture is constructed, so ProcessFolder has run before SetUp removes
    // old steps.
    const std::string folder = testsupport::ProcessFolder();
};

} // namespace putest
