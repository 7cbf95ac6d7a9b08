// The one-click pick in the scene: the waiting acceptor and what a left click hands it.
#include "MC/tool/PickAcceptor.h"

#include "MC/picking/VoxelPickHooks.h"

PickAcceptor* GlobalPickAcceptor = nullptr;

bool ServePickAcceptor() {
    PickAcceptor* acceptor = GlobalPickAcceptor;
    if (acceptor == nullptr) return false;
    acceptor->PickedPoint = VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3::Zero;
    acceptor->Picked = true;
    acceptor->OnPick();
    GlobalPickAcceptor = nullptr;
    return true;
}

bool PickAcceptorCaption(const char*& caption, unsigned& colour) {
    if (GlobalPickAcceptor == nullptr) return false;
    caption = GlobalPickAcceptor->Message.ToCharPtr();
    colour = GlobalPickAcceptor->Color;
    return true;
}
