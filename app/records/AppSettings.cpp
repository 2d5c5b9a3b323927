#include "app/records/AppSettings.h"

#include <new>

AppSettings* AppSettings::create() {
    AppSettings* settings = new (std::nothrow) AppSettings();
    if (settings) settings->autorelease();
    return settings;
}

void AppSettings::setHeapTurnCount(HeapTurnCount count) {
    if (count == m_heapTurnCount) return;
    m_heapTurnCount = count;
    m_isChanged = true;
}
