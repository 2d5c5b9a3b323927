#pragma once
// The analytics vocabulary the screens send: event ids, and the parameters as a map that is sent
// in ascending key order.
#include <map>
#include <string>

enum UmengBonusType : int {
    kUmengBonusTypeShopVideo = 2,
    kUmengBonusTypePropVideo = 3,
    kUmengBonusTypePlayOnVideo = 4,
};

using UmengParams = std::map<std::string, std::string>;

inline constexpr char kUmengEventHallClick[] = "HallClickEvent";
inline constexpr char kUmengEventShopClick[] = "ShopClickEvent";
inline constexpr char kUmengEventShopPurchase[] = "ShopPurchaseEvent";
inline constexpr char kUmengEventSettingsClick[] = "SettingsClickEvent";
inline constexpr char kUmengEventLevelExit[] = "Level_Exit";

// The keys a click event names (one key per event) and the values it counts.
inline constexpr char kUmengKeyCoinsAddButton[] = "CoinsAddButton";
inline constexpr char kUmengKeyQuickStartButton[] = "QuickStartButton";
inline constexpr char kUmengKeyShopButton[] = "ShopButton";
inline constexpr char kUmengKeyAchievementButton[] = "AchievementButton";
inline constexpr char kUmengKeyLevelPointButton[] = "LevelPointButton";
inline constexpr char kUmengKeyHallSettingsButton[] = "HallSettingsButton";
inline constexpr char kUmengKeyGameSettingsButton[] = "GameSettingsButton";
inline constexpr char kUmengKeyMusicButton[] = "MusicButton";
inline constexpr char kUmengKeySoundButton[] = "SoundButton";
inline constexpr char kUmengKey3CardButton[] = "3CardButton";
inline constexpr char kUmengKeyLeftHandButton[] = "LeftHandButton";
inline constexpr char kUmengKeyAutoHintButton[] = "AutoHintButton";
inline constexpr char kUmengKeyContactUsButton[] = "ContactUsButton";
inline constexpr char kUmengKeyAboutButton[] = "AboutButton";
inline constexpr char kUmengKeyVideoButton[] = "VideoButton";
inline constexpr char kUmengKeyItem[] = "Item";
inline constexpr char kUmengKeyBegin[] = "Begin";
inline constexpr char kUmengKeySuccess[] = "Success";
inline constexpr char kUmengKeyFailed[] = "Failed";
inline constexpr char kUmengKeyFailedReason[] = "FailedReason";

inline constexpr char kUmengValueClickCount[] = "ClickCount";
inline constexpr char kUmengValueClickOnCount[] = "ClickOnCount";
inline constexpr char kUmengValueClickOffCount[] = "ClickOffCount";
inline constexpr char kUmengValueCount[] = "Count";
// The shop's product button counts "Item%d" with the product id.
inline constexpr char kUmengValueItemFormat[] = "Item%d";
