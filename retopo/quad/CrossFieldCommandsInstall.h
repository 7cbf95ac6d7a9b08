/// Installs the cross-field remesher behind the hooks of the voxel code: the wizard's remesh
/// (`QuadWizardHooks::MakeQuads2`) and the per-frame test of the surface step (`testQu2`).
#pragma once

void InstallCrossFieldHooks();
