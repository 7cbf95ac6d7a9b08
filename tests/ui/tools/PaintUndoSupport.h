// A scratch undo folder, a small paint mesh behind the undo hooks and readers of step files
// for the paint-side undo record tests.
#pragma once

#include "ClassEngine/reflection/BinFile.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/Main.h"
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

struct Mesh {
    static inline std::vector<UndoFaceState> Faces;
    static inline std::vector<UndoVertexState> Vertices;
    static inline std::vector<UndoCornerState> Corners;
    static inline std::vector<int> Invalidated;
    static inline std::string Saved;
    static inline std::string Layers;
    static inline int CurrentLayer = 0;
    static inline std::vector<StrokeBackupEntry> Table;
};

inline std::vector<unsigned char> ReadStep(int n) {
    std::ifstream in(UndoMaster::StepPath(n), std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline unsigned Word(const std::vector<unsigned char>& b, size_t at) {
    if (at + 4 > b.size()) return 0xDEADBEEF;
    return unsigned(b[at]) | (unsigned(b[at + 1]) << 8) | (unsigned(b[at + 2]) << 16) | (unsigned(b[at + 3]) << 24);
}

inline float FloatAt(const std::vector<unsigned char>& b, size_t at) {
    const unsigned w = Word(b, at);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

inline std::string TagOf(const std::vector<unsigned char>& b) { return b.size() < 4 ? "" : std::string(b.begin(), b.begin() + 4); }

/// A face with a w x h point grid whose freeze values are all `freeze`.
inline UndoFaceState GridFace(unsigned short w, unsigned short h, float freeze, unsigned char state) {
    UndoFaceState f;
    f.Width = w;
    f.Height = h;
    f.FreezeState = state;
    f.Points.assign(size_t(w) * h * UndoFaceState::kPointFloats, 0.5f);
    for (size_t p = 0; p < size_t(w) * h; ++p) f.Points[p * 12 + 7] = freeze;
    return f;
}

class PaintUndo : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/paintundoXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ASSERT_EQ(chdir(folder.c_str()), 0);
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = folder.c_str();
        comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
        UndoHooks::FreeMegabytes = [] { return 100000; };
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
        H::Face = [](int i) { return i >= 0 && i < int(Mesh::Faces.size()) ? &Mesh::Faces[size_t(i)] : nullptr; };
        H::Vertex = [](int i) { return i >= 0 && i < int(Mesh::Vertices.size()) ? &Mesh::Vertices[size_t(i)] : nullptr; };
        H::Corner = [](int i) { return i >= 0 && i < int(Mesh::Corners.size()) ? &Mesh::Corners[size_t(i)] : nullptr; };
        H::InvalidateFaceGeometry = [](int f) { Mesh::Invalidated.push_back(f); };
        H::StrokeBackups = [] { return &Mesh::Table; };
        using L = PaintLayersUndoHooks;
        L::CurrentLayer = [] { return Mesh::CurrentLayer; };
        L::SavedLayersText = [] { return &Mesh::Saved; };
        L::StoreLayersInfo = [] { return Mesh::Layers; };
        L::RestoreLayersInfo = [](const char* text) { Mesh::Layers = text; };
    }
    void TearDown() override {
        for (StrokeBackupEntry& e : Mesh::Table) delete e.Backup;
        Mesh::Table.clear();
        PaintMeshUndoHooks::FaceCount = nullptr;
        PaintMeshUndoHooks::Face = nullptr;
        PaintMeshUndoHooks::Vertex = nullptr;
        PaintMeshUndoHooks::Corner = nullptr;
        PaintMeshUndoHooks::InvalidateFaceGeometry = nullptr;
        PaintMeshUndoHooks::StrokeBackups = nullptr;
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
        if (chdir("/tmp") == 0) std::system(("rm -rf " + folder).c_str());
    }
    std::string folder;
};

} // namespace putest
