#include "paint/layers/LayerToolInstall.h"

#include "paint/layers/OcclusionTool.h"
#include "ui/tools/PlacedTool.h"

void InstallLayerOps() {
    PlacedTool::Place(100000, "LayerOpSmooth");
    PlacedTool::Place(100000, "LayerOpSharpen");
    PlacedTool::Place(100000, "CorrectHSV");
    PlacedTool::Place(100000, "CorrectCMYK");
    PlacedTool::Place(100000, "TransformColorSpace");
    PlacedTool::Place(100000, "CorrectBrightContrast");
    PlacedTool::Place(100000, "CorrectRGB");
    PlacedTool::Place(100000, "CorrectGamma");
}

void InstallOcclusionTool() {
    static OcclusionTool tool;
    BasicTool::InstallTool(&tool, "OcclusionTool");
}
