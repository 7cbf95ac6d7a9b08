/// `TextTool`: writes a line of text along a curve. The text is rendered into an image that is
/// drawn along the curve and applied as one stroke on Enter, its height across the stroke and
/// its length along the whole curve. Texts and curves are stored in "TEX3" files. The voxel
/// tool's text mode shares the text and the font and asks for a slab mesh of the text.
#pragma once

#include "MC/tool/TextToolState.h"
#include "paint/brush/TexturePattern.h"
#include "tools/curves/CurveTool.h"

#include <vector>

class TextTool : public CurveTool, public TextToolState {
public:
    TextTool();

    REFLECTION_NAME(TextTool)
    REFLECTION_STORAGE(TextTool)
    void RegisterMembers() override;

    float TextUScale = 1;
    float TextVScale = 1;
    TexturePattern TextPattern;

    static inline bool FlipText = false;
    /// When set, the next rebuild also writes the slab mesh "Temp/text.obj"; every rebuild clears it.
    static inline bool Create3DText = false;
    static inline float Text3DThickness = 8;
    static inline int TextTextureID = -1;
    /// Size in pixels of the rendered text itself (not of its image).
    static inline int ActualSizeX = 1;
    static inline int ActualSizeY = 1;

    float GetPriory() override { return 7.5f; }
    /// Enter applies the text; other keys go to the curve tool.
    bool OnKey(char key) override;
    /// Rebuilds the text when the text, the font or the slab thickness changed (and at first).
    void Process() override;
    const char* GetHint() override { return "TEXT_TOOL_HINT"; }
    const char* GetWorkHint() override;
    const char* GetMessage() override { return "TEXT_TOOL"; }
    IconInfo GetIconInfo() override;
    void CreateInterface(BaseWidget* parent) override;
    void GetAutostoreData(_str& name, _str& extension) override;
    /// Writes one "TEX3" record through a temporary file renamed over `path`.
    void StoreData(const char* path) override;
    /// Reads a "TEX3" file; a file that can't be read, isn't a text record or is damaged is
    /// reported by name and changes nothing (false).
    bool RestoreData(const char* path) override;
    float GetFlipSign() override { return FlipText ? -1.0f : 1.0f; }
    void DrawSpline() override;
    float Modify(ModPointInfo& info, float u, float v) override;
    float ModifyPL(ModPointInfoPL& info, float u, float v) override;

    /// Renders the text and rebuilds its texture, its pattern and, when asked, the slab mesh.
    void CreateTextTexture();
    void STORE_TEXT() { STORE_DATA(); }
    void RESTORE_TEXT() { RESTORE_DATA(); }

    /// The "TEX3" record of the current curve and text.
    std::vector<unsigned char> TextRecord() const;
    /// Takes a "TEX3" record whole; false, nothing changed and `why` set, for a record that is
    /// not one or does not fit its bytes.
    bool ReadTextRecord(const unsigned char* data, size_t size, const char*& why);

private:
    /// The weight of the text at (u along, v across); the pen-space position becomes the centre.
    float TextWeight(float u, float v, float& x, float& y) const;
};

extern TextTool m_TextTool;
