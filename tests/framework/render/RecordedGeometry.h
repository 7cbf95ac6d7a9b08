// Reading the vertices and indices of the draws a recording device captured.
#pragma once

#include "framework/render/cRecordingDevice.h"
#include "framework/render/cVertex.h"

#include <cstring>
#include <vector>

// Turns the raw bytes a recording device kept for a call back into typed values. The element count
// is the byte count divided by the element size, so a tail shorter than one element is dropped,
// and the results are copies that outlive the recording.
template <class V> std::vector<V> VerticesOf(const comms::cRecordingDevice::Call& c) {
    std::vector<V> v(c.Vertices.size() / sizeof(V));
    if (!v.empty()) std::memcpy(v.data(), c.Vertices.data(), v.size() * sizeof(V));
    return v;
}

inline std::vector<unsigned int> IndicesOf(const comms::cRecordingDevice::Call& c) {
    std::vector<unsigned int> i(c.Indices.size() / 4);
    if (!i.empty()) std::memcpy(i.data(), c.Indices.data(), i.size() * 4);
    return i;
}

/// The draws from memory, in order.
inline std::vector<const comms::cRecordingDevice::Call*> DrawsOf(const comms::cRecordingDevice& d) {
    // These point into the device's own list, so read them before the calls are cleared.
    std::vector<const comms::cRecordingDevice::Call*> out;
    for (const auto& c : d.Calls)
        if (c.Name == "DrawArraysFromMemory" || c.Name == "DrawIndexedFromMemory") out.push_back(&c);
    return out;
}
