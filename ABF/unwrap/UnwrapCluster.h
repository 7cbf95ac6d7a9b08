/// `UnwrapCluster`: one UV island as a half-edge triangle mesh, with its unwrapping (conformal
/// on 3D or flattened angles, or planar) and the post-processing every unwrap path uses.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct UnwEdge;
struct UnwFace;

struct UnwVertex {
    int id = 0;           // scratch: position in the island for the conformal solve, interior index in flattening
    int sourceIndex = 0;  // the caller's vertex
    UnwEdge* edge = nullptr;  // a half-edge leaving the vertex; the boundary one on the boundary
    comms::cVec3 pos;
    float uv[2] = {0.0f, 0.0f};
    unsigned char locked = 0;
    unsigned char interior = 1;
};

struct UnwEdge {
    int id = 0;  // 3f + k when created; the angle index during flattening
    UnwVertex* vertex = nullptr;  // origin
    UnwEdge* twin = nullptr;
    UnwEdge* next = nullptr;
    UnwFace* face = nullptr;
};

struct UnwFace {
    int id = 0;
    int sourceFace = 0;
    UnwEdge* edge = nullptr;
};

class UnwrapCluster : public BaseClass {
public:
    UnwrapCluster();
    ~UnwrapCluster() override;

    // Building, in this order.
    void SetCounts(int vertexCount, int faceCount);
    void SetVertex(int i, comms::cVec3 pos, int sourceIndex, float u, float v);
    void SetTriangle(int f, int a, int b, int c, int sourceFace);
    void FinalizeCreation();
    void Clear();

    // Unwrapping. `Unwrap` waits for the process-wide busy flag (at most 20 s) and answers
    // whether UVs were computed; `UnwrapLocked` is the same solve for a caller that holds it or
    // that unwraps on a thread of its own.
    bool Unwrap(bool abf);
    bool UnwrapLocked(bool abf);
    void UnwrapPlanar();
    bool SolveAbf();

    // Post-processing.
    void OptimizeRotation();
    void UVToOrigin();
    void Move(comms::cVec2 d);
    void ScaleUV(float s);
    comms::cVec2 GetCenter() const;
    float GetGeoSquare() const;
    float GetUVSquare() const;
    bool ExportUV(const char* path) const;

    std::vector<UnwVertex> verts;
    std::vector<UnwEdge> edges;
    std::vector<UnwFace> faces;
    std::unordered_multimap<std::uint64_t, UnwEdge*> edgeLookup;
    int vertexCount = 0;
    int edgeCount = 0;
    int faceCount = 0;
    int uvSet = 0;
    void* solverContext = nullptr;
    std::vector<float> abfAngles;
    UnwVertex* pinA = nullptr;
    UnwVertex* pinB = nullptr;
};

/// The busy flag that serialises unwraps sharing the preview worker with the main thread: taken
/// by test-and-set, polled every 20 ms, given up after `timeoutMs` on a monotonic clock.
bool TakeUnwrapBusyFlag(unsigned int timeoutMs = 20000);
void ReleaseUnwrapBusyFlag();

float GetVecCos(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
float GetVecAngle(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
void GetTriangleAngles(const comms::cVec3& A, const comms::cVec3& B, const comms::cVec3& C, float& a0, float& a1,
                       float& a2);
void GetFaceAngles(const UnwFace* face, float& a0, float& a1, float& a2);

/// Half the length of (b - a) x (c - a).
float CalcSquare(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
/// Reverses the list in place.
void InvA(DynArray<unsigned int, 15>& list);
