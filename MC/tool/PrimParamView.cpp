/*
 * Exposes the held primitive as one element serving as both class and data, read afresh on every
 * call; with none held the count is zero.
 */
#include "MC/tool/PrimParamView.h"

#include "MC/primitives/BasePrim.h"
#include "MC/sculpt/VoxelSculptToolState.h"

namespace {

BasePrim* Held() { return VoxelSculptToolState::PrimParam; }

} // namespace

int PrimParamView::GetAmountOfElements() { return Held() != nullptr ? 1 : 0; }

const char* PrimParamView::GetElementID(int) { return Held() != nullptr ? Held()->GetClassName() : "NULL"; }

BaseClass* PrimParamView::GetElementClass(int) { return Held(); }

void* PrimParamView::GetElementPtr(int, void*) { return Held(); }
