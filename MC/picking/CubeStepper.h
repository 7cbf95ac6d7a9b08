/// `CubeStepper`: walks the unit cubes of an integer lattice along a straight line, one face
/// crossing per `Step`, keeping the fixed start point relative to the current cube; and `PToRay`,
/// the distance of a point from a line.
#pragma once

#include "framework/core/cVec3.h"

struct CubeStepper {
    comms::cVec3 Running;  // the start shifted by the whole-cube moves made so far
    comms::cVec3 Start;
    comms::cVec3 Dir;      // any length
    int Cube[3];           // the lattice cube the walk is in
    comms::cVec3 Local;    // Start - Cube: 0..1 inside the cube
    int LastMove[3];       // one component -1 or +1, the others 0; all 0 before the first move

    void Init(comms::cVec3 start, comms::cVec3 dir);
    /// Moves to the neighbouring cube through which the line leaves the current one; when no
    /// face qualifies the previous move is repeated, and with no move yet (a zero direction)
    /// the stepper stands still.
    void Step();
    /// Puts the walk into cube (x, y, z), keeping the start point.
    void SetCube(int x, int y, int z);
};

/// Distance from p to the line through `origin` along the unit vector `dir`.
float PToRay(comms::cVec3 p, comms::cVec3 origin, comms::cVec3 dir);
