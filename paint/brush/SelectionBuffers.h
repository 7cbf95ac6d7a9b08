/// `CurveBuffer` (the rasterised selection shape) and `ZChecker` (the depth buffer of the
/// visible surface). Stand-ins until the selection buffers and the depth check land.
#pragma once

class CurveBuffer {};

class ZChecker {};
