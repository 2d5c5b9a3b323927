/*
 * Holds one replaceable factory per dialog and calls it each time that dialog is requested, so the
 * caller needs no knowledge of the dialog classes.
 */
#include "game/screen/GameScreenSeams.h"

#include "engine/base/Log.h"

namespace GameScreenSeams {

namespace {
// A function-local static is built on first use, so a setter may run even during another file's
// static initialisation.
ShopFactory& shop() {
    static ShopFactory factory;
    return factory;
}
SettingsFactory& settings() {
    static SettingsFactory factory;
    return factory;
}
} // namespace

void setShopFactory(const ShopFactory& factory) { shop() = factory; }

void setSettingsFactory(const SettingsFactory& factory) { settings() = factory; }

quillo2d::QLAlertBase* createShopLayer(const std::function<void()>& coinsChanged) {
    // Calling an empty std::function would throw, hence the test first.
    if (!shop()) {
        engine::log("Warning: no coin shop factory installed");
        return nullptr;
    }
    return shop()(coinsChanged);
}

quillo2d::QLAlertBase* createSettingsLayer(const std::function<void()>& leftHandChanged,
                                           const std::function<void()>& languageChanged) {
    if (!settings()) {
        engine::log("Warning: no settings dialog factory installed");
        return nullptr;
    }
    return settings()(leftHandChanged, languageChanged);
}

} // namespace GameScreenSeams
