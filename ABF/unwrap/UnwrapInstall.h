/// Install function of the UV unwrapping: puts its unwraps into the hooks of the model imports,
/// the UV-set import's carrying over of the layout and the clean-up of subdivision weights.
#pragma once

void InstallUnwrapHooks();
