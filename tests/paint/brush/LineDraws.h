// The lines a recorded frame drew from memory, and those whose vertex bytes do not have the
// lines' layout (drawn through a shader of another vertex format).
#pragma once

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"

#include <string>
#include <vector>

struct LineDraws {
    int Count = 0;
    /// The shader names of the line draws whose vertices are not of the lines' layout.
    std::vector<std::string> Misfits;
};

inline LineDraws LinesDrawn(const comms::cRecordingDevice& device) {
    LineDraws out;
    int shader = -1;
    for (const auto& c : device.Calls) {
        if (c.Name == "SetShader") shader = int(c.Args[0]);
        if (c.Name != "DrawArraysFromMemory" || c.Args[0] != comms::cTopology::LineList) continue;
        ++out.Count;
        if (c.Vertices.size() != size_t(c.Args[1]) * sizeof(comms::cVertex::PositionColored))
            out.Misfits.push_back(device.ShaderName(shader));
    }
    return out;
}
