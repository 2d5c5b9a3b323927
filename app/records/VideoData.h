#pragma once
// The rewarded videos watched per local day (shop, each prop, play-on after a loss), the
// interstitial meter and a copy of the ads-removed state.
#include <string>

#include "app/records/PropTypes.h"
#include "framework/core/QLCoding.h"

constexpr int kMaxShopVideoNum = 2;
constexpr int kMaxPropVideoNum = 5;
constexpr int kMaxLoseVideoNum = 5;

class VideoData : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyShopWatchedCount;        // "a"
    static const std::string kCoderKeyShopWatchedTime;         // "b"
    static const std::string kCoderKeyInterstitialNum;         // "c"
    static const std::string kCoderKeyPropMagicWatchedCount;   // "d"
    static const std::string kCoderKeyPropShuffleWatchedCount; // "e"
    static const std::string kCoderKeyPropHintWatchedCount;    // "f"
    static const std::string kCoderKeyPropUndoWatchedCount;    // "g"
    static const std::string kCoderKeyPropWatchedTime;         // "h"
    static const std::string kCoderKeyLoseWatchedCount;        // "i"
    static const std::string kCoderKeyLoseWatchedTime;         // "j"
    static const std::string kCoderKeyRemoveAd;                // "k"

    static VideoData* create();

    virtual int getShopWatchedCount() const { return m_shopWatchedCount; }
    virtual double getShopWatchedTime() const { return m_shopWatchedTime; }
    virtual float getInterstitialNum() const { return m_interstitialNum; }
    virtual int getPropMagicWatchedCount() const { return m_propMagicWatchedCount; }
    virtual int getPropShuffleWatchedCount() const { return m_propShuffleWatchedCount; }
    virtual int getPropHintWatchedCount() const { return m_propHintWatchedCount; }
    virtual int getPropUndoWatchedCount() const { return m_propUndoWatchedCount; }
    virtual double getPropWatchedTime() const { return m_propWatchedTime; }
    virtual int getLoseWatchedCount() const { return m_loseWatchedCount; }
    virtual double getLoseWatchedTime() const { return m_loseWatchedTime; }

    // Videos left today, after the day check.
    int shopRemain();
    void shopWatchSuccess();
    // 50 to 100 coins in steps of 5, from the shared generator.
    int getShopRewardNum() const;
    // Seconds to local midnight while a video was watched today, else 0.
    int getShopCoolTime() const;
    void resetShop();

    int propRemain(PropType type);
    void propWatchSuccess(PropType type);
    int getPropRewardNum(PropType type) const;
    int getPropCoolTime(PropType type) const;
    void resetProp();

    int loseRemain();
    void loseWatchSuccess();
    void setLoseWatchedInLevel(bool watched) { m_loseWatchedInLevel = watched; }
    bool getLoseWatchedInLevel() const { return m_loseWatchedInLevel; }
    void resetLose();

    void updateInterstitialNum(int level, bool isWin);
    void resetInterstialNum() { m_interstitialNum = 0.0f; }

    bool getRemoveAd() const { return m_removeAd; }
    void setRemoveAd(bool removed) { m_removeAd = removed; }

    bool isEmpty() const;
    // Everything but the watched-in-this-level mark.
    void reset();

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    static bool isOtherDay(double seconds);
    static int secondsToMidnight();
    int* propCount(PropType type);

    int m_shopWatchedCount = 0;
    double m_shopWatchedTime = 0.0;
    float m_interstitialNum = 0.0f;
    int m_propMagicWatchedCount = 0;
    int m_propShuffleWatchedCount = 0;
    int m_propHintWatchedCount = 0;
    int m_propUndoWatchedCount = 0;
    double m_propWatchedTime = 0.0;
    int m_loseWatchedCount = 0;
    double m_loseWatchedTime = 0.0;
    bool m_loseWatchedInLevel = false;
    bool m_removeAd = false;
};
