#include "ui/options/OptionRecords.h"

void WindowPos::reset_class(void* data) {
    BaseClass::reset_class(data);
    WindowPos* record = static_cast<WindowPos*>(static_cast<BaseClass*>(data));
    record->EnableSize = false;
    record->Width = record->Height = 0;
}
