/*
 * Sums addresses, edit counters and settings into one key per texture, and sends a texture to the
 * device only when its key differs from the one stored at the last upload. The shape is computed
 * here texel by texel, while pattern and mask share one upload function that falls back to plain
 * white. The stored keys are statics of the sync function, so a direct call of the shared upload
 * leaves them as they were.
 */
#include "MC/tool/PenTextures.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/SculptPenHooks.h"

#include <cstdint>
#include <vector>

namespace {

using Key = std::int64_t;

Key Identity(const void* p) { return Key(reinterpret_cast<std::uintptr_t>(p)); }

// The grey values count too: a pattern made of them alone would otherwise never be re-uploaded.
Key PatternKey(const PenPatternView& p) {
    // The counter reveals edits made in place, where the addresses stay the same.
    return Identity(p.Pixels) + Identity(p.Pixels2) + Identity(p.Bytes) + p.Counter;
}

Key ShapeKey(const PenTextureInputs& in) {
    // A falloff of 0.5 adds 50 and one of 0.75 adds 75; the cast drops any fraction of the sum.
    return Key(double(Identity(in.Shape)) + 100.0 * in.Falloff + 100.0 * in.FocalShift);
}

Key PenKey(const PenTextureInputs& in) {
    Key key = Identity(in.Pen);
    for (int c = 0; c < 4; ++c)
        if (in.HasChannel[c]) key += PatternKey(in.Channels[c]);
    return key;
}

Key MaskKey(const PenTextureInputs& in) {
    if (in.MaskHolder == nullptr) return 0;
    // The added 1 makes toggling the inversion alone upload the mask again.
    return Identity(in.MaskHolder) + (in.HasMask ? PatternKey(in.Mask) : 0) + (in.InvertMask ? 1 : 0);
}

void UploadShape(const PenTextureInputs& in) {
    int w = 256, h = 256;
    if (in.PatternShape) {
        w = in.PatternWidth;
        h = in.PatternWidth != 0 && in.PatternHeight != 0 ? in.PatternHeight : 256;
    }
    // A negative size would turn into a huge count in the casts below.
    if (w < 0 || h < 0) return;
    std::vector<float> values(std::size_t(w) * std::size_t(h));
    for (int j = 0; j < h; ++j) {
        // Maps rows to -1 up to just under 1: with h = 256, row 0 gives -1, row 128 gives 0 and
        // row 255 about 0.992.
        const float y = 2.0f * float(j) / float(h) - 1;
        for (int i = 0; i < w; ++i) {
            const float x = 2.0f * float(i) / float(w) - 1;
            const float weight = SculptPenHooks::ShapeWeight != nullptr ? SculptPenHooks::ShapeWeight(x, y) : 1;
            values[std::size_t(j) * std::size_t(w) + std::size_t(i)] = TransformFalloff2(x * x + y * y) * weight;
        }
    }
    PenTextureHooks::AssignPenTexture(values.data(), w, h, 0);
}

}  // namespace

void AssignTPToPenTex(int slot, const PenPatternView* p, bool invertMask) {
    if (PenTextureHooks::AssignPenTexture == nullptr) return;
    if (p != nullptr && p->Width > 0 && p->Height > 0 && (p->Pixels != nullptr || p->Bytes != nullptr)) {
        const std::size_t n = std::size_t(p->Width) * std::size_t(p->Height);
        std::vector<float> values(n);
        // The edited copy wins over the loaded pixels; the grey bytes serve only when both are
        // null.
        const unsigned* pixels = p->Pixels2 != nullptr ? p->Pixels2 : p->Pixels;
        for (std::size_t k = 0; k < n; ++k) {
            // Takes bits 8 to 15: 0xFF336699 yields 0x66, which is 102 and becomes 0.4.
            const unsigned byte = pixels != nullptr ? (pixels[k] >> 8) & 0xFF : p->Bytes[k];
            const float v = float(byte) / 255.0f;
            values[k] = slot == 2 && invertMask ? 1 - v : v;
        }
        PenTextureHooks::AssignPenTexture(values.data(), p->Width, p->Height, slot);
        return;
    }
    const std::vector<float> white(16 * 16, 1.0f);
    PenTextureHooks::AssignPenTexture(white.data(), 16, 16, slot);
}

void SyncPenTextures() {
    static Key PenTexPtr = 0, MtlPtr = 0, MaskPtr = 0;
    if (PenTextureHooks::InitDevice != nullptr) PenTextureHooks::InitDevice();
    if (PenTextureHooks::AssignPenTexture == nullptr || PenTextureHooks::Inputs == nullptr) return;
    PenTextureInputs in;
    PenTextureHooks::Inputs(in);
    if (const Key key = ShapeKey(in); key != PenTexPtr) {
        PenTexPtr = key;
        UploadShape(in);
    }
    if (const Key key = PenKey(in); key != MtlPtr) {
        MtlPtr = key;
        AssignTPToPenTex(1, in.HasChannel[0] ? &in.Channels[0] : nullptr, false);
    }
    if (const Key key = MaskKey(in); key != MaskPtr) {
        MaskPtr = key;
        AssignTPToPenTex(2, in.HasMask ? &in.Mask : nullptr, in.InvertMask);
    }
}
