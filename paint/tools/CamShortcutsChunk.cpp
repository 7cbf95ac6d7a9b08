// The scene chunk "CMSC" of the camera shortcuts: a 32-bit length that counts the closing zero
// byte, then the class engine's XML text of the list and that zero byte. Only the standard pen
// writes it; a chunk that does not hold what its length says loads no shortcut.
#include "paint/tools/StdPenTool.h"

#include "ClassEngine/reflection/BinStream.h"
#include "ClassEngine/reflection/DString.h"
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/cLog.h"
#include "ui/options/OptionRegistration.h"
#include "ui/tools/UndoMaster.h"

#include <vector>

unsigned StdPenTool::GetSaveMagic() { return UndoMaster::Tag("CMSC"); }

void StdPenTool::SaveData(BinStream& stream) {
    RegisterWithTemporary<CameraShortcut>();
    xmlQuote element;
    CamShortcuts.Save(element, &CamShortcuts, nullptr);
    DString text;
    element.GetXMLSource(&text, 0);
    const unsigned length = unsigned(text.GetLength()) + 1;
    stream.WriteDWORD(length);
    stream.Write(text.GetText(), length - 1);
    stream.WriteBYTE(0);
}

void StdPenTool::LoadData(BinStream& stream) {
    RegisterWithTemporary<CameraShortcut>();
    const long long left = stream.BytesLeft();
    const unsigned length = left >= 4 ? stream.ReadDWORD() : 0;
    std::vector<char> text;
    bool sound = length >= 1 && (long long)length <= left - 4;
    if (sound) {
        text.resize(length);
        sound = stream.Read(text.data(), length) == (long long)length && text.back() == '\0';
    }
    xmlQuote element;
    if (sound) {
        const bool show = xmlQuote::ShowParseErrors;
        xmlQuote::ShowParseErrors = false;
        sound = element.Load(text.data()) > 0;
        xmlQuote::ShowParseErrors = show;
    }
    if (!sound) {
        comms::cLog::Warning("Damaged camera shortcuts in the scene file: no shortcut loaded");
        return;
    }
    CamShortcuts.reset_class(&CamShortcuts);
    ErrorPager errors;
    CamShortcuts.Load(element, &CamShortcuts, &errors, nullptr);
}
