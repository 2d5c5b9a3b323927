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
