// Least form of the pen switch icon's drawing callback until the pen icon callbacks land: the
// member panels' drawing of the same switch.
#include "ui/interface/PenInterface.h"
#include "ui/widgets/MemberPanelButtons.h"

#include <cstdint>

bool PenInterface::OnPenPaint(long long value) {
    return MemberButtons.OnPenPaint(reinterpret_cast<bool*>(static_cast<std::intptr_t>(value)));
}
