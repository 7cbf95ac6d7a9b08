// The class explorer: the registry made once, objects added at the front, read from their XML
// file at once (the user's copy first, any letter case of the extension, nothing for other
// files, which become the dialog folder), and its window opens and closes in widget layer 3.
#include "framework/widgets/cClassExplorer.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/platform/cLog.h"
#include "framework/platform/cSettings.h"
#include "framework/render/cWidgets.h"
#include "tests/framework/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

using comms::cClassExplorer;
using comms::cSettings;

namespace {

class ClassExplorer : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        cSettings* prototype = new cSettings;
        comms::cClass_RegClass(prototype, "");
        delete prototype;
        cClassExplorer::Init();
        // The list only grows in the program; each test starts with none.
        cClassExplorer::s_Objects.SetCount(0);
        cClassExplorer::s_MainMenuObjIndex = -1;
        logStart = comms::cLog::GetLog()->Length();
    }
    void TearDown() override {
        comms::cWidgets::FreeAll();
        ScratchFolder::TearDown();
    }
    // The XML of settings whose grid is on and whose time scale is `scale`.
    static std::string SettingsXml(float scale) {
        cSettings saved;
        saved.ShowGrid = true;
        saved.TimeScale[0] = scale;
        comms::cStr text;
        EXPECT_TRUE(saved.WriteToString(&text));
        return text.ToCharPtr();
    }
    bool Logged(const char* text) const {
        return std::string(comms::cLog::GetLog()->ToCharPtr()).find(text, logStart) != std::string::npos;
    }
    size_t logStart = 0;
};

TEST_F(ClassExplorer, ReadsAnObjectFromItsXmlFileInAnyLetterCase) {
    const struct {
        const char* file;
        bool read;
    } cases[] = {{"Xmls/A.xml", true}, {"Xmls/B.XML", true}, {"Xmls/C.Xml", true}, {"Xmls/D.txt", false},
                 {"Xmls/Exml", false}};
    for (const auto& c : cases) {
        Write(program + "/" + c.file, SettingsXml(1.5f));
        cSettings object;
        cClassExplorer::AddObject("Settings", &object, c.file);
        EXPECT_EQ(object.ShowGrid, c.read) << c.file;
        EXPECT_EQ(object.TimeScale[0], c.read ? 1.5f : 1.0f) << c.file;
    }
}

TEST_F(ClassExplorer, TheUsersCopyWinsOverTheProgramFolders) {
    Write(program + "/Xmls/Settings.xml", SettingsXml(0.5f));
    Write(user + "/Xmls/Settings.xml", SettingsXml(1.75f));
    UseWriteFolder();
    cSettings object;
    cClassExplorer::AddObject("Settings", &object, "Xmls/Settings.xml");
    EXPECT_EQ(object.TimeScale[0], 1.75f);
}

TEST_F(ClassExplorer, AMissingFileKeepsTheDefaultsQuietlyAndADamagedOneIsReported) {
    cSettings missing;
    cClassExplorer::AddObject("Settings", &missing, "Xmls/Missing.xml");
    EXPECT_FALSE(missing.ShowGrid);
    EXPECT_EQ(missing.TimeScale[0], 1.0f);
    EXPECT_FALSE(Logged("Xmls/Missing.xml"));

    Write(program + "/Xmls/Damaged.xml", "<cSettings><ShowGrid>true</Show");
    cSettings damaged;
    damaged.Wireframe = true;
    cClassExplorer::AddObject("Settings", &damaged, "Xmls/Damaged.xml");
    EXPECT_TRUE(damaged.Wireframe);
    EXPECT_FALSE(damaged.ShowGrid);
    EXPECT_TRUE(Logged("Damaged or empty xml file \"Xmls/Damaged.xml\""));

    cClassExplorer::AddObject("Nothing", nullptr, "Xmls/Damaged.xml");
}

TEST_F(ClassExplorer, InitRegistersTheStandardClassesOnce) {
    cClassExplorer::Init();
    cClassExplorer::Init();
    for (const char* name : {"_cFloat", "_cSliderRangedF", "_cLabel", "cColorEdit", "cImageSwatchFile", "cTransform",
                             "cSamplerState"})
        EXPECT_NE(comms::cClass_GetClassFromPalette(name), nullptr) << name;
}

TEST_F(ClassExplorer, ObjectsAreAddedAtTheFrontWithTheirFileOrFolder) {
    Write(program + "/Xmls/X.XML", SettingsXml(1.5f));
    cSettings a, b, c, d;
    cClassExplorer::AddObject("A", &a, "Xmls/X.XML");
    cClassExplorer::AddObject("B", &b, "Xmls/x.xml.bak");
    cClassExplorer::AddMenuObject("C", &c, nullptr);
    cClassExplorer::AddObject(nullptr, &d, "dir.xml/files/");
    const auto& list = cClassExplorer::s_Objects;
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3].m_Object, &a);
    EXPECT_STREQ(list[3].m_DialogFile.ToCharPtr(), "Xmls/X.XML");
    EXPECT_TRUE(list[3].m_DialogPath.IsEmpty());
    EXPECT_EQ(a.TimeScale[0], 1.5f);
    EXPECT_EQ(list[2].m_Object, &b);
    EXPECT_STREQ(list[2].m_DialogPath.ToCharPtr(), "Xmls/x.xml.bak");  // not an XML file: a folder
    EXPECT_TRUE(list[2].m_DialogFile.IsEmpty());
    EXPECT_TRUE(list[1].m_DialogPath.IsEmpty());
    EXPECT_STREQ(list[0].m_DialogPath.ToCharPtr(), "dir.xml/files/");
    EXPECT_TRUE(list[0].m_Name.IsEmpty());
    EXPECT_EQ(list[0].m_UndoRedoIndex, -1);
    // The main menu's object stays the same one as others are added in front of it.
    EXPECT_EQ(cClassExplorer::s_MainMenuObjIndex, 1);
    EXPECT_EQ(list[cClassExplorer::s_MainMenuObjIndex].m_Object, &c);
}

TEST_F(ClassExplorer, ToggleOpensTheWindowInLayerThreeAndClosesIt) {
    EXPECT_FALSE(cClassExplorer::GetVisible());
    cClassExplorer::ToggleClassExplorer();
    EXPECT_TRUE(cClassExplorer::GetVisible());
    // The form, with its tool bar and controls beside it.
    comms::cWidget* form = comms::cWidgets::GetWidget(cClassExplorer::s_ClassExplorerID);
    EXPECT_EQ(comms::cWidgets::GetWidgetLayer(form), 3);
    EXPECT_GT(comms::cWidgets::GetLayerOrder(3)->Count(), 1);
    cClassExplorer::ToggleClassExplorer();
    EXPECT_FALSE(cClassExplorer::GetVisible());
    EXPECT_EQ(comms::cWidgets::GetLayerOrder(3)->Count(), 0);
    // A window removed with its layer is no longer shown, and the next toggle opens a new one.
    cClassExplorer::ToggleClassExplorer();
    comms::cWidgets::FreeLayer(3);
    EXPECT_FALSE(cClassExplorer::GetVisible());
    cClassExplorer::ToggleClassExplorer();
    EXPECT_TRUE(cClassExplorer::GetVisible());
}

} // namespace
