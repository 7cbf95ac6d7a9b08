/// The surface vertex callbacks' kinds (what a surface pass hands each picked vertex) and
/// `VLink`, one picked vertex with its origin. A callback changes only the position (and where
/// given the normal or the stroke scratch) it receives and runs on many vertices at once.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/cVec4.h"

struct VLink {
    comms::cVec3 Origin;        // base position; read only for callbacks
    comms::cVec3 Pos;           // the edited position
    comms::cVec3 N;             // current normal
    comms::cVec3 OriginN;       // base normal
    comms::cVec4* Scratch;      // the vertex's 16 bytes of stroke scratch, or null
    comms::cVec3 StrokeStart;   // position in the stroke-start copy
    unsigned int Weight;        // freeze (at least 1) or selection weight; 0 = never written back
};

using LinkCallback = void (*)(VLink&, unsigned short);
using PosNormalCallback = void (*)(const comms::cVec3&, comms::cVec3&, comms::cVec3&);
using PosFreezeCallback = void (*)(const comms::cVec3&, comms::cVec3&, unsigned short);
using PosWeightCallback = void (*)(const comms::cVec3&, comms::cVec3&, unsigned int);
using VertexCallback = void (*)(MCVertex*, MCVertex*, MCVertex*);
