#include "paint/brush/points/PaintPointInstall.h"

#include "paint/brush/ColorShader.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/NeighbourColours.h"
#include "paint/texels/PaintCallbackPairs.h"

void InstallPaintPointHooks() {
    ColorShaderHooks::PerformCOP = PerformCOP;
    ColorShaderHooks::PerformCOPL = PerformCOPL;
    PaintCallbackHooks::StandardPenPairs = [] {
        static const PLFNPair pairs[3] = {{GeneralPen::ModifyPointPS, GeneralPen::ModifyPointPLPS},
                                          {GeneralPen::ModifyPoint, GeneralPen::ModifyPointPL},
                                          {GeneralPen::ModifyPointGrow, GeneralPen::ModifyPointGrowPL}};
        return static_cast<const PLFNPair*>(pairs);
    };
}
