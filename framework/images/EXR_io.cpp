#include "framework/images/EXR_io.h"

#include "framework/platform/cLog.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <ImfOutputFile.h>
#include <ImfThreading.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr size_t NameSize = sizeof(exr_channel::name);
// No compression of the format expands stored bytes into more than about 2064 float bytes (zlib's
// limit, doubled for half channels); claimed sizes beyond that are not allocated.
constexpr double MaxExpansion = 4200.0;

Imf::Slice FloatSlice(std::vector<float>& data, const Imath::Box2i& window, int width) {
    return Imf::Slice::Make(Imf::FLOAT, data.data(), window, sizeof(float), sizeof(float) * static_cast<size_t>(width));
}

} // namespace

void EXR_io::SetSize(int width, int height) {
    Clear();
    Width = width > 0 ? width : 0;
    Height = height > 0 ? height : 0;
}

float* EXR_io::AddChannel(const char* name) {
    const char* text = name != nullptr ? name : "";
    if (ChannelCount >= MaxChannels || std::strlen(text) >= NameSize) return nullptr;
    Channels.emplace_back();
    exr_channel& c = Channels.back();
    std::memcpy(c.name, text, std::strlen(text) + 1);
    c.data.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0.0f);
    ChannelCount++;
    return c.data.data();
}

void EXR_io::Clear() {
    Channels.clear();
    ChannelCount = Width = Height = 0;
}

bool EXR_io::Store(const char* path) {
    if (path == nullptr || Width <= 0 || Height <= 0) return false;
    try {
        Imf::Header header(Width, Height, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
        for (const exr_channel& c : Channels) header.channels().insert(c.name, Imf::Channel(Imf::FLOAT, 1, 1, false));
        Imf::OutputFile file(path, header, Imf::globalThreadCount());
        Imf::FrameBuffer frame;
        for (exr_channel& c : Channels) frame.insert(c.name, FloatSlice(c.data, header.dataWindow(), Width));
        file.setFrameBuffer(frame);
        file.writePixels(Height);
    } catch (const std::exception&) {
        comms::cLog::Warning("Can't write EXR file \"%s\"", path);
        return false;
    }
    return true;
}

bool EXR_io::Restore(const char* path) { return Read(path, true); }

bool EXR_io::Restore2(const char* path) { return Read(path, false); }

bool EXR_io::Read(const char* path, bool threeChannels) {
    Clear();
    if (path == nullptr) return false;
    std::error_code error;
    const double fileSize = static_cast<double>(std::filesystem::file_size(path, error));
    if (error) return false;
    try {
        Imf::InputFile file(path, Imf::globalThreadCount());
        const Imath::Box2i window = file.header().dataWindow();
        const long long width = static_cast<long long>(window.max.x) - window.min.x + 1;
        const long long height = static_cast<long long>(window.max.y) - window.min.y + 1;
        if (width <= 0 || height <= 0) return false;
        const Imf::ChannelList& list = file.header().channels();
        std::vector<std::string> names;
        if (threeChannels) {
            const char* plain[3] = {"R", "G", "B"};
            const char* spatial[3] = {"X", "Y", "Z"};
            for (int k = 0; k < 3; k++) names.push_back(list.findChannel(spatial[k]) ? spatial[k] : plain[k]);
        } else {
            for (auto c = list.begin(); c != list.end(); ++c) {
                if (names.size() >= static_cast<size_t>(MaxChannels) || std::strlen(c.name()) >= NameSize) {
                    comms::cLog::Warning("EXR file \"%s\" has more channels or longer names than can be read", path);
                    return false;
                }
                names.push_back(c.name());
            }
        }
        const double floats = static_cast<double>(width) * static_cast<double>(height);
        if (floats > 2147483647.0 || floats * 4.0 * static_cast<double>(names.size()) > fileSize * MaxExpansion) {
            comms::cLog::Warning("EXR file \"%s\" claims more pixels than it holds", path);
            return false;
        }
        Width = static_cast<int>(width);
        Height = static_cast<int>(height);
        Imf::FrameBuffer frame;
        for (const std::string& name : names) {
            AddChannel(name.c_str());
            frame.insert(name.c_str(), FloatSlice(Channels.back().data, window, Width));
        }
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
    } catch (const std::exception&) {
        Clear();
        comms::cLog::Warning("Damaged EXR file \"%s\"", path);
        return false;
    }
    return true;
}
