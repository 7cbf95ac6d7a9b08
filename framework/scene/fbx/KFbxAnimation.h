/// The animated side of the FBX layer's scene: times, curves and takes, the camera and skeleton
/// attributes of nodes, skin clusters of meshes and bind poses. Filled by the scene reader.
#pragma once

#include "framework/scene/fbx/KFbxXMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace comms {

struct KFbxNode;

/// A time in the file's units: 46186158000 per second.
struct KTime {
    static constexpr int64_t UnitsPerSecond = 46186158000LL;
    static constexpr int64_t UnitsPerMillisecond = 46186158LL;

    int64_t Value = 0;

    /// hours, minutes, seconds, frames and fields at `framesPerSecond`, as one time.
    void SetTime(int hours, int minutes, int seconds, int frames, int fields, double framesPerSecond);
    double GetSecondDouble() const { return double(Value) / double(UnitsPerSecond); }
};

/// One animated value: keys at increasing times. Between keys the value runs linearly (cubic
/// keys too) or holds (constant keys); before the first and after the last key it holds.
struct KFCurve {
    std::vector<int64_t> Times;
    std::vector<float> Values;
    /// Per key: true when the value holds until the next key.
    std::vector<bool> Constant;

    bool Empty() const { return Times.empty(); }
    /// The value at `time`; `fallback` when the curve has no key.
    float Evaluate(KTime time, float fallback) const;
};

/// What one take animates of one node: its transform channels (x, y, z each) and, for a camera,
/// its lens curves. An empty curve leaves the node's own value.
struct KFbxTakeNode {
    KFCurve Translation[3], Rotation[3], Scaling[3];
    KFCurve CameraRoll, CameraFieldOfView, CameraFieldOfViewX, CameraFieldOfViewY, CameraFocalLength;
};

struct KFbxTakeInfo {
    std::string Name;
    KTime LocalStart, LocalStop;
};

struct KFbxGlobalTimeSettings {
    /// The file's time mode number; 14 uses `CustomFrameRate`.
    int TimeMode = 0;
    double CustomFrameRate = 30;
    KTime TimelineStart, TimelineStop;

    /// Frames per second of the time mode; 30 for an unknown mode or a custom rate outside
    /// 0.001 .. 1000000.
    double GetFrameRate() const;
};

struct KFbxSkeleton {
    enum ESkeletonType { eRoot = 0, eLimb = 1, eLimbNode = 2, eEffector = 3 };
    ESkeletonType SkeletonType = eLimbNode;
};

struct KFbxCamera {
    enum EApertureMode { eHorizAndVert = 0, eHorizontal = 1, eVertical = 2, eFocalLength = 3 };
    enum EProjectionType { ePerspective = 0, eOrthogonal = 1 };

    double Position[3] = {0, 0, 0};
    double UpVector[3] = {0, 1, 0};
    double InterestPosition[3] = {0, 0, 0};
    double Roll = 0;
    double NearPlane = 10, FarPlane = 4000;
    int ProjectionType = ePerspective;
    int ApertureMode = eVertical;
    /// Film size in inches.
    double ApertureWidth = 0.816, ApertureHeight = 0.612;
    double SqueezeRatio = 1;
    /// Degrees.
    double FieldOfView = 25.115, FieldOfViewX = 40, FieldOfViewY = 40;
    /// Millimetres.
    double FocalLength = 34.89;

    /// The horizontal field of view in degrees of a lens of that focal length on this film.
    double ComputeFieldOfView(double focalLength) const;
};

/// The control points one joint (`Link`) moves, with their weights, and the bind matrices.
struct KFbxCluster {
    enum ELinkMode { eNormalize = 0, eAdditive = 1, eTotal1 = 2 };
    KFbxNode* Link = nullptr;
    ELinkMode LinkMode = eNormalize;
    std::vector<int> Indices;
    std::vector<double> Weights;
    /// The mesh's and the joint's global transforms at binding.
    KFbxXMatrix Transform, TransformLink;
};

struct KFbxSkin {
    std::vector<KFbxCluster> Clusters;
};

struct KFbxPose {
    std::string Name;
    bool IsBindPose = false;
    std::vector<KFbxNode*> Nodes;
    std::vector<KFbxXMatrix> Matrices;

    /// The index of the node's entry, -1 when the pose does not hold it.
    int Find(const KFbxNode* node) const;
    const KFbxXMatrix& GetMatrix(int index) const { return Matrices[size_t(index)]; }
};

} // namespace comms
