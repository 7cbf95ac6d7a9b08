/// The welcome window's thumbnails: a voxel scene started with a first shape, or a sample
/// model imported for painting.
#pragma once

/// `PenInterface::SelectThumbnail(code)`: codes from 200 start a voxel scene (200 merge a
/// model, 201 empty, 202-204 a sphere of radius 20, 40, 80, 205-206 a box or cylinder
/// primitive); 100-199 import the per-pixel sample of thumbnail code - 100, 0-99 the vertex-paint
/// sample of thumbnail code. False when a custom model's dialog was cancelled or no thumbnail
/// has the code.
bool SelectStartThumbnail(long long code);
