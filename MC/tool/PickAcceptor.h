/// `PickAcceptor`: the base of objects that wait for one left click in the scene, and
/// `GlobalPickAcceptor`, the one waiting now. While it is set the frame draws its message at the
/// cursor, and the next left click in the scene hands it the scene pick (`ServePickAcceptor`).
#pragma once

#include "ClassEngine/reflection/ReflectionGlue.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"

class PickAcceptor : public BaseClass {
public:
    /// Called once the click has stored the pick; the base version does nothing.
    virtual void OnPick() {}

    /// Shown at the cursor while the acceptor waits, in `Color`.
    comms::cStr Message;
    unsigned Color = 0xFFFFFFFFu;
    /// The scene pick point of the click, and whether a click has been taken.
    comms::cVec3 PickedPoint = comms::cVec3::Zero;
    bool Picked = false;

    REFLECTION_NAME(PickAcceptor)
    REFLECTION_STORAGE(PickAcceptor)
};

/// The object waiting for one click in the scene; null when none waits.
extern PickAcceptor* GlobalPickAcceptor;

/// The left click of the scene: a waiting acceptor takes the scene pick point and is marked
/// picked, its `OnPick` runs and it stops waiting. False (nothing done) when none waits.
bool ServePickAcceptor();
/// The message and colour of the waiting acceptor; false when none waits.
bool PickAcceptorCaption(const char*& caption, unsigned& colour);
