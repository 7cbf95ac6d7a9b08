// Feeds arbitrary text to the reader of language text tables as the text manager reads
// "text.xml": the table is parsed, loaded, indexed and looked up. Nothing may crash.
#include "ClassEngine/reflection/ErrorPager.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/CoreHooks.h"
#include "ui/widgets/TextManager.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    TextItem prototype;
    reg_class(&prototype, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ClonesArray<TextItem>& table = TextManager::Text;
    table.reset_class(&table);
    xmlQuote element;
    if (element.Load(text.c_str()) > 0) {
        ErrorPager pager(false);
        table.Load(element, &table, &pager, nullptr);
    }
    TextManager::CreateTextIndex();
    TextManager::GetText("OK");
    TextManager::GetText("#shown as it is");
    if (table.NValues > 0 && table[0] != nullptr) {
        TextManager::GetText(table[0]->ID.GetText());
        TextManager::GetID(table[0]->Text.GetText());
    }
    return 0;
}
