#include "framework/widgets/cClassExplorer.h"

#include "framework/classes/cClass.h"
#include "framework/classes/cClassInit.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/core/cStr.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/cSpline.h"

namespace comms {

namespace {

bool HasXmlExtension(const char* file) {
    return cStr::CompareNoCase(cStr(file).GetFileExtension().ToCharPtr(), "Xml") == 0;
}

// The standard classes are below the renderer; the spline, a widget too, joins them from here.
void RegisterEditableClasses() {
    cSpline* temporary = new cSpline;
    cClass_RegClass(temporary, nullptr);
    delete temporary;
}

} // namespace

void cClassExplorer::Init() {
    static bool Inited = false;
    if (Inited) return;
    // Set first: the registration constructs objects, whose construction calls this again.
    Inited = true;
    cClass_InitStandardClasses();
}

void cClassExplorer::InstallHooks() { cClass_InitHook = RegisterEditableClasses; }

void cClassExplorer::AddObject(const char* name, cClass* object, const char* file) {
    Init();
    if (object == nullptr) return;
    Object entry;
    entry.m_Name = name ? name : "";
    entry.m_Object = object;
    if (file != nullptr && HasXmlExtension(file)) entry.m_DialogFile = file;
    else entry.m_DialogPath = file ? file : "";
    // The first start has no file yet: the object keeps its defaults without a word.
    if (!entry.m_DialogFile.IsEmpty()) ReadXmlFile(object, file);
    s_Objects.Insert(0, entry);
    if (s_MainMenuObjIndex != -1) s_MainMenuObjIndex++;
}

bool cClassExplorer::ReadXmlFile(cClass* object, const char* file) {
    cFile contents;
    if (!cIO::LoadFile(file, &contents, false)) return false;
    if (object->ReadFromFile(contents)) return true;
    cLog::Message("Damaged or empty xml file \"%s\"", file);
    return false;
}

void cClassExplorer::AddMenuObject(const char* name, cClass* object, const char* file) {
    if (object == nullptr) return;
    AddObject(name, object, file);
    s_MainMenuObjIndex = 0;
}

} // namespace comms
