/*
 * Counts rewarded videos per calendar day for three separate groups (shop, props, lost levels) and
 * keeps a running interstitial meter. Each group has a last-watched time, and its remain method
 * clears the group when that time falls on another day. The watch-success and cool-time methods
 * make no such check, so the remain method should be called before them. The counts, times, meter
 * and ads-removed flag pass through the coder, with zero values left out.
 */
#include "app/records/VideoData.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLNumber.h"

using quillo2d::QLDate;
using quillo2d::QLNumber;

// Saved names: changing one makes the value stored under it read back as its default.
const std::string VideoData::kCoderKeyShopWatchedCount = "a";
const std::string VideoData::kCoderKeyShopWatchedTime = "b";
const std::string VideoData::kCoderKeyInterstitialNum = "c";
const std::string VideoData::kCoderKeyPropMagicWatchedCount = "d";
const std::string VideoData::kCoderKeyPropShuffleWatchedCount = "e";
const std::string VideoData::kCoderKeyPropHintWatchedCount = "f";
const std::string VideoData::kCoderKeyPropUndoWatchedCount = "g";
const std::string VideoData::kCoderKeyPropWatchedTime = "h";
const std::string VideoData::kCoderKeyLoseWatchedCount = "i";
const std::string VideoData::kCoderKeyLoseWatchedTime = "j";
const std::string VideoData::kCoderKeyRemoveAd = "k";

namespace {
constexpr int kSecondsPerDay = 86400;
constexpr int kInterstitialFirstLevel = 15;
constexpr int kInterstitialEarlyWinLastLevel = 30;
constexpr double kInterstitialLoss = 0.2;
constexpr double kInterstitialEarlyWin = 0.35;
constexpr double kInterstitialLateWin = 0.45;
} // namespace

VideoData* VideoData::create() { return engine::newAutoreleased<VideoData>(); }

// Compares calendar dates, not elapsed time: a video watched at 23:59 belongs to another day two
// minutes later, while one from 00:01 still counts at 23:59. A clock set back to an earlier date
// also counts as another day.
bool VideoData::isOtherDay(double seconds) {
    QLDate now;
    QLDate* then = QLDate::createWithSecondsSince1970(seconds);
    return now.getYear() != then->getYear() || now.getMonth() != then->getMonth() || now.getDay() != then->getDay();
}

// At 22:30:15 this is 86400 - 79200 - 1800 - 15 = 5385 seconds. At midnight exactly it is a full
// 86400, so it never returns 0 on an ordinary clock reading.
int VideoData::secondsToMidnight() {
    QLDate now;
    return kSecondsPerDay - now.getHour() * 3600 - now.getMinute() * 60 - now.getSecond();
}

int VideoData::shopRemain() {
    // With a count of 0 there is nothing to clear, so the dates are not compared.
    if (m_shopWatchedCount > 0 && isOtherDay(m_shopWatchedTime)) resetShop();
    // The floor of 0 covers a count above the limit, since shopWatchSuccess does not stop at it.
    return std::max(kMaxShopVideoNum - m_shopWatchedCount, 0);
}

// Stamps the whole count with the present time. If shopRemain has not first cleared an earlier
// day's count, those old videos are taken as today's.
void VideoData::shopWatchSuccess() {
    ++m_shopWatchedCount;
    m_shopWatchedTime = QLDate().getSecondsSince1970();
}

// A draw of 7 gives 50 + 35 = 85. Each call draws anew, so a caller that shows the amount must
// keep it in order to pay out the same one.
int VideoData::getShopRewardNum() const { return 50 + 5 * engine::randomInt(0, 10); }

// Looks at the count alone, so an earlier day's count still gives a wait until shopRemain has
// cleared it.
int VideoData::getShopCoolTime() const { return m_shopWatchedCount > 0 ? secondsToMidnight() : 0; }

void VideoData::resetShop() {
    m_shopWatchedCount = 0;
    m_shopWatchedTime = 0.0;
}

// Returns the address of the field, so that propRemain can read it and propWatchSuccess can raise
// it through one switch; null for a number that is no prop.
int* VideoData::propCount(PropType type) {
    switch (type) {
    case kPropTypeMagic: return &m_propMagicWatchedCount;
    case kPropTypeShuffle: return &m_propShuffleWatchedCount;
    case kPropTypeHint: return &m_propHintWatchedCount;
    case kPropTypeUndo: return &m_propUndoWatchedCount;
    default: return nullptr;
    }
}

int VideoData::propRemain(PropType type) {
    // The four props share one watched time, so any one count is reason to check the day, and a
    // new day clears all four together.
    const bool anyWatched = m_propMagicWatchedCount > 0 || m_propShuffleWatchedCount > 0 ||
                            m_propHintWatchedCount > 0 || m_propUndoWatchedCount > 0;
    if (anyWatched && isOtherDay(m_propWatchedTime)) resetProp();
    int* count = propCount(type);
    // The limit of 5 is per prop: after 2 hint videos, 3 remain for hints and still 5 for undo.
    return count ? std::max(kMaxPropVideoNum - *count, 0) : 0;
}

void VideoData::propWatchSuccess(PropType type) {
    m_propWatchedTime = QLDate().getSecondsSince1970();
    if (int* count = propCount(type)) ++*count;
}

int VideoData::getPropRewardNum(PropType type) const {
    switch (type) {
    case kPropTypeMagic:
    case kPropTypeShuffle: return 1;
    case kPropTypeHint:
    case kPropTypeUndo: return 3;
    default: return 0;
    }
}

// Has its own switch because propCount is not const and cannot be called from here. Any watched
// video gives a wait, even while propRemain still has some left.
int VideoData::getPropCoolTime(PropType type) const {
    int count = 0;
    switch (type) {
    case kPropTypeMagic: count = m_propMagicWatchedCount; break;
    case kPropTypeShuffle: count = m_propShuffleWatchedCount; break;
    case kPropTypeHint: count = m_propHintWatchedCount; break;
    case kPropTypeUndo: count = m_propUndoWatchedCount; break;
    default: break;
    }
    return count > 0 ? secondsToMidnight() : 0;
}

void VideoData::resetProp() {
    m_propMagicWatchedCount = m_propShuffleWatchedCount = m_propHintWatchedCount = m_propUndoWatchedCount = 0;
    m_propWatchedTime = 0.0;
}

int VideoData::loseRemain() {
    if (m_loseWatchedCount > 0 && isOtherDay(m_loseWatchedTime)) resetLose();
    return std::max(kMaxLoseVideoNum - m_loseWatchedCount, 0);
}

void VideoData::loseWatchSuccess() {
    ++m_loseWatchedCount;
    m_loseWatchedTime = QLDate().getSecondsSince1970();
    // This mark is apart from the daily count: resetLose and reset leave it alone and it is not
    // saved, so it changes back only through setLoseWatchedInLevel.
    m_loseWatchedInLevel = true;
}

void VideoData::resetLose() {
    m_loseWatchedCount = 0;
    m_loseWatchedTime = 0.0;
}

// Raises the meter after a level from 15 on. A loss at 20 adds 0.2, a win at 30 adds 0.35 and a
// win at 31 adds 0.45, together about 1.0. Nothing here lowers it except the ads-removed case;
// otherwise resetInterstialNum or reset does.
void VideoData::updateInterstitialNum(int level, bool isWin) {
    // Checked before the level, so that an amount gathered earlier is dropped even on a level
    // below 15.
    if (m_removeAd) {
        m_interstitialNum = 0.0f;
        return;
    }
    if (level < kInterstitialFirstLevel) return;
    double add = kInterstitialLoss;
    if (isWin) add = level <= kInterstitialEarlyWinLastLevel ? kInterstitialEarlyWin : kInterstitialLateWin;
    m_interstitialNum = static_cast<float>(static_cast<double>(m_interstitialNum) + add);
}

// UserData leaves out an empty record, so whatever must survive has to be tested here. The
// ads-removed flag alone is enough to keep the record; the watched times are not tested, since
// they mean nothing without a count.
bool VideoData::isEmpty() const {
    return m_shopWatchedCount <= 0 && m_propMagicWatchedCount <= 0 && m_propShuffleWatchedCount <= 0 &&
           m_propHintWatchedCount <= 0 && m_propUndoWatchedCount <= 0 && m_loseWatchedCount <= 0 &&
           QLNumber::isFloatEqual(m_interstitialNum, 0.0f) && !m_removeAd;
}

void VideoData::reset() {
    resetShop();
    resetProp();
    resetLose();
    m_interstitialNum = 0.0f;
    m_removeAd = false;
}

namespace {
// Filters out 0, the value for "never watched", along with anything the number helper treats as
// equal to it.
bool isStoredTime(double seconds) { return seconds > 0.0 && !QLNumber::isDoubleEqual(seconds, 0.0); }
} // namespace

void VideoData::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    if (m_shopWatchedCount > 0) coder->encodeIntForKey(m_shopWatchedCount, kCoderKeyShopWatchedCount);
    if (isStoredTime(m_shopWatchedTime)) coder->encodeDoubleForKey(m_shopWatchedTime, kCoderKeyShopWatchedTime);
    if (m_interstitialNum > 0.0f && !QLNumber::isFloatEqual(m_interstitialNum, 0.0f))
        coder->encodeFloatForKey(m_interstitialNum, kCoderKeyInterstitialNum);
    if (m_propMagicWatchedCount > 0) coder->encodeIntForKey(m_propMagicWatchedCount, kCoderKeyPropMagicWatchedCount);
    if (m_propShuffleWatchedCount > 0)
        coder->encodeIntForKey(m_propShuffleWatchedCount, kCoderKeyPropShuffleWatchedCount);
    if (m_propHintWatchedCount > 0) coder->encodeIntForKey(m_propHintWatchedCount, kCoderKeyPropHintWatchedCount);
    if (m_propUndoWatchedCount > 0) coder->encodeIntForKey(m_propUndoWatchedCount, kCoderKeyPropUndoWatchedCount);
    if (isStoredTime(m_propWatchedTime)) coder->encodeDoubleForKey(m_propWatchedTime, kCoderKeyPropWatchedTime);
    if (m_loseWatchedCount > 0) coder->encodeIntForKey(m_loseWatchedCount, kCoderKeyLoseWatchedCount);
    if (isStoredTime(m_loseWatchedTime)) coder->encodeDoubleForKey(m_loseWatchedTime, kCoderKeyLoseWatchedTime);
    if (m_removeAd) coder->encodeBoolForKey(true, kCoderKeyRemoveAd);
}

// The defaults are the values that encodeWithCoder leaves out, so an omitted field comes back as
// it was and nothing from before the load remains.
void VideoData::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    m_shopWatchedCount = coder->decodeIntForKey(kCoderKeyShopWatchedCount, 0);
    m_shopWatchedTime = coder->decodeDoubleForKey(kCoderKeyShopWatchedTime, 0.0);
    m_interstitialNum = coder->decodeFloatForKey(kCoderKeyInterstitialNum, 0.0f);
    m_propMagicWatchedCount = coder->decodeIntForKey(kCoderKeyPropMagicWatchedCount, 0);
    m_propShuffleWatchedCount = coder->decodeIntForKey(kCoderKeyPropShuffleWatchedCount, 0);
    m_propHintWatchedCount = coder->decodeIntForKey(kCoderKeyPropHintWatchedCount, 0);
    m_propUndoWatchedCount = coder->decodeIntForKey(kCoderKeyPropUndoWatchedCount, 0);
    m_propWatchedTime = coder->decodeDoubleForKey(kCoderKeyPropWatchedTime, 0.0);
    m_loseWatchedCount = coder->decodeIntForKey(kCoderKeyLoseWatchedCount, 0);
    m_loseWatchedTime = coder->decodeDoubleForKey(kCoderKeyLoseWatchedTime, 0.0);
    m_removeAd = coder->decodeBoolForKey(kCoderKeyRemoveAd, false);
}
