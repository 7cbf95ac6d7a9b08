/*
 * Turns the stored file names of materials and masks into loaded patterns when they become
 * current, and back into names when they stop being current. The distortion grid outlives the
 * images: DeActivate detaches it into SavedGrid before it frees the pattern, and the next Activate
 * renders it into the new pixels and hands it to one pattern. A grid must have a single owner, a
 * pattern or SavedGrid, because both are deleted by the destructors. The XML methods carry texture
 * names and enabled flags, not the grid or the colour adjustments.
 */
#include "paint/brush/PenStyles.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"

#include <cstdio>
#include <new>

bool DebugAddMaterial = false;

namespace {

// The index order here, in the reverse overload below and in the defaults of ColorAdjust must
// agree; 0, 1, 1, 0, 0, 1 is the neutral set that ApplyHSLBC skips.
void CopyAdjust(const float* from, TexturePattern& to) {
    to.Hue = from[0];
    to.Saturation = from[1];
    to.Value = from[2];
    to.Brightness = from[3];
    to.Contrast = from[4];
    to.Gamma = from[5];
}

void CopyAdjust(const TexturePattern& from, float* to) {
    to[0] = from.Hue;
    to[1] = from.Saturation;
    to[2] = from.Value;
    to[3] = from.Brightness;
    to[4] = from.Contrast;
    to[5] = from.Gamma;
}

// LoadTexture zeroes the size before it reads, so a width of 0 marks a pattern whose image could
// not be loaded.
bool Usable(const TexturePattern* p) { return p != nullptr && p->Width != 0; }

// The texture id of the 64 x 64 list preview of an image file; -1 when it cannot be read.
int ListPreview(const char* path) { return GetPreviewOfTexture(path, 64, 64).TextureID; }

} // namespace

OnePenStyle::~OnePenStyle() {
    for (TexturePattern*& p : ChannelPatterns) {
        delete p;
        p = nullptr;
    }
    delete SavedGrid;
}

// A channel that already has a pattern is skipped, so a second call loads nothing twice. The
// enabled flags are not consulted: a named image is loaded even for a disabled channel.
void OnePenStyle::Activate() {
    comms::cLog::Message("OnePenStyle::Activate()");
    ChannelEnabled[3] = ChannelEnabled[1] = ChannelEnabled[0] = true;
    for (int k = 0; k < 4; ++k) {
        if (ChannelPatterns[k] != nullptr || TextureNames[k].GetLength() == 0) continue;
        TexturePattern* p = new (std::nothrow) TexturePattern;
        if (p == nullptr) continue;
        ChannelPatterns[k] = p;
        p->LoadTexture(TextureNames[k].GetText(), false);
        if (p->Width != 0) {
            // The last channel that loads decides the size: with a 512-wide depth image and a
            // 256-wide specular one, PatternWidth ends as 256.
            TransMtl.PatternWidth = float(p->Width);
            TransMtl.PatternHeight = float(p->Height);
        }
        // The adjustments have to be in the pattern before the next steps, because both RenderGrid
        // and ApplyHSLBC compute the adjusted pixels from them.
        if (k == 1) CopyAdjust(ColorAdjust, *p);
        p->TextureID = -1;
        comms::cLog::Message("OnePenStyle::Activate() - stage 1");
        // RenderGrid runs ApplyHSLBC itself after warping, so only a material without a kept grid
        // needs the direct call.
        if (SavedGrid != nullptr)
            SavedGrid->RenderGrid(p);
        else
            p->ApplyHSLBC(p->Pixels.empty() ? nullptr : p->Pixels.data(), true);
        comms::cLog::Message("OnePenStyle::Activate() - stage 2");
    }
    comms::cLog::Message("OnePenStyle::Activate() - stage 3");
    // One channel carries the grid and gets the texture id, chosen in the order colour, depth,
    // specular. Channel 2 is no candidate: if it alone has an image, the grid stays in SavedGrid.
    TexturePattern* main = Usable(ChannelPatterns[1])   ? ChannelPatterns[1]
                           : Usable(ChannelPatterns[0]) ? ChannelPatterns[0]
                           : Usable(ChannelPatterns[3]) ? ChannelPatterns[3]
                                                        : nullptr;
    if (main == nullptr) {
        comms::cLog::Message("OnePenStyle::Activate() - done");
        return;
    }
    if (main->TextureID == -1) main->TextureID = IRS->GetTextureID(main->FileName.GetText(), false);
    // Ownership moves to the pattern only after the loop has rendered the grid into each new
    // channel; clearing SavedGrid prevents a double delete.
    if (SavedGrid != nullptr) {
        delete main->Grid;
        main->Grid = SavedGrid;
        SavedGrid = nullptr;
    }
    comms::cLog::Message("OnePenStyle::Activate() - done");
}

void OnePenStyle::DeActivate() {
    for (int k = 0; k < 4; ++k) {
        TexturePattern*& p = ChannelPatterns[k];
        if (p == nullptr) continue;
        // The grid must be taken out first, since deleting the pattern deletes its grid too. When
        // no channel has one, SavedGrid keeps what it held.
        if (p->Grid != nullptr) {
            delete SavedGrid;
            SavedGrid = p->Grid;
            p->Grid = nullptr;
        }
        if (k == 1) CopyAdjust(*p, ColorAdjust);
        delete p;
        p = nullptr;
    }
}

// A cancelled dialog changes no image but still reaches SavePen; an invalid channel returns before
// it.
void OnePenStyle::SelectTexture(int channel) {
    if (channel < 0 || channel > 3) return;
    comms::cList<comms::cStr> extensions;
    for (const char* e : {"tga", "bmp", "png", "jpg", "dds"}) extensions.Add(comms::cStr(e));
    comms::cStr chosen;
    if (comms::cIO::LoadFileDialog("tga,bmp,png,jpg,dds - files", extensions, &chosen, "MTLDIR", "")) {
        if (DebugAddMaterial) comms::cLog::Message("Select texture, load texture: %d", channel);
        SelectTexture(channel, chosen.ToCharPtr());
        if (DebugAddMaterial) comms::cLog::Message("Select texture, load texture done.");
    }
    GeneralPen::SavePen();
}

// The old pattern's grid is freed with it. The name is stored before loading, so it stays when the
// file cannot be read, and the pattern then has width 0.
void OnePenStyle::SelectTexture(int channel, const char* path) {
    if (channel < 0 || channel > 3 || path == nullptr) return;
    delete ChannelPatterns[channel];
    ChannelPatterns[channel] = nullptr;
    TextureNames[channel].Assign(path);
    TexturePattern* p = new (std::nothrow) TexturePattern;
    if (p == nullptr) return;
    p->LoadTexture(path, false);
    ChannelPatterns[channel] = p;
}

void OnePenStyle::CreatePreview() {
    if (PreviewTexture != -1) {
        IRS->DeleteTexture(PreviewTexture);
        PreviewTexture = -1;
    }
    // The first channel with a name decides, even if its file turns out to be unreadable: the
    // preview is then -1 and the later channels are not tried.
    for (int k : {1, 0, 3}) {
        if (TextureNames[k].GetLength() == 0) continue;
        PreviewTexture = ListPreview(TextureNames[k].GetText());
        return;
    }
}

void OnePenStyle::MakePreview(int channel, Rct& r) {
    const TexturePattern* p = channel >= 0 && channel < 4 ? ChannelPatterns[channel] : nullptr;
    const bool textured = p != nullptr && p->TextureID != -1;
    if (textured) {
        // The rectangle goes through the screen batches, whose vertices carry a colour and
        // texture coordinates: the shader is the screen one of their layout.
        static int shader = -1, sampler = -1;
        if (shader == -1) {
            shader = IRS->GetScreenShader("hud");
            sampler = shader >= 0 ? comms::cRender::GetSamplerID(shader, "s_Texture") : -1;
        }
        rsSetShader(shader);
        if (sampler >= 0) rsSetTexture(p->TextureID, sampler);
        rsRect(r, Rct{0, 0, 1, 1}, 0, 0xFFFFFFFFu);
    } else {
        rsRect(r, 0, 0xFF808080u);
    }
    // The batch has to be flushed while the preview's shader is still set, so this comes before
    // the restore.
    rsFlush(true, true, true, true);
    // The draws after the preview get the shader they had before it.
    if (textured) rsRestoreShader();
}

void OnePenStyle::FromXML(xmlQuote& xml) {
    for (int k = 0; k < 4; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Pattern%d", k);
        const xmlQuote* pattern = xml.GetSubQuote(name);
        if (pattern == nullptr) continue;
        if (const xmlQuote* texture = pattern->GetSubQuote("Texture")) TextureNames[k].Assign(texture->Get_string());
        // The presence of the element switches the channel on; its text is not read, and an absent
        // element leaves the flag as it was.
        if (pattern->GetSubQuote("Enabled") != nullptr) ChannelEnabled[k] = true;
    }
}

void OnePenStyle::ToXML(xmlQuote& xml) {
    for (int k = 0; k < 4; ++k) {
        if (TextureNames[k].GetLength() == 0) continue;
        char name[16];
        std::snprintf(name, sizeof name, "Pattern%d", k);
        if (xml.AddSubQuote(name, "") < 0) continue;
        // The new element is fetched as the last one, which relies on AddSubQuote appending.
        xmlQuote* pattern = xml.GetSubQuote(xml.GetNSubQuotes() - 1);
        if (pattern == nullptr) continue;
        pattern->AddSubQuote("Texture", TextureNames[k].GetText());
        pattern->AddSubQuote("Enabled", "true");
    }
}

TextureMask::~TextureMask() {
    delete Pattern;
    delete SavedGrid;
}

// A failed allocation leaves the current pattern in place. Unlike a material, a mask has no stored
// colour adjustments to copy in, and its grid is attached before it is rendered.
void TextureMask::Activate() {
    TexturePattern* p = new (std::nothrow) TexturePattern;
    if (p == nullptr) return;
    delete Pattern;
    Pattern = p;
    p->LoadTexture(FileName.GetText(), false);
    p->TextureID = IRS->GetTextureID(p->FileName.GetText(), false);
    TransMask.PatternWidth = float(p->Width);
    TransMask.PatternHeight = float(p->Height);
    if (SavedGrid != nullptr) {
        delete p->Grid;
        p->Grid = SavedGrid;
        SavedGrid = nullptr;
        p->Grid->RenderGrid(p);
    }
}

// Without a pattern nothing changes, so a repeated call does not lose the grid kept by the first.
void TextureMask::DeActivate() {
    if (Pattern == nullptr) return;
    if (Pattern->Grid != nullptr) {
        delete SavedGrid;
        SavedGrid = Pattern->Grid;
        Pattern->Grid = nullptr;
    }
    delete Pattern;
    Pattern = nullptr;
}
