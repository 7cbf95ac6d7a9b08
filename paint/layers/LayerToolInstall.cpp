/*
 * Creates one instance of each layer operation and of the occlusion tool and passes its address to
 * BasicTool::InstallTool with a registry name.
 */
#include "paint/layers/LayerToolInstall.h"

#include "paint/layers/ColorCorrections.h"
#include "paint/layers/LayerOpSmooth.h"
#include "paint/layers/OcclusionTool.h"

void InstallLayerOps() {
    // Function-local statics are built on the first call and last until the program ends, so the
    // registered addresses stay valid.
    static LayerOpSmooth smooth;
    static LayerOpSharpen sharpen;
    static CorrectHSV hsv;
    static CorrectCMYK cmyk;
    static TransformColorSpace transform;
    static CorrectBrightContrast brightContrast;
    static CorrectRGB rgb;
    static CorrectGamma gamma;
    BasicTool::InstallTool(&smooth, "LayerOpSmooth");
    BasicTool::InstallTool(&sharpen, "LayerOpSharpen");
    BasicTool::InstallTool(&hsv, "CorrectHSV");
    BasicTool::InstallTool(&cmyk, "CorrectCMYK");
    BasicTool::InstallTool(&transform, "TransformColorSpace");
    BasicTool::InstallTool(&brightContrast, "CorrectBrightContrast");
    BasicTool::InstallTool(&rgb, "CorrectRGB");
    BasicTool::InstallTool(&gamma, "CorrectGamma");
}

void InstallOcclusionTool() {
    static OcclusionTool tool;
    BasicTool::InstallTool(&tool, "OcclusionTool");
}
