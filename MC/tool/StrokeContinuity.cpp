/*
 * Carries the last pen point and mouse position between calls, so each method belongs once in a
 * frame.
 */
#include "MC/tool/StrokeContinuity.h"

bool StrokeContinuity::Join(PenPointList& points, bool buttonHeld) {
    bool grown = true;
    // With A kept and B, C arriving, the list becomes A, B, C and C is kept.
    if (filled) grown = points.Insert(0, last);
    if (grown && points.NValues > 0) {
        filled = true;
        last = points[points.NValues - 1];
    }
    if (!buttonHeld) filled = false;
    return grown;
}

bool PenMotion::Moved(int x, int y, int pressureType, bool moveBasedGrowth) {
    if (!started) {
        px = x;
        py = y;
        started = true;
    }
    const bool moved = x != px || y != py || (pressureType >= 4 && pressureType <= 6) || !moveBasedGrowth;
    px = x;
    py = y;
    return moved;
}
