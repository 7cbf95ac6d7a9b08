/*
 * Builds the eight tables by testing the coarse offsets -3 to 4 on each axis and appending the
 * near ones.
 */
#include "MC/volume/AvTypes.h"

int AvTypes[8][257];

void SetupAvTypes() {
    // Once filled, this count is 19; filling again would append duplicates.
    if (AvTypes[0][0] != 0) return;
    for (int l = 0; l < 2; ++l)
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b) {
                int* table = AvTypes[4 * l + 2 * a + b];
                for (int dz = -3; dz <= 4; ++dz)
                    for (int dy = -3; dy <= 4; ++dy)
                        for (int dx = -3; dx <= 4; ++dx) {
                            // With b = 1, dx 0 and 1 both add 1.
                            const int g = (2 * dz - l) * (2 * dz - l) + (2 * dy - a) * (2 * dy - a) + (2 * dx - b) * (2 * dx - b);
                            if (g > 11) continue;
                            int* entry = table + 1 + 4 * table[0]++;
                            entry[0] = dx, entry[1] = dy, entry[2] = dz, entry[3] = 12 - g;
                        }
            }
}
