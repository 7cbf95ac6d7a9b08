/// The per-texel records of a texel store: one layer's value at a texel (`OneLayerPoint2D`) and
/// the composited texel (`LayersSumm`). Both travel as raw bytes in blocks of 256.
#pragma once

struct OneLayerPoint2D {
    /// Displacement along the surface normal, mesh units.
    float Depth;
    /// 0xAARRGGBB; the alpha byte is this layer's opacity at the texel.
    unsigned int Color;
    unsigned char Spare1;
    unsigned char Specular;
    unsigned char Spare2;
};

struct LayersSumm {
    float ScaleU, ScaleV;
    float Depth;
    unsigned int Color;
    unsigned char Specular;
    /// 0 free .. 65535 fully frozen.
    unsigned short Freeze;
    unsigned char NX, NY;
    unsigned char MapNX, MapNY;
    /// Low 8 bits of the face's sub-object and material indices.
    unsigned char ObjByte, MtlByte;
    /// Bits 0-13 source x, 14-27 source y, 28-31 the texel kind.
    unsigned int SrcKind;

    /// 0 no face covers the texel, 1 a face texel, 2 a padding texel.
    static constexpr unsigned kNoFace = 0, kFace = 1, kPadding = 2;
    unsigned Kind() const { return SrcKind >> 28; }
    void SetKind(unsigned kind) { SrcKind = (SrcKind & 0x0FFFFFFFu) | (kind << 28); }
    int SrcX() const { return int(SrcKind & 0x3FFFu); }
    int SrcY() const { return int((SrcKind >> 14) & 0x3FFFu); }
    void SetSrc(int x, int y) {
        SrcKind = (SrcKind & 0xF0000000u) | (unsigned(x) & 0x3FFFu) | ((unsigned(y) & 0x3FFFu) << 14);
    }
};
static_assert(sizeof(OneLayerPoint2D) == 12, "layer values travel as 12-byte records");
static_assert(sizeof(LayersSumm) == 32, "texel sums travel as 32-byte records");
