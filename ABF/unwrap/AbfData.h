/// `AbfData`: the working record of angle-based flattening of one island: the angles solved
/// for, their targets and weights, the gradients, the Lagrange multipliers and one Newton step.
#pragma once

#include <vector>

class UnwrapCluster;
struct UnwEdge;
struct UnwFace;
struct UnwVertex;

class AbfData {
public:
    AbfData();
    ~AbfData();

    void Setup();
    void CalcSinus();
    float CalcSinProduct(const UnwVertex* v, int a) const;
    float CalcAlphaGradient(const UnwFace* f, const UnwEdge* e) const;
    float CalcGradient(UnwrapCluster* island);
    bool InvertMatrix(UnwrapCluster* island);

    // Numbers the island's interior vertices, triangles and angles, sizes the lists and sets the
    // clamped 3D angles, their weights and the per-vertex scaling to a full turn.
    void Prepare(UnwrapCluster* island);

    int interiorCount = 0;
    int faceCount = 0;
    int angleCount = 0;
    std::vector<float> angle;
    std::vector<float> optimalAngle;
    std::vector<float> sinAngle;
    std::vector<float> cosAngle;
    std::vector<float> weight;
    std::vector<float> gradAngle;
    std::vector<float> gradTriangle;
    std::vector<float> gradInterior;
    std::vector<float> multTriangle;
    std::vector<float> multPlanar;
    std::vector<float> multLength;
    std::vector<float> jacobianRows;  // three per angle
    std::vector<float> reducedRhs;
    std::vector<float> reducedScale;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
};
