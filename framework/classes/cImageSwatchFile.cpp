/*
 * Keeps a render texture in step with a file name by polling. Each OnProcess call compares File
 * with the path last loaded and the path last failed, then does one step: load, drop or nothing.
 * Replacing a texture thus takes two calls, and Refresh forces a reload by running the same steps
 * with the name emptied and put back.
 */
#include "framework/classes/cImageSwatchFile.h"

#include "framework/classes/_cButton.h"
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMemberTypes.h"

namespace comms {

namespace {

bool SameFile(const cStr& a, const cStr& b) { return cStr::CompareNoCase(a.ToCharPtr(), b.ToCharPtr()) == 0; }

// The dimension name of a texture by its height and depth; null for shapes no texture has.
const char* DimensionName(int height, int depth) {
    // Depth 0 marks a cube map, so it is tested before height is looked at.
    if (depth == 0) return "Cube";
    if (depth > 1) return "3D";
    if (depth == 1 && height == 1) return "1D";
    if (depth == 1 && height > 1) return "2D";
    return nullptr;
}

} // namespace

void cImageSwatchFile::RegisterMemberTable() {
    COMMS_REG_MEMBER(_cImageID, Image);
    COMMS_REG_MEMBER(_cLabel, Info);
    COMMS_REG_MEMBER(_cImageFile, File);
    RegisterOneMember(cClass_GetMethod(this, &cImageSwatchFile::Refresh), this, "&cImageSwatchFile::Refresh",
                      nullptr, GetClassName(), false, 0xFFFFFFFFu);
}

void cImageSwatchFile::FreeTexture() {
    if (Image == -1) return;
    cClassHooks::ReleaseTexture(Image);
    Image = -1;
}

void cImageSwatchFile::OnProcess() {
    // One sampler state, linear and clamped, for every swatch of the run.
    static const int SamplerStateID = cClassHooks::SamplerState(1, 1, 1, 1);
    if (File.IsEmpty()) m_FailedFile.Clear();
    if (Image == -1) {
        // A path that failed is skipped here, otherwise each call would try to load the missing
        // file again.
        if (File.IsEmpty() || (!m_FailedFile.IsEmpty() && SameFile(File, m_FailedFile))) return;
        Image = cClassHooks::TextureFromFile(File.ToCharPtr(), SamplerStateID);
        if (Image != -1) {
            FillInfo();
            LoadedFile = File;
            m_FailedFile.Clear();
        } else {
            LoadedFile.Clear();
            Info.Clear();
            m_FailedFile = File;
        }
        return;
    }
    if (File.IsEmpty()) {
        FreeTexture();
        Info.Clear();
        LoadedFile.Clear();
    } else if (LoadedFile.IsEmpty()) {
        // A texture without a recorded path is taken to come from File, so it is kept rather than
        // reloaded.
        LoadedFile = File;
    } else if (!SameFile(File, LoadedFile)) {
        // Only the texture goes now; with Image at -1, the next call loads the new file.
        FreeTexture();
    }
}

void cImageSwatchFile::FillInfo() {
    Info.Clear();
    if (Image == -1 || cClassHooks::GetTextureInfo == nullptr) return;
    cTextureInfo texture;
    if (!cClassHooks::GetTextureInfo(Image, &texture)) return;
    const char* dimension = DimensionName(texture.Height, texture.Depth);
    if (dimension == nullptr) return;
    Info = cStr::Format("%d", texture.Width);
    // A 256 by 1 texture shows "256", a 256 by 128 one "256 x 128", and a volume of depth 32 adds
    // " x 32".
    if (texture.Depth != 1 || texture.Height != 1) Info.AppendFormat(" x %d", texture.Height);
    if (texture.Depth > 1) Info.AppendFormat(" x %d", texture.Depth);
    Info.AppendFormat(", %s, %s, ", texture.Format != nullptr ? texture.Format : "", dimension);
    if (texture.MipMapCount == 1) Info.AppendFormat("No");
    else Info.AppendFormat("%d", texture.MipMapCount);
    Info.AppendFormat(" mipmaps");
}

void cImageSwatchFile::Refresh() {
    const cStr file = File;
    File.Clear();
    // With File empty this pass frees the texture and forgets a failed path, so the second pass
    // loads even an unchanged name.
    OnProcess();
    File = file;
    OnProcess();
}

cStr cImageSwatchFile::ToString(bool* done) {
    if (done != nullptr) *done = true;
    return File.IsEmpty() ? cStr() : cStr::Format(" - %s", File.ToCharPtr());
}

} // namespace comms
