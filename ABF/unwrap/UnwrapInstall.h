/// Install function of the UV unwrapping: puts its unwraps into the hooks of the model imports.
#pragma once

void InstallUnwrapHooks();
