/// `BevelParam`: the reflected width of the bevel dialog (`BevelSize`, a float slider) and the
/// copies the bevel moves while the dialog is open; `BevPm` is the instance the dialog shows.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cVec3.h"

class ClusteredMesh;

class BevelParam : public BaseClass {
public:
    static inline float BevelSize = 0.1f;
    static inline DynArray<unsigned int, 15> Verts;
    static inline DynArray<comms::cVec3, 15> Pos0;
    static inline DynArray<comms::cVec3, 15> Dir;
    /// The width last applied; -1 makes the next call apply `BevelSize` whatever it is.
    static inline float PrevBevel = -1;
    static inline ClusteredMesh* mesh = nullptr;

    REFLECTED_CLASS(BevelParam) { RegisterBevelMembers(); }

    void RegisterBevelMembers();

    /// The dialog's per-frame step: when the width changed, places each copy at its start plus
    /// the width along its direction and recomputes the normals. The argument is not read.
    static void Process(int);
};

extern BevelParam BevPm;

/// Registers `BevelParam` with the class engine once, so that panels and commands find it by name.
void RegisterBevelParamClass();
