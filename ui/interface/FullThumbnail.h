/// The channel strip of the large hint of a pattern shape or strip: 512 x 64 pixels holding,
/// from the left, 64-pixel columns of its colour, alpha, depth, specular and erase weights.
/// `PenInterface::DrawFullPenThumbnail` draws it; the strip is made once per shape shown.
#pragma once

#include <vector>

class BasicPenShape;

constexpr int kThumbStripWidth = 512, kThumbStripHeight = 64;

/// Fills `pixels` (resized to 512 x 64, row 0 first) with the shape's channel columns as
/// 0xAARRGGBB words; columns 320 to 511 stay transparent. The shape's pattern must be loaded.
void FillChannelStrip(const BasicPenShape& shape, std::vector<unsigned>& pixels);
/// How many channel strips the thumbnail has built in this run.
int ChannelStripBuilds();
