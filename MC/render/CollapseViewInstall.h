/// Gives the surface code's interactive collapse view the room's render meshes, shader colours,
/// screen points and its end key.
#pragma once

void InstallCollapseViewHooks();
