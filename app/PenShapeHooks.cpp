/*
 * Installs the sharpness test: the global switch wins, and without a current shape it alone
 * decides.
 */
#include "app/PenShapeHooks.h"

#include "MC/tool/VoxelToolOptionHooks.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

void InstallPenShapeHooks() {
    VoxelToolOptionHooks::PenShapeSharp = [] {
        const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
        return BasicPenShape::SharpShapeForAll || (shape != nullptr && shape->SharpShape);
    };
}
