/*
 * Messages are formatted into fixed buffers, where `vsnprintf` cuts what does not fit, and shown
 * through the core message hook under one caption. The pager's two methods also gather their
 * messages in `m_Text`, but `xml_print` does so only with the show flag set.
 */
#include "ClassEngine/reflection/ErrorPager.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/core/CoreHooks.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr char kCaption[] = "Class engine error";
constexpr int kMessageBytes = 512;
constexpr int kXmlMessageBytes = 1024;
constexpr int kSourceExcerpt = 500;

void ShowEngineError(const char* text) { comms::cCoreHooks::ShowMessage(text, kCaption, 0); }

} // namespace

void ErrorPager::xml_print(const xmlQuote& element, const char* format, ...) {
    if (!m_Show) return;
    char formatted[kXmlMessageBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);

    DString source;
    element.GetXMLSource(&source, 0);
    // Only a longer source is cut, and the dots come on top of the 500 characters.
    if (source.GetLength() > kSourceExcerpt) {
        source.Limit(kSourceExcerpt);
        source.Add("...");
    }
    DString message(formatted);
    message.Add("XML source:\n\n");
    message.Add(source);
    message.Add("\n");
    // The limit covers message and source together: a formatted message that already has 1,023
    // characters leaves no room for the XML source.
    message.Limit(kXmlMessageBytes - 1);
    m_Text.Add(message);
    ShowEngineError(message.GetText());
}

void ErrorPager::print(const char* format, ...) {
    char message[kMessageBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    m_Text.Add(message);
    if (m_Show) ShowEngineError(message);
}

void PrintError(const char* format, ...) {
    char message[kMessageBytes];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    ShowEngineError(message);
}

const char* GetTextByID(const char* id) { return id; }
