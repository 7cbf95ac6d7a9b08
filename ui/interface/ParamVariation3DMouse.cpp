// The 3D mouse's parameter variation: the strongest axis of the cap moves one pen value, and a
// small indicator shows which one with the value reached.
#include "ui/interface/ParamVariation.h"

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using A = AppOptions;
using G = GeneralPen;

// One full turn in radians, used both to wrap the pen rotation and to turn it into degrees for the
// caption.
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr unsigned kWhite = 0xFFFFFFFFu;
// Icon of each axis in the strip of 80-pixel icons.
constexpr int kAxisIcon[6] = {2, 1, 0, 4, 3, 5};

// "<text of id> : <value>", the value as an integer or rounded to a whole number.
std::string Caption(const char* id, int value) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %d", TextManager::GetText(id), value);
    return text;
}
// Taken by the fractions multiplied by 100.0, which are double: 0.256 shows as 26. The int
// overload gets values already cut by a cast, so a radius of 12.9 shows as 12. The buffer limits
// either text to 255 characters.
std::string Caption(const char* id, double value) {
    char text[256];
    std::snprintf(text, sizeof text, "%s : %.00f", TextManager::GetText(id), value);
    return text;
}

// Index of the entry with the largest magnitude. The search starts from 0 and needs a strictly
// larger value, so six zeros give -1 and the first of two equal entries wins: {0, -3, 3, 0, 0, 0}
// gives 1.
int Dominant(const float (&axes)[6]) {
    int best = -1;
    float largest = 0;
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(axes[i]) > largest) {
            largest = std::fabs(axes[i]);
            best = i;
        }
    }
    return best;
}

} // namespace

int VaryPenByMouse3D(const comms::cVec3& t, const comms::cVec4& r, float k, std::string& caption) {
    // The switch below and `kAxisIcon` both rely on this order, so the three have to change
    // together.
    const float axes[6] = {t.z, t.y, t.x, r.y * r.w, r.x * r.w, r.z * r.w};
    const int axis = Dominant(axes);
    caption.clear();
    switch (axis) {
    case 0:
        // The step is a factor rather than a sum: an exponent of 0.1 multiplies the radius by
        // about 1.105, and -0.1 brings it back. A positive radius therefore cannot turn negative.
        G::PenRadius *= std::exp(2 * (t.z * A::ZoomToVaryRadiusSensitivity * k * 0.5f));
        caption = Caption("PEN_RADIUS", static_cast<int>(G::PenRadius));
        break;
    case 1:
        // Positive motion counts double: 0.2 acts as 0.4, while -0.2 stays -0.2.
        G::DeepDegree = std::clamp(G::DeepDegree + (t.y > 0 ? 2 * t.y : t.y) * A::UpDonToVaryDepthSensitivity * k * 0.5f,
                                   0.001f, 4.0f);
        caption = Caption("PEN_DEPTH", G::DeepDegree * 100.0);
        break;
    case 2:
        G::ColorOpacity = std::clamp(G::ColorOpacity + t.x * A::RLToVaryTransparencySensitivity * k * 0.5f, 0.0f, 8.0f);
        caption = Caption("COLOR_OPACITY", G::ColorOpacity * 100.0);
        break;
    case 3: {
        // std::fmod keeps the sign of its first argument, so turning below zero leaves a negative
        // angle; a full turn is then added, and -0.5 becomes about 5.78.
        float angle = std::fmod(G::PenRotation + r.y * A::SpinToVaryRotationSensitivity * 0.5f * k * r.w * 5, kTwoPi);
        G::PenRotation = angle < 0 ? angle + kTwoPi : angle;
        caption = Caption("PEN_ROTSN", static_cast<int>(G::PenRotation * 360 / kTwoPi));
        break;
    }
    case 4: {
        const float d = r.x * A::TiltToVaryFocalShiftSensitivity * 0.5f * k * r.w;
        if (A::ShowFalloff) {
            G::Falloff = std::clamp(G::Falloff + d, 0.0f, 1.0f);
            caption = Caption("FALLOFF", G::Falloff * 100.0);
        } else {
            G::FocalShift = std::clamp(G::FocalShift + d, -1.0f, 1.0f);
            caption = Caption("FOCAL_SHIFT", G::FocalShift * 100.0);
        }
        break;
    }
    case 5:
        G::SpecularDegree = std::clamp(G::SpecularDegree - r.z * A::RollToVarySpecularSensitivity * k * r.w * 0.5f, 0.0f, 1.0f);
        caption = Caption("PEN_SPEC", G::SpecularDegree * 100.0);
        break;
    default: break;
    }
    return axis;
}

void Mouse3DVaryParameters(const comms::cVec3& t, const comms::cVec4& r, float k) {
    const Rct vp = IRS->GetViewPort();
    const float left = vp.width / 2 - 64, top = G::CurrentPenPtr != nullptr ? 126.0f : 78.0f;
    std::string caption;
    const int axis = VaryPenByMouse3D(t, r, k, caption);
    static const int hud = IRS->GetScreenShader("hud");
    rsSetShader(hud);
    if (axis < 0) {
        rsSetTexture(IRS->GetTextureID("textures\\SpaceMouse.dds", false), 0);
        const float edge = 1.0f / 256;
        rsRect(Rct{left, top, 64, 64}, Rct{edge, edge, 1 - edge, 1 - edge}, 0, kWhite);
    } else {
        rsSetTexture(IRS->GetTextureID("textures\\3D-Mouse-icons.dds", false), 0);
        // Icon 2 starts at 160 / 512 = 0.3125, moved in by half a pixel of a 512-pixel strip; the
        // width 0.15625 is 80 / 512.
        const float u = static_cast<float>(kAxisIcon[axis]) * 80 / 512 + 1.0f / 1024, v = 1.0f / 128;
        rsRect(Rct{left - 8, top - 8, 80, 80}, Rct{u, v, 0.15625f, 1 - v}, 0, kWhite);
    }
    // The flush comes before the texture and shader are reset, so that the rectangle is drawn with
    // them.
    rsFlush(true, false, false, false);
    rsSetTexture(-1, 0);
    rsRestoreShader();
    if (caption.empty()) return;
    int width = 512;
    DrawMultilineText(static_cast<int>(left), static_cast<int>(top + 24), caption.c_str(), 12, kWhite, width, 0, 0, true);
    FlushText();
}
