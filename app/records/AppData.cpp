/*
 * Groups the application information, settings and purchases into one record that is saved and
 * loaded together. The constructor creates the three parts and they stay the same objects until
 * the destructor; loading fills them in place. For a save, the caller takes the change marks,
 * encodes, and restores the marks if the write fails.
 */
#include "app/records/AppData.h"

#include "framework/core/QLCoder.h"

const std::string AppData::kCoderKeyAppInfo = "1";
const std::string AppData::kCoderKeyAppSettings = "2";
const std::string AppData::kCoderKeyAppPurchase = "3";

AppData* AppData::create() { return engine::newAutoreleased<AppData>(); }

AppData::AppData() {
    // The other methods use the three parts without a null check, so they must exist from here on.
    engine::assignRetained(m_appInfo, AppInfo::create());
    engine::assignRetained(m_appSettings, AppSettings::create());
    engine::assignRetained(m_appPurchase, AppPurchase::create());
}

AppData::~AppData() {
    engine::safeRelease(m_appInfo);
    engine::safeRelease(m_appSettings);
    engine::safeRelease(m_appPurchase);
}

bool AppData::isCoderNeed() const {
    return m_appInfo->isCoderNeed() || m_appSettings->isCoderNeed() || m_appPurchase->isCoderNeed();
}

// Must be called before encoding, because AppInfo and AppPurchase clear their own marks in
// encodeWithCoder.
AppData::ChangeMarks AppData::getChangeMarks() const {
    ChangeMarks marks;
    marks.info = m_appInfo->isCoderNeed();
    marks.settings = m_appSettings->isCoderNeed();
    marks.purchase = m_appPurchase->isCoderNeed();
    return marks;
}

// Overwrites the marks instead of merging them, so it belongs right after the failed write, before
// another change sets a mark.
void AppData::restoreChangeMarks(const ChangeMarks& marks) {
    m_appInfo->setIsCoderNeed(marks.info);
    m_appSettings->setIsCoderNeed(marks.settings);
    m_appPurchase->setIsCoderNeed(marks.purchase);
}

void AppData::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeObjectForKey(m_appInfo, kCoderKeyAppInfo);
    coder->encodeObjectForKey(m_appSettings, kCoderKeyAppSettings);
    // Left out when empty; initWithCoder then finds no key and leaves the purchases of the loading
    // object as they are.
    if (!m_appPurchase->isEmpty()) coder->encodeObjectForKey(m_appPurchase, kCoderKeyAppPurchase);
}

// Decodes into the existing parts, so pointers handed out by the getters remain valid after a
// load.
void AppData::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    if (quillo2d::QLCoder* info = coder->decodeObjectForKey(kCoderKeyAppInfo)) m_appInfo->initWithCoder(info);
    if (quillo2d::QLCoder* settings = coder->decodeObjectForKey(kCoderKeyAppSettings))
        m_appSettings->initWithCoder(settings);
    if (quillo2d::QLCoder* purchase = coder->decodeObjectForKey(kCoderKeyAppPurchase))
        m_appPurchase->initWithCoder(purchase);
}
