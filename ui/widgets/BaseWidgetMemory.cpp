/*
 * Gives widgets their own allocation: new takes heap memory and yields null on failure, while
 * delete picks the pool whose quantum equals DeletedPoolSize, or else the heap.
 */
#include "ui/widgets/BaseWidget.h"

#include <new>

int BaseWidget::DeletedPoolSize = 0;

void* BaseWidget::operator new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void BaseWidget::operator delete(void* block) noexcept {
    if (block == nullptr) return;
    // Taken and cleared at once, so one deletion's size cannot steer the next.
    const int size = BaseWidget::DeletedPoolSize;
    BaseWidget::DeletedPoolSize = 0;
    if (size != 0 && size == FrameWidget_Pool.GetQuantSize()) FrameWidget_Pool.Free(block);
    else if (size != 0 && size == TextWidget_Pool.GetQuantSize()) TextWidget_Pool.Free(block);
    else ::operator delete(block);
}

