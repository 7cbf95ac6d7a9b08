/// The sketch's globals, valid during one `VolumeObject::CreateSketch` call, and the signed
/// distance field of a silhouette that it samples.
#pragma once

#include "framework/core/cMat4.h"

/// Per reference image: the picture's distance buffer (null for an image that takes no part),
/// its size, the image matrix and its voxel-space inverse; and the softness of the border.
extern float* vo_sk_Buff[3];
extern int vo_sk_W[3], vo_sk_H[3];
extern comms::cMat4 vo_sk_M4[3], vo_sk_M4I[3];
extern float vo_sk_Softness;

/// Signed distance of every pixel of a w x h picture (second byte of each 4-byte pixel against
/// 127.5) to the silhouette border, rows scaled by sx and columns by sy, positive on the bright
/// side; -1000000 where no border lies in the pixel's row or column.
void CreateDistanceField(const unsigned int* pixels, int w, int h, float* out, float sx, float sy);
