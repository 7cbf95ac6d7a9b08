/// Pen presets: `OnePreset`, a snapshot of the brush state with the flags (`PresetsSettings`)
/// that say what applying it restores; `OneToolPreset`, the one kept per tool name; the list of
/// the user's presets, `PresetsManager` (global `PrManager`, file "Presets.xml"); and
/// `SavedPoint`, the options' stored 3D points.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"

class PresetsSettings : public BaseClass {
public:
    bool StoreCurrentTool = false;
    bool StorePenShape = false;
    bool StorePenSettings = false;
    bool StoreStrip = false;
    bool StoreRadius = false;
    bool StoreDepth = false;
    bool StoreFocal = false;
    bool StoreSmooth = false;
    bool StoreColors = false;
    bool StoreOpacity = false;
    bool StoreSpecular = false;
    bool StoreSpeclOpacity = false;
    bool StoreMaterial = false;
    bool StoreFillPattern = false;

    PresetsSettings() { Init(); }
    /// The defaults of a new record: shape, strip, radius, depth, focal, smooth, opacity,
    /// specular, specular opacity and material stored; colours, current tool, pen settings and
    /// fill pattern not.
    void Init();
    /// Runs `Init`.
    void reset_class(void* data) override;

    REFLECTED_CLASS(PresetsSettings) {
        REG_MEMBER(_bool, StoreCurrentTool);
        REG_MEMBER(_bool, StorePenShape);
        REG_MEMBER(_bool, StorePenSettings);
        REG_MEMBER(_bool, StoreStrip);
        REG_MEMBER(_bool, StoreRadius);
        REG_MEMBER(_bool, StoreDepth);
        REG_MEMBER(_bool, StoreFocal);
        REG_MEMBER(_bool, StoreSmooth);
        REG_MEMBER(_bool, StoreColors);
        REG_MEMBER(_bool, StoreOpacity);
        REG_MEMBER(_bool, StoreSpecular);
        REG_MEMBER(_bool, StoreSpeclOpacity);
        REG_MEMBER(_bool, StoreMaterial);
        REG_MEMBER(_bool, StoreFillPattern);
    }
};

class OneRandomPen : public BaseClass {
public:
    _str Name;
    /// Preview texture of the shape; for the run only.
    int Preview = -1;

    REFLECTED_CLASS(OneRandomPen) { REG_MEMBER(_str, Name); }
};

class OnePreset : public BaseClass {
public:
    _str Name;
    ClassArray<OneRandomPen> RPens;
    PresetsSettings Sets;
    _str MtlPreviewTexture;
    _str PensFolder;
    _str StripsFolder;
    _str MtlsFolder;
    _str ShapeName;
    _str StripName;
    _str BrushSettings;
    float Radius = 0, Depth = 0, Focal = 0, Falloff = 0, Smooth = 0;
    int Color = 0, Color2 = 0;
    float Opacity = 0, SpecOpacity = 0, Specular = 0;
    int MtlIndex = 0;
    int MappingType = 0;
    bool IgnoreColor = false;
    /// The material transform's matrix in memory order (`M` followed by i and k is M[4i + k]).
    float M[16] = {};
    bool EnableFillPattern = false;
    _str Filler;
    // Recomputed when presets are loaded; never saved.
    int ShapePreview = -1;
    int StripPreview = -1;
    int MtlTexture = -1;

    REFLECTED_CLASS(OnePreset) { RegisterPresetMembers(); }

protected:
    void RegisterPresetMembers();
};

class OneToolPreset : public OnePreset {
public:
    _str ToolName;

    /// The flags a tool preset keeps: everything but colours, material and fill pattern; the
    /// current-tool and pen-settings flags stay as they are.
    void SetDefOptions();

    REFLECTED_CLASS(OneToolPreset) {
        REG_MEMBER(_str, ToolName);
        RegisterPresetMembers();
    }
};

class SavedPoint : public BaseClass {
public:
    float x = 0, y = 0, z = 0;

    REFLECTED_CLASS(SavedPoint) {
        REG_MEMBER(_float, x);
        REG_MEMBER(_float, y);
        REG_MEMBER(_float, z);
    }
};

class PresetsManager : public BaseClass {
public:
    ClassArray<OnePreset> Presets;

    /// Fills the record from the current brush state (every value, whatever its flags).
    static void CreatePreset(OnePreset& preset);
    /// Applies the record to the brush state as its own flags say.
    static void ActivatePreset(OnePreset& preset);
    /// Applies preset `index` and rebuilds the active tool's panel; nothing outside the list.
    void ActivatePreset(int index);
    /// A new preset "Preset #n" of the current brush at the front; saves "Presets.xml" and
    /// returns whether it was written.
    bool AddPreset();
    bool SavePresets(const char* file);
    /// With `replace` the list becomes the file's presets; otherwise they go in front of the
    /// presets already listed. An unreadable file leaves the list empty or as it was.
    void LoadPresets(const char* file, bool replace);

    REFLECTED_CLASS(PresetsManager) { RegisterManagerMembers(); }

private:
    void RegisterManagerMembers();
};

/// The user's presets.
extern PresetsManager PrManager;
/// The number of the next added preset; 1 at every start.
extern int pidx;

/// Applies an interface theme file: its interface options replace the current ones, a file
/// without a header font colour gives it the font colour, and the options are written.
void ActivateInterfacePreset(const char* file);
