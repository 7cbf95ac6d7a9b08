/*
 * Gives the two hook pointers their single definition, so other layers can assign them.
 */
#include "tools/geometry/handles/HandleHooks.h"

namespace HandleHooks {
float (*VisibleGrid)() = nullptr;
void (*SetShaderDefaults)(int, float) = nullptr;
} // namespace HandleHooks
