// The library panels' file commands: each runs the slot its owner filled at start-up.
#include "ui/interface/PenLibraryCommands.h"

#include "ui/interface/PenInterface.h"

#include <cstdint>

namespace {

// Panel bindings pass plain integers, so a shape command gets its shape as an address in a long
// long, which must be zero or point to a live BasicPenShape. Zero becomes a null pointer and still
// reaches the slot.
BasicPenShape* Shape(long long word) { return reinterpret_cast<BasicPenShape*>(static_cast<std::intptr_t>(word)); }

// P comes from the slot and A from the arguments, so each argument may convert to the slot's own
// parameter type.
template <class... A, class... P>
bool Run(bool (*slot)(P...), A... arguments) {
    // The null test comes first, so an empty slot gives false without a call.
    return slot != nullptr && slot(arguments...);
}

} // namespace

using L = LibraryCommands;

bool PenInterface::AddExistPenFolder(long long kind, long long element) { return Run(L::AddExistPenFolder, kind, element); }
bool PenInterface::CreatePackage(long long kind, long long element) { return Run(L::CreatePackage, kind, element); }
bool PenInterface::OnDropPen(long long kind) { return Run(L::OnDropPen, kind); }
bool PenInterface::OnDropMask() { return Run(L::OnDropMask); }
bool PenInterface::SavePenToPSD(long long shape) { return Run(L::SavePenToPSD, Shape(shape)); }
bool PenInterface::LoadPenFromPSD(long long shape) { return Run(L::LoadPenFromPSD, Shape(shape)); }
bool PenInterface::ConnectPenToPS(long long shape) { return Run(L::ConnectPenToPS, Shape(shape)); }
bool PenInterface::ConnectPenToPSTIF(long long shape) { return Run(L::ConnectPenToPSTIF, Shape(shape)); }
