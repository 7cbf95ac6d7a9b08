/// `SkipFrame`: shows what is drawn so far and runs one whole application frame from inside a
/// long rendering loop, then opens a new frame for the caller to go on drawing.
#pragma once

void SkipFrame();
