// The custom fill pattern: its images, the two mappings and the deletion from the fill tool's
// list.
#include "paint/tools/CustomPattern.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/TexturePattern.h"
#include "paint/tools/FillTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cmath>
#include <cstring>

using comms::cVec3;
using comms::cVec4;

// The images are shared by every CustomPattern, so they hold those of the pattern whose Select ran
// last.
TexturePattern TP_Color, TP_Depth;
// Identity until RequireUV writes a rotation, so unrotated coordinates pass through unchanged.
float Mrt[4] = {1, 0, 0, 1};

namespace {

CtrlFSliderRange kContrast{0, 1, 0.5f, 1, 0};
CtrlFSliderRange kAngle{0, 360, 0, 1, 0};
CtrlFSliderRange kShift{0, 1, 0, 1, 0};

// Null stands for no image, whether the id is 0 or less or there is no renderer; Select and Setup
// both rely on that.
const char* TextureFile(int id) {
    if (id <= 0 || IRS == nullptr) return nullptr;
    return IRS->GetTextureName(id);
}

bool SameName(const char* file, const _str& loaded) { return file != nullptr && std::strcmp(file, loaded.GetText()) == 0; }

// The colour factors and height of two samples, with the defaults of missing images.
cVec4 FromSamples(const CustomPattern& c, const cVec4& colour, const cVec4& bump) {
    // Samples run 0..255. A colour channel of 128 gives the neutral factor 1 and 255 gives about
    // 1.99, so an image can brighten as well as darken. The texture ids decide whether the
    // defaults apply.
    const float h = c.BumpTexture > 0 ? bump.y / 255 : 128.f / 255;
    if (c.ColorTexture <= 0) return cVec4(1, 1, 1, h);
    return cVec4(colour.x / 128, colour.y / 128, colour.z / 128, h);
}

// The projection of p along axis a: x (y, z), y (-x, z), z (x, y).
cVec3 Project(const cVec3& p, int a) {
    if (a == 0) return cVec3(p.y, p.z, 0);
    if (a == 1) return cVec3(-p.x, p.z, 0);
    return cVec3(p.x, p.y, 0);
}

} // namespace

void CustomPattern::RegisterMemberList() {
    REG_METHOD(DeletePattern);
    REG_MEMBER(_str, Name);
    REG_MEMBER(_TextureID, ColorTexture);
    REG_MEMBER(_TextureID, BumpTexture);
    REG_ENUM(_index, MappingType, "MTL_MAPTYPE");
    REG_MEMBER_EX(CtrlFSlider, EdgeContrast, "EdgeContrast", &kContrast, 2);
    REG_MEMBER_EX(CtrlFSlider, RotationAngle, "RotationAngle", &kAngle, 1);
    REG_MEMBER_EX(CtrlFSlider, U_shift, "U_shift", &kShift, 1);
    REG_MEMBER_EX(CtrlFSlider, V_shift, "V_shift", &kShift, 1);
}

// GetValue4D reads the matrix written here, so a new RotationAngle takes effect only after this
// call. At 90 degrees Mrt becomes about (0, 1, -1, 0), which turns (x, y) into (y, -x).
bool CustomPattern::RequireUV() {
    const double t = -3.1415927 * double(RotationAngle) / 180;
    Mrt[0] = float(std::cos(t));
    Mrt[1] = float(-std::sin(t));
    Mrt[2] = float(std::sin(t));
    Mrt[3] = float(std::cos(t));
    return MappingType != 0;
}

// Both images are cleared first, so that a missing one leaves nothing of an earlier pattern
// behind. The names recorded at the end are what Setup compares against.
void CustomPattern::Select() {
    TP_Color.clear();
    TP_Depth.clear();
    const char* colour = TextureFile(ColorTexture);
    const char* bump = TextureFile(BumpTexture);
    if (colour != nullptr) TP_Color.LoadTexture(colour, false);
    if (bump != nullptr) TP_Depth.LoadTexture(bump, false);
    LoadedColor.Assign(colour != nullptr ? colour : "");
    LoadedBump.Assign(bump != nullptr ? bump : "");
}

void CustomPattern::Setup() {
    const char* colour = TextureFile(ColorTexture);
    const char* bump = TextureFile(BumpTexture);
    // A missing image has a null name and never matches, so the reload is skipped only when both
    // images exist and are unchanged.
    if (colour != nullptr && bump != nullptr && SameName(colour, LoadedColor) && SameName(bump, LoadedBump)) return;
    Select();
}

cVec4 CustomPattern::GetValue4D(cVec3& p, const cVec3& n, const comms::cVec2& uv) {
    if (MappingType == 1) {
        const float u = uv.x * Mrt[0] + uv.y * Mrt[1], v = uv.x * Mrt[2] + uv.y * Mrt[3];
        const float scale = FillTool::Scale;
        const auto lookup = [&](const TexturePattern& t) {
            // An image without a size counts as 1 by 1, which avoids a division by zero. With no
            // rotation, x = 512 on a 256 wide image at scale 2 gives 1, and a U_shift of 0.25
            // makes it 0.75.
            const float w = float(t.Width > 0 ? t.Width : 1), h = float(t.Height > 0 ? t.Height : 1);
            return t.getPixelUV(u / w / scale - U_shift, v / h / scale - V_shift);
        };
        return FromSamples(*this, lookup(TP_Color), lookup(TP_Depth));
    }
    // Only comparisons and ratios of the components are used, so the normal needs no unit length.
    // The main axis must be strictly the largest; on a tie such as (0.7, 0.7, 0) it stays -1 and
    // the z projection is used alone.
    const float a = std::fabs(n.x), b = std::fabs(n.y), c = std::fabs(n.z);
    int main = -1, second = -1;
    if (a > b && a > c) {
        main = 0;
        second = b > c ? 1 : 2;
    } else if (b > a && b > c) {
        main = 1;
        second = a > c ? 0 : 2;
    } else if (c > a && c > b) {
        main = 2;
        second = a > b ? 0 : 1;
    }
    cVec3 m = Project(p, main < 0 ? 2 : main), s(0, 0, 0);
    if (main >= 0) {
        const float w0 = std::fabs(n[second]) / std::fabs(n[main]);
        // The ratio w0 stays between 0 and 1, and the second projection gains weight only above
        // the threshold. With EdgeContrast 0.75, 0.875 gives 0.25, and the weight nears 0.5 as the
        // two components become equal. The cap on e1 keeps the divisor from reaching zero.
        const float e = EdgeContrast, e1 = std::fmin(e, 0.999f);
        s = Project(p, second);
        s.z = w0 > e ? (w0 - e) * 0.5f / (1 - e1) : 0;
    }
    return FromSamples(*this, TP_Color.getPixelUV2(m, s), TP_Depth.getPixelUV2(m, s));
}

void CustomPattern::DeletePattern() {
    if (ShowModalMessageBox(TextManager::GetText("ARE_YOU_SURE_DELETE_PATTERN"), TextManager::GetText("DELETING_PATTERN"),
                            YesNo, 0, nullptr, nullptr, nullptr) != 1)
        return;
    // DistortionType counts from 1 in this list: type 3 removes element 2 and then becomes 2.
    const int k = FillTool::DistortionType - 1;
    if (k >= 0 && k < FillTool::Distorters.GetAmountOfElements()) FillTool::Distorters.DelElement(k);
    --FillTool::DistortionType;
    FillTool::Ptr.DelElement(0);
    FillTool::PDistType = -1;
}
