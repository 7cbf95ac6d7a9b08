/// `comms::Rescale`, the resampler of `comms::cImage::Resize`: trilinear (filtered) or nearest
/// sampling of interleaved channels from one volume of pixels into another.
#pragma once

namespace comms {

/// Fills dst (dw x dh x dd pixels of `channels` elements) from src (sw x sh x sd). Filtered:
/// the first and last pixels of both coincide, integers are truncated; else nearest.
template <class T>
void Rescale(const T* src, T* dst, int sw, int sh, int sd, int dw, int dh, int dd, int channels, bool filtered);

} // namespace comms
