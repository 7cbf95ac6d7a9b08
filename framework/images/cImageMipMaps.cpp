// Box-filtered mipmap chains of `comms::cImage`.
#include "framework/images/PixelElements.h"
#include "framework/images/cImage.h"

#include <cstring>

namespace comms {

namespace {

// Sums the 2 x 2 x 2 samples of the finer level (repeating a sample along a side of 1) per
// channel and stores their average into the coarser level.
void DownSample(const unsigned char* src, int sw, int sh, int sd, unsigned char* dst, int dw, int dh, int dd,
                int channels, ElementKind kind) {
    const int bytes = ElementBytes(kind), pixel = bytes * channels;
    // A step of 0 along a side of 1 reads the same sample twice. In a 2D image each of the four
    // pixels is therefore counted twice, and dividing by 8 still gives the average: 10, 20, 30 and
    // 40 sum to 200 and give 25. An odd side leaves out its last sample: 5 columns become 2, made
    // from columns 0 to 3.
    const int dx = sw >= 2 ? 1 : 0, dy = sh >= 2 ? 1 : 0, dz = sd >= 2 ? 1 : 0;
    for (int z = 0; z < dd; z++) {
        for (int y = 0; y < dh; y++) {
            for (int x = 0; x < dw; x++) {
                for (int c = 0; c < channels; c++) {
                    // Eight samples of 65535 sum to 524280, well within the range of unsigned.
                    unsigned sum = 0;
                    float fsum = 0;
                    for (int l = 0; l < 2; l++) {
                        for (int j = 0; j < 2; j++) {
                            for (int i = 0; i < 2; i++) {
                                // The cast comes first so that the index into a large volume is
                                // computed in size_t.
                                const size_t index = (static_cast<size_t>(2 * z + l * dz) * sh + (2 * y + j * dy)) * sw +
                                                     (2 * x + i * dx);
                                const unsigned char* p = src + index * pixel + c * bytes;
                                unsigned short s;
                                float f;
                                switch (kind) {
                                case ElementKind::U8: sum += p[0]; break;
                                case ElementKind::U16: std::memcpy(&s, p, 2); sum += s; break;
                                case ElementKind::Half: std::memcpy(&s, p, 2); fsum += cMath::Half2Float(s); break;
                                case ElementKind::F32: std::memcpy(&f, p, 4); fsum += f; break;
                                }
                            }
                        }
                    }
                    unsigned char* q = dst + ((static_cast<size_t>(z) * dh + y) * dw + x) * pixel + c * bytes;
                    if (kind == ElementKind::U8) {
                        // The shift truncates, so a sum of 15 gives 1.
                        q[0] = static_cast<unsigned char>(sum >> 3);
                    } else if (kind == ElementKind::U16) {
                        const unsigned short s = static_cast<unsigned short>(sum >> 3);
                        std::memcpy(q, &s, 2);
                    } else if (kind == ElementKind::Half) {
                        const unsigned short s = cMath::Float2Half(fsum * 0.125f);
                        std::memcpy(q, &s, 2);
                    } else {
                        const float f = fsum * 0.125f;
                        std::memcpy(q, &f, 4);
                    }
                }
            }
        }
    }
}

} // namespace

// Keeps level 0 and rebuilds the levels after it, even when the count already matches. A 256 x 64
// image takes at most 9 levels, and its height stays 1 from level 6 on.
bool cImage::CreateMipMaps(int count) {
    if (cFormatInfo::IsCompressed(m_Format) || IsEmpty() || count < 1) return false;
    if (m_Format >= cFormat::Depth16) return false;
    if (count > GetMipMapCountFromDimensions()) count = GetMipMapCountFromDimensions();
    if (count != m_MipMapCount) {
        // The chain is one buffer, so another count needs a new one; level 0 with all its slices
        // or faces is copied over before the swap. If the allocation fails, the old image stays.
        cImage out(m_Format, m_Width, m_Height, m_Depth, count);
        if (out.IsEmpty()) return false;
        std::memcpy(out.m_Pixels, m_Pixels, static_cast<size_t>(GetMipMappedSize(0, 1)));
        Swap(out);
    }
    if (m_Format > cFormat::Rgba32f) {
        // The packed and shared-exponent formats have no box filter; their further levels are
        // cleared rather than left undefined.
        std::memset(GetPixels(0) + GetMipMappedSize(0, 1), 0, static_cast<size_t>(GetMipMappedSize(1, count - 1)));
        return true;
    }
    const int channels = cFormatInfo::ChannelCount(m_Format);
    const ElementKind kind = ElementKindOf(m_Format);
    // Runs from finest to coarsest, because each level is filtered from the one just built.
    for (int level = 0; level + 1 < m_MipMapCount; level++) {
        const int sw = GetLevelWidth(level), sh = GetLevelHeight(level), dw = GetLevelWidth(level + 1),
                  dh = GetLevelHeight(level + 1);
        // A cube map has depth 0, and its six faces are filtered one by one as flat images. A
        // volume takes a single call, since its slices are averaged in pairs as well: 4 slices
        // become 2 and then 1.
        const int sd = m_Depth == 0 ? 1 : Half(m_Depth, level), dd = m_Depth == 0 ? 1 : Half(m_Depth, level + 1);
        const int faces = m_Depth == 0 ? 6 : 1;
        for (int f = 0; f < faces; f++) {
            DownSample(GetPixels(level) + static_cast<size_t>(f) * GetSliceSize(level), sw, sh, sd,
                       GetPixels(level + 1) + static_cast<size_t>(f) * GetSliceSize(level + 1), dw, dh, dd, channels,
                       kind);
        }
    }
    return true;
}

} // namespace comms
