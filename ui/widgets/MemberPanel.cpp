#include "ui/widgets/MemberPanel.h"

#include "ClassEngine/reflection/BaseClass.h"

void CreateControlWithBaseClass(BaseWidget*, WidgetPaint::Rect& rect, const char*, BaseClass*, BaseClass*, void*,
                                void*) {
    rect.height = 0;
}

int GetClassHW(BaseClass* object, void* data) {
    if (object == nullptr) return 0;
    return object->GetAmountOfEditableElements(data, 7) + 100;
}
