// The text tool's members, panel, rebuild of the text image, its application along the curve on
// Enter, its weights and its "TEX3" records.
#include "tools/curves/TextTool.h"

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ClassEngine/reflection/_WinFont.h"
#include "framework/core/RecordBytes.h"
#include "framework/images/cImage.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLinuxMainText.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "tools/curves/CurveToolHooks.h"
#include "tools/curves/PicToPolygons.h"
#include "ui/tools/UndoMaster.h"

#include <cstdio>
#include <cstring>
#include <string>

// The one shared instance. The rendered text's texture id, its pixel size and the slab settings
// are static members of the class, while the pattern and its two scales belong to the instance.
TextTool m_TextTool;

namespace {

constexpr unsigned kAlways = 0xFFFFFFFF;
constexpr unsigned kTex3 = UndoMaster::Tag("TEX3");

// Appends the lowest byte first whatever the machine's byte order, so 0x01020304 goes out as 04 03
// 02 01.
void PutWord(std::vector<unsigned char>& out, unsigned w) {
    for (int k = 0; k < 4; ++k) out.push_back((unsigned char)(w >> (8 * k)));
}

// Copies the bits unchanged instead of converting the number: 1.0f becomes the word 0x3F800000 and
// is written as 00 00 80 3F.
void PutFloat(std::vector<unsigned char>& out, float v) {
    unsigned w = 0;
    std::memcpy(&w, &v, 4);
    PutWord(out, w);
}

// Writes the mesh beside the target and renames it over the target when complete. The rename
// works on the file where the file layer puts it (a name in the program folder goes to the write
// folder), not on the name as given.
bool SaveMeshSafely(comms::cMeshConatainer& mesh, const std::string& name) {
    comms::cStr where = comms::cIO::EnsureAbsolutePath(name.c_str());
    comms::cIO::ReplaceReadPath(&where);
    const std::string path = where.m_Str;
    // Cuts the last four characters, so the name must end in an extension such as ".obj":
    // "out/text.obj" gives "out/text~part.obj". Staying in the target's folder keeps the rename
    // within one file system.
    const std::string part = path.substr(0, path.size() - 4) + "~part.obj";
    // The rename runs only after a complete save. Either failure removes the partial file and
    // leaves a mesh already standing at the target as it was.
    if (!comms::cMeshIO::SaveMesh(mesh, part.c_str()) || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        comms::cLog::Warning("Can't save the text mesh \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace

// Puts in a sample text only when none is set, so a text assigned earlier survives construction.
TextTool::TextTool() {
    if (TypeTextThere.GetText()[0] == 0) TypeTextThere.Assign("Some text");
}

// The static flag is handed to BeginMemberRegistration, which decides whether this call goes on.
// StaticMode is set again before each of the value and enum members below, so a member added among
// them needs its own assignment.
void TextTool::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    FillCurveEnums();
    BaseClass::StaticMode = true;
    RegisterValueMember<_WinFont>(this, "_WinFont", TextFont, "TextFont", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_str>(this, "_str", TypeTextThere, "TypeTextThere", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", CurveTool::WhatToDo, "WhatToDo", "CURVE_WHAT_TO_DO", kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CurveTool::IgnoreBackFaces, "IgnoreBackFaces", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", CurveTool::ClosedCurve, "ClosedCurve", nullptr, kAlways);
    BaseClass::StaticMode = true;
    RegisterValueMember<_bool>(this, "_bool", FlipText, "FlipText", nullptr, kAlways);
    RegisterModulators(this, kAlways);
    RegisterCurveCommands(this, kAlways);
    RegisterDelimiter(this, "D", kAlways);
    RegisterDelimiter(this, "2", kAlways);
    // Both commands only forward to STORE_DATA and RESTORE_DATA.
    RegisterMethodMember(this, &TextTool::STORE_TEXT, "STORE_TEXT", kAlways);
    RegisterMethodMember(this, &TextTool::RESTORE_TEXT, "RESTORE_TEXT", kAlways);
    BaseClass::StaticMode = true;
    RegisterEnumMember<_index>(this, "_index", BasicTool::CURR_STORE_IDX, "", "Text", kAlways);
    // The panel's navigation row drives the curve through the acceptor; it is nothing to save.
    BaseClass::NoSaveMode = true;
    reg_auto<Delimiter>(this, Separator, "@NaviControl@", static_cast<NavyAcceptor*>(&Navy), kAlways);
}

const char* TextTool::GetWorkHint() {
    return Points.Count() == 0 ? "TEXT_TOOL_HINT_ADD_POINT" : "TEXT_TOOL_HINT_WORKHINT";
}

IconInfo TextTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 5;
    return icon;
}

void TextTool::CreateInterface(BaseWidget*) {
    if (CurveToolHooks::AddToolClassPanel != nullptr) CurveToolHooks::AddToolClassPanel("CURVE_TOOL", this);
}

void TextTool::GetAutostoreData(_str& name, _str& extension) {
    name.Assign("Text");
    extension.Assign("text");
}

// Compares the text and thickness with those of the last rebuild made here. PrevThickness starts
// at 0 and the thickness at 8, so the first call normally rebuilds. Setting Create3DText alone
// triggers nothing: the flag waits for the next rebuild. A rebuild made by RestoreData does not
// update the remembered text.
void TextTool::Process() {
    static std::string PrevText;
    static float PrevThickness = 0;
    const bool font = comms::cMain_GetFontChanged();
    const std::string text = TypeTextThere.GetText();
    if (!font && Text3DThickness == PrevThickness && text == PrevText) return;
    CreateTextTexture();
    PrevText = text;
    PrevThickness = Text3DThickness;
}

// Draws the text once and derives the slab mesh, the texture and the pattern from that same image,
// so the preview and the applied stroke agree. ActualSizeX and ActualSizeY receive the size of the
// text within the image, which OnKey later uses for proportions and scales.
void TextTool::CreateTextTexture() {
    comms::cImage image;
    comms::cMain_DrawText(TypeTextThere.GetText(), &image, &ActualSizeX,
                          &ActualSizeY);
    if (!image.IsEmpty()) {
        image.CopyChannel(0, 3);
        image.Flip();
    }
    // The id is shared by the whole class and -1 means no texture, so the old one is released
    // before a new id overwrites it.
    if (TextTextureID != -1) {
        IRS->DeleteTexture(TextTextureID);
        TextTextureID = -1;
    }
    if (Create3DText) {
        comms::cMeshConatainer mesh;
        ConvertPicToPolygones(image, mesh, Text3DThickness, true);
        SaveMeshSafely(mesh, GetSafeFolder("Temp/text.obj"));
    }
    // An empty image leaves the id at -1 and the pattern cleared, and OnKey then applies nothing.
    TextTextureID = image.IsEmpty() ? -1 : GetTextureByRgbaImage(image);
    TextPattern.clear();
    if (!image.IsEmpty()) TextPattern.CreateFromImage(image, false, "");
    // Cleared even if no slab was asked for or its save failed, so one request is tried once.
    Create3DText = false;
}

// Passes the size of the text itself, not that of the image holding it.
void TextTool::DrawSpline() { DrawSplineWithTexture(0, TextTextureID, ActualSizeX, ActualSizeY, false); }

// Enter temporarily replaces the curve's spacing, depth and radius, lets the base tool apply the
// stroke, then puts the user's values back. Without a pattern, a text size or two points, Enter is
// still reported as handled but does nothing.
bool TextTool::OnKey(char key) {
    if (key != 13) return OnKeyNV(key);
    if (TextPattern.getWidth() == 0 || TextPattern.getHeight() == 0 || ActualSizeX <= 0 || ActualSizeY <= 0 ||
        Points.Count() < 2)
        return true;
    const float length = LengthInLocalRadii();
    const bool spacing = UseSpacing;
    const float depth = CurveDepthModulator, radius = CurveRadiusModulator;
    UseSpacing = false;
    CurveDepthModulator = float(double(depth) * double(GeneralPen::DeepDegree) * 0.25);
    // Keeps the letters' proportions. With a length of 16 local radii and a text of 400 by 100
    // pixels the factor is 16 * 100 / 400 * 0.5 = 2; the half is there because a radius covers
    // half the text's height.
    CurveRadiusModulator = length * float(ActualSizeY) / float(ActualSizeX) * 0.5f * radius;
    // TextWeight reads these scales, so they must be set before the stroke is applied. A text 300
    // pixels wide in a 512 pixel image gives about 0.586, which makes u = 1 land on the end of the
    // text instead of the image's edge.
    TextUScale = float(ActualSizeX) / float(TextPattern.getWidth());
    TextVScale = float(ActualSizeY) / float(TextPattern.getHeight());
    OnKeyNV(13);
    UseSpacing = spacing;
    CurveRadiusModulator = radius;
    CurveDepthModulator = depth;
    return true;
}

// Samples the pattern and turns its first channel into a weight, 255 giving 1 and 51 giving 0.2.
// On or beyond the borders, and for NaN coordinates, the weight is 0 and x and y are left as they
// came.
float TextTool::TextWeight(float u, float v, float& x, float& y) const {
    if (!(u > 0 && u < 1 && v > 0 && v < 1)) return 0;
    // The text reads the same way on every mirrored copy.
    if (SymmMul >= 1) v = 1 - v;
    const comms::cVec4 c = TextPattern.getPixelUV(u * TextUScale, v * TextVScale);
    x = 0;
    y = 0;
    return c.x / 255;
}

float TextTool::Modify(ModPointInfo& info, float u, float v) { return TextWeight(u, v, info.X, info.Y); }

float TextTool::ModifyPL(ModPointInfoPL& info, float u, float v) { return TextWeight(u, v, info.X, info.Y); }

// Layout: tag, point count, then one block each for positions, normals, radii, depths and
// hardness, then the closed flag, font, text length and the text without a terminator. A point
// takes 12 + 12 + 4 + 4 + 1 = 33 bytes and the fixed words 20, so 2 points and a 9 letter text
// make 95 bytes. ReadTextRecord relies on this exact order.
std::vector<unsigned char> TextTool::TextRecord() const {
    std::vector<unsigned char> out;
    const int n = Points.Count();
    PutWord(out, kTex3);
    PutWord(out, unsigned(n));
    for (int i = 0; i < n; ++i) {
        PutFloat(out, Points[i].x), PutFloat(out, Points[i].y), PutFloat(out, Points[i].z);
    }
    for (int i = 0; i < n; ++i) {
        PutFloat(out, Normals[i].x), PutFloat(out, Normals[i].y), PutFloat(out, Normals[i].z);
    }
    for (int i = 0; i < n; ++i) PutFloat(out, Radii[i]);
    for (int i = 0; i < n; ++i) PutFloat(out, Depths[i]);
    for (int i = 0; i < n; ++i) out.push_back(Hardness[i]);
    PutWord(out, ClosedCurve ? 1 : 0);
    PutWord(out, unsigned(TextFont));
    const char* text = TypeTextThere.GetText();
    const size_t m = std::strlen(text);
    PutWord(out, unsigned(m));
    out.insert(out.end(), text, text + m);
    return out;
}

bool TextTool::ReadTextRecord(const unsigned char* data, size_t size, const char*& why) {
    // Every count is checked against the bytes the record holds before anything changes.
    if (size < 8 || comms::RecordWord(data) != kTex3) {
        why = "it is not a text record";
        return false;
    }
    // The cast to int turns counts from 0x80000000 up negative, so they are refused. The 64-bit
    // variable keeps 33 * n from overflowing.
    const long long n = int(comms::RecordWord(data + 4));
    if (n < 0 || 20 + 33 * n > (long long)size) {
        why = "its points do not fit the file";
        return false;
    }
    const unsigned char* p = data + 8;
    const unsigned char* tail = p + 33 * n;
    // The check above has already shown that the three words after the points are present, so
    // reading the length here stays inside the record.
    const long long m = int(comms::RecordWord(tail + 8));
    if (m < 0 || 20 + 33 * n + m > (long long)size) {
        why = "its text does not fit the file";
        return false;
    }
    ClearAllPoints();
    // Offsets from p follow the blocks: normals start at 12n, radii at 24n, depths at 28n and
    // hardness at 32n. With n = 2 the second normal lies at 24 + 12 = 36.
    for (int i = 0; i < n; ++i) {
        const unsigned char* pos = p + 12 * i;
        const unsigned char* nor = p + 12 * n + 12 * i;
        InsertPoint(i, comms::cVec3(comms::RecordFloat(pos), comms::RecordFloat(pos + 4), comms::RecordFloat(pos + 8)),
                    comms::cVec3(comms::RecordFloat(nor), comms::RecordFloat(nor + 4), comms::RecordFloat(nor + 8)), comms::RecordFloat(p + 24 * n + 4 * i),
                    comms::RecordFloat(p + 28 * n + 4 * i), p[32 * n + i]);
    }
    ClosedCurve = comms::RecordWord(tail) != 0;
    TextFont = int(comms::RecordWord(tail + 4));
    // The stored text has no terminator, so the string is built from its length first. A zero byte
    // inside it would end the text there.
    TypeTextThere.Assign(std::string(reinterpret_cast<const char*>(tail + 12), size_t(m)).c_str());
    // Runs after the points and the closed flag are in place, so that the curve is built from the
    // restored state.
    CreateSpline();
    return true;
}

void TextTool::StoreData(const char* path) {
    if (path == nullptr) return;
    const std::vector<unsigned char> record = TextRecord();
    MemoryBinStream out;
    out.Write(record.data(), (long long)record.size());
    out.WriteToFile(path);
}

bool TextTool::RestoreData(const char* path) {
    if (path == nullptr) return false;
    MemoryBinStream in;
    in.ReadFromFile(path);
    const char* why = "the file can't be read";
    // A file that yields no bytes keeps the default reason; otherwise ReadTextRecord supplies its
    // own.
    if (in.Size() == 0 || !ReadTextRecord(in.GetData(), size_t(in.Size()), why)) {
        comms::cLog::Warning("Can't restore text \"%s\": %s", path, why);
        return false;
    }
    // Reading the record changes the text and font but not the image made from them, so the
    // rebuild is done here.
    CreateTextTexture();
    return true;
}
