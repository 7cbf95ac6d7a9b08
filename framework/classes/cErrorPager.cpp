/*
 * Formats each problem once, then adds it to the collected text and sends it to the log.
 */
#include "framework/classes/cErrorPager.h"

#include "framework/classes/cXml.h"
#include "framework/core/CoreHooks.h"

#include <cstdarg>

namespace comms {

void cErrorPager::print(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const cStr message = cStr::Formatv(format, arguments);
    va_end(arguments);
    Text.Append(message, 0, message.Length());
    // The message goes through "%s" because it may itself contain percent signs from names or
    // values.
    if (Log) cCoreHooks::LogMessage("%s", message.ToCharPtr());
}

void cErrorPager::xml_print(cXml& element, const char* format, ...) {
    if (!Log) return;
    va_list arguments;
    va_start(arguments, format);
    const cStr message = cStr::Formatv(format, arguments);
    va_end(arguments);
    cStr source;
    element.GetXMLSource(&source, 0);
    constexpr int kShown = 500;
    // An element text of 600 characters is logged as its first 500 plus three dots; Text receives
    // the message alone.
    if (source.Length() > kShown) {
        source.Copy(source.ToCharPtr(), 0, kShown);
        source.Append("...", 0, 3);
    }
    Text.Append(message, 0, message.Length());
    cCoreHooks::LogMessage("Class engine warning!\r\n\r\n%sXML source: %s\r\n", message.ToCharPtr(), source.ToCharPtr());
}

} // namespace comms
