/// `LayerOpSmooth` and `LayerOpSharpen`: the layer operations that blend every point of a layer
/// with the mean of its four neighbours (sharpening with a negative degree, an unsharp mask);
/// both spread into points without paint of the layer.
#pragma once

#include "paint/layers/BasicLayerOp.h"

class LayerOpSmooth : public BasicLayerOp {
public:
    float Degree = 1;

    const char* GetCommandMessage(int) override { return "SMOOTH_LAYER"; }
    const char* GetCommandHint(int) override { return "SMOOTH_LAYER_HINT"; }
    bool ApplyToEmptyFaces() override { return true; }
    void ApplyToPointOnFace(ModPointInfo* p) override;
    void ApplyToPointPL(ModPointInfoPL* p) override;

    REFLECTED_CLASS(LayerOpSmooth) { RegisterSmoothMembers(); }

protected:
    void RegisterSmoothMembers();
};

class LayerOpSharpen : public LayerOpSmooth {
public:
    float SavedDegree = 1;

    const char* GetCommandMessage(int) override { return "SHARPEN_LAYER"; }
    const char* GetCommandHint(int) override { return "SHARPEN_LAYER_HINT"; }
    /// The smoothing hooks run with -half the degree between these two.
    void PreApply() override {
        SavedDegree = Degree;
        Degree *= -0.5f;
    }
    void PostApply() override { Degree = SavedDegree; }

    REFLECTED_CLASS(LayerOpSharpen) { RegisterSmoothMembers(); }
};
