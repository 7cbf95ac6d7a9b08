/// The float-to-text writers of the mesh text formats ("%f" with a decimal point whatever the
/// C locale says) and `comms::sfloat`, which turns non-finite values into 0.
#pragma once

namespace comms {

/// The value when it is finite, else 0.
float sfloat(float value);

} // namespace comms

/// Each returns a shared buffer, valid until the next call of any of the four.
const char* WriteFloat(float a);
const char* Write2Floats(float a, float b);
const char* Write3Floats(float a, float b, float c);
const char* Write4Floats(float a, float b, float c, float d);
/// Applies the decimal-comma mode to the shared buffer: commas become points when the C
/// library formats with a decimal comma (decided by the first number formatted).
void DoCommas();
