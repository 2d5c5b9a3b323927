#pragma once
// Dialogs the game screen opens but the hall builds: the coin shop and the settings dialog.
// The hall, which builds after the game screen, fills these factories at start-up; tests put
// stand-ins in. An empty factory opens nothing and says so in the log.
#include <functional>

#include "framework/ui/QLAlertBase.h"

namespace GameScreenSeams {

// The shop calls coinsChanged whenever the balance changed while it was open.
using ShopFactory = std::function<quillo2d::QLAlertBase*(const std::function<void()>& coinsChanged)>;
// The settings dialog opened from the game calls the first after the left-handed setting
// changed, the second after the language changed.
using SettingsFactory = std::function<quillo2d::QLAlertBase*(const std::function<void()>& leftHandChanged,
                                                             const std::function<void()>& languageChanged)>;

void setShopFactory(const ShopFactory& factory);
void setSettingsFactory(const SettingsFactory& factory);
// The dialog (autoreleased), or null when no factory is installed or it made none.
quillo2d::QLAlertBase* createShopLayer(const std::function<void()>& coinsChanged);
quillo2d::QLAlertBase* createSettingsLayer(const std::function<void()>& leftHandChanged,
                                           const std::function<void()>& languageChanged);

} // namespace GameScreenSeams
