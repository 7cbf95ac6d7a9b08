/*
 * Tallies request sizes and durations in one table and counts down a frame delay; the other hooks
 * are empty.
 */
#include "framework/core/FrameHooks.h"

#include <cstring>

int sztime[14][10];
int ModalLoopCountdown = 0;

void InitMutexSet() {}
void StepShr() {}
void SetFatTex() {}

void InitSZTM() { std::memset(sztime, 0, sizeof(sztime)); }

// A size of 1000 taking 0.1 s lands in row 6, column 2.
void addsztm(int size, float seconds) {
    int row = 0;
    for (int limit = 32768; limit > size && row < 13; limit >>= 1) ++row;
    int column = 0;
    for (float limit = 1.0f; limit > seconds && column < 9; limit /= 5.0f) ++column;
    ++sztime[row][column];
}

bool onetime1() {
    if (ModalLoopCountdown == 0) return true;
    --ModalLoopCountdown;
    return false;
}
