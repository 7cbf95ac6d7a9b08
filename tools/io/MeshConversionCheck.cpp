/*
 * Validates the flat polygon stream of a container and decides which polygons survive conversion.
 * Each polygon is a head record, whose first value is the corner count n, followed by n corner
 * records of position, texture coordinate and normal index. ContainerDamage has to come first: the
 * other two functions follow the counts and indices without checking them.
 */
#include "tools/io/MeshConversionCheck.h"

#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

bool AcceptWrong = false;

namespace {

template <class V> int FirstNotFinite(const comms::cList<V>& list, int components) {
    for (int i = 0; i < list.Count(); ++i)
        for (int c = 0; c < components; ++c)
            if (!std::isfinite(list[i][c])) return i;
    return -1;
}

bool OptionalIndex(int index, int count) { return index >= -1 && index < count; }

__attribute__((format(printf, 1, 2))) std::string Say(const char* format, ...) {
    // Longer messages are cut to 159 characters plus the terminator.
    char text[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

} // namespace

bool PolygonAccepted(const comms::cMeshConatainer& c, int at) {
    const int n = c.Raw[at][0];
    if (n <= 2) return false;
    if (AcceptWrong) return true;
    std::vector<int> positions;
    positions.reserve(size_t(n));
    for (int k = 1; k <= n; ++k) positions.push_back(c.Raw[at + k][0]);
    // Sorting brings equal positions together, so comparing neighbours finds repeats that are not
    // adjacent in the polygon.
    std::sort(positions.begin(), positions.end());
    return std::adjacent_find(positions.begin(), positions.end()) == positions.end();
}

std::string ContainerDamage(const comms::cMeshConatainer& c) {
    if (const int i = FirstNotFinite(c.Positions, 3); i >= 0) return Say("position %d is not a finite number", i + 1);
    if (const int i = FirstNotFinite(c.TexCoords, 2); i >= 0)
        return Say("texture coordinate %d is not a finite number", i + 1);
    if (const int i = FirstNotFinite(c.Normals, 3); i >= 0) return Say("normal %d is not a finite number", i + 1);
    const int length = c.Raw.Count();
    for (int at = 0, polygon = 0; at < length; ++polygon) {
        const int n = c.Raw[at][0];
        if (n < 0) return Say("polygon %d has %d corners", polygon + 1, n);
        // Comparing with the records left avoids overflowing at + n on a huge count. With 10
        // records and a head at 6, three remain, so a count of 4 is cut short.
        if (n > length - 1 - at) return Say("polygon %d is cut short after %d corners", polygon + 1, length - 1 - at);
        for (int k = 1; k <= n; ++k) {
            const comms::cVec<int, 3>& corner = c.Raw[at + k];
            if (corner[0] < 0 || corner[0] >= c.Positions.Count())
                return Say("polygon %d names position %d of %d", polygon + 1, corner[0] + 1, c.Positions.Count());
            if (!OptionalIndex(corner[1], c.TexCoords.Count()))
                return Say("polygon %d names texture coordinate %d of %d", polygon + 1, corner[1] + 1,
                           c.TexCoords.Count());
            if (!OptionalIndex(corner[2], c.Normals.Count()))
                return Say("polygon %d names normal %d of %d", polygon + 1, corner[2] + 1, c.Normals.Count());
        }
        // A count of 0 passes as a lone head record; PolygonAccepted drops it later.
        at += n + 1;
    }
    return std::string();
}

int AcceptedPolygonCount(const comms::cMeshConatainer& c) {
    int count = 0;
    for (int at = 0; at < c.Raw.Count(); at += c.Raw[at][0] + 1)
        if (PolygonAccepted(c, at)) ++count;
    return count;
}
