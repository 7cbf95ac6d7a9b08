#include "framework/images/psd_io.h"

bool psd_io::Read(const char*) { return false; }

bool psd_io::Write(const char*) { return false; }

void psd_io::AddMultichannel8bit(const unsigned char*, int, const char* name) {
    Layers.push_back(psd_Layer());
    Layers.back().Name = name != nullptr ? name : "";
}

std::vector<unsigned char> psd_io::GetMultichannel8bit(int& channels, int) const {
    channels = 0;
    return {};
}
