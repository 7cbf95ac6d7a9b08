/// Installs what the paint mesh and the texel storage below ask of the model import and export
/// code (the tangent frames of the UV vertices, the reading of a container into a paint mesh).
#pragma once

void InstallModelIOHooks();
