/// `TestMKL`: the direct solver's self-test on a fixed 8 x 8 symmetric indefinite system, its
/// progress and solution printed to standard output; a failing phase ends the process with
/// status 1, 2 or 3.
#pragma once

void TestMKL();
