/*
 * Starts from 1 and multiplies in the mask's sample, taken through TransMask, then the pen
 * image's, taken through TransMtl, so an absent factor leaves the other unchanged.
 */
#include "paint/brush/PenModulation.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

float PenModulation(const comms::cVec3& w, const comms::cVec3* uvNormal) {
    float m = 1;
    const TextureMask* mask = GeneralPen::CurrentPatternPtr;
    if (mask != nullptr && mask->Pattern != nullptr) {
        comms::cVec3 uv = w;
        TransMask.ToUV(uv, nullptr);
        // A sample of 155 over a base level of 55 gives 100 / 255 = 0.39, or 0.61 inverted.
        // Nothing clamps it, so a sample below the base gives a negative factor.
        m = (mask->Pattern->getPixelUV(uv.x, uv.y).y - mask->Pattern->LowLevel.y) / 255;
        if (GeneralPen::InvertMask) m = 1 - m;
    }
    const OnePenStyle* pen = GeneralPen::CurrentPenPtr;
    // CurrentPen 0 adds no image factor even when a pen is set.
    const TexturePattern* image = GeneralPen::CurrentPen != 0 && pen != nullptr ? pen->ChannelPatterns[0] : nullptr;
    if (image != nullptr) {
        comms::cVec3 uv = w, second = comms::cVec3::Zero;
        comms::cVec4 sample;
        if (uvNormal != nullptr) {
            TransMtl.ToUV2(uv, second, uvNormal);
            sample = image->getPixelUV2(uv, second);
        } else {
            TransMtl.ToUV(uv, nullptr);
            sample = image->getPixelUV(uv.x, uv.y);
        }
        m = float(m * (double(sample.y) - image->LowLevel.y) / 256);
    }
    return m;
}
