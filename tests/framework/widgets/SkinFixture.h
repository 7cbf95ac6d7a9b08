// Fixture of the skin tests: a fresh recording device, a fake font table (every character one
// fixed-width cell of the font's line height), a viewport, a settable clock, and readers of
// the points, lines and fills the device was sent.
#pragma once

#include "framework/platform/cTimer.h"
#include "framework/render/cViewer.h"
#include "tests/framework/render/RenderFixture.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

/// The bytes of a font format file whose characters are `cell` wide and `height` high.
inline std::string FakeFontBytes(int cell, int height) {
    std::string bytes(10256, '\0');
    const auto put = [&](size_t at, int v) { std::memcpy(&bytes[at], &v, 4); };
    put(8, height);
    for (int c = 0; c < 256; c++) {
        const size_t g = 12 + size_t(c) * 40;
        put(g + 24, cell);    // width
        put(g + 28, height);  // height
        put(g + 32, cell);    // advance
    }
    return bytes;
}

class SkinFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        viewer.Viewport = comms::cRect(0, 0, 640, 480);
        comms::cRender::s_Viewer = &viewer;
        comms::cTimer::SetClockSource([] { return s_Now; });
        comms::cTimer::Reset();
        comms::cTimer::Acquire();
    }
    void TearDown() override {
        comms::cTimer::SetClockSource(nullptr);
        comms::cTimer::Reset();
        RenderFixture::TearDown();
    }

    /// "Fonts/<name>.ff" whose characters are `cell` wide and whose lines are `height` high.
    void FakeFont(const std::string& name, int cell, int height) {
        Write("Fonts/" + name + ".ff", FakeFontBytes(cell, height));
    }

public:
    struct Vertex {
        float x, y;
        unsigned r, g, b, a;
    };

protected:
    /// The coloured vertices of a recorded draw (position and colour word first in each vertex).
    static std::vector<Vertex> Vertices(const comms::cRecordingDevice::Call& c, size_t stride = 16) {
        std::vector<Vertex> out;
        for (size_t at = 0; at + stride <= c.Vertices.size(); at += stride) {
            Vertex v;
            std::memcpy(&v.x, &c.Vertices[at], 4);
            std::memcpy(&v.y, &c.Vertices[at + 4], 4);
            unsigned word;
            std::memcpy(&word, &c.Vertices[at + 12], 4);
            v.r = word & 255, v.g = (word >> 8) & 255, v.b = (word >> 16) & 255, v.a = word >> 24;
            out.push_back(v);
        }
        return out;
    }
    /// Draws from memory (fills, lines, points, text), in order.
    std::vector<const comms::cRecordingDevice::Call*> Draws() const {
        std::vector<const comms::cRecordingDevice::Call*> out;
        for (const auto& c : device->Calls)
            if (c.Name == "DrawArraysFromMemory" || c.Name == "DrawIndexedFromMemory") out.push_back(&c);
        return out;
    }
    /// Whether any call reached the device that draws or sets a clip.
    bool DrewOrClipped() const {
        for (const auto& c : device->Calls)
            if (c.Name == "DrawArraysFromMemory" || c.Name == "DrawIndexedFromMemory" || c.Name == "SetClipRect")
                return true;
        return false;
    }

    static inline double s_Now = 100;
    comms::cViewer viewer;
};
