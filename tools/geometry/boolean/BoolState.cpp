// The booleans' one process-wide state.
#include "tools/geometry/boolean/BoolState.h"

bool_state& BoolState() {
    static bool_state state;
    return state;
}
