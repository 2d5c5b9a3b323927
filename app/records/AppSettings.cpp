/*
 * Holds the player's options in memory and moves them to and from a coder. The option setters
 * share one compare-and-store helper, so the change mark rises on a real difference alone.
 * Encoding writes the six options and lowers the mark, while decoding writes straight to the
 * fields and leaves the mark as it was.
 */
#include "app/records/AppSettings.h"

#include "engine/base/Log.h"
#include "framework/core/QLCoder.h"

const std::string AppSettings::kCoderKeyIsBackgroundSoundOn = "1";
const std::string AppSettings::kCoderKeyIsEffectSoundOn = "2";
const std::string AppSettings::kCoderKeyLanguageSetting = "3";
const std::string AppSettings::kCoderKeyHeapTurnCount = "4";
const std::string AppSettings::kCoderKeyLeftHandMode = "5";
const std::string AppSettings::kCoderKeyAutoHint = "6";

AppSettings* AppSettings::create() {
    return engine::newAutoreleased<AppSettings>();
}

template <typename T>
void AppSettings::change(T& field, T value) {
    // The early return keeps a repeated choice from causing a save: going from 1 to 3 cards stores
    // 3 and sets the mark, while setting 3 again does nothing.
    if (field == value) return;
    field = value;
    m_isChanged = true;
}

void AppSettings::setIsBackgroundSoundOn(bool on) { change(m_isBackgroundSoundOn, on); }
void AppSettings::setIsEffectSoundOn(bool on) { change(m_isEffectSoundOn, on); }
void AppSettings::setLanguageSetting(quillo2d::QLLanguageType language) { change(m_languageSetting, language); }
// The count is stored unchecked, so callers must pass 1 or 3; that rule is enforced when a stored
// record is decoded.
void AppSettings::setHeapTurnCount(HeapTurnCount count) { change(m_heapTurnCount, count); }
void AppSettings::setLeftHandMode(int mode) { change(m_leftHandMode, mode); }
void AppSettings::setAutoHint(int hint) { change(m_autoHint, hint); }

void AppSettings::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeBoolForKey(m_isBackgroundSoundOn, kCoderKeyIsBackgroundSoundOn);
    coder->encodeBoolForKey(m_isEffectSoundOn, kCoderKeyIsEffectSoundOn);
    coder->encodeIntForKey(m_languageSetting, kCoderKeyLanguageSetting);
    coder->encodeIntForKey(m_heapTurnCount, kCoderKeyHeapTurnCount);
    coder->encodeIntForKey(m_leftHandMode, kCoderKeyLeftHandMode);
    coder->encodeIntForKey(m_autoHint, kCoderKeyAutoHint);
    m_isChanged = false;
}

void AppSettings::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    // Passing the held value as the default lets a record that lacks the key keep the current
    // setting.
    m_isBackgroundSoundOn = coder->decodeBoolForKey(kCoderKeyIsBackgroundSoundOn, m_isBackgroundSoundOn);
    m_isEffectSoundOn = coder->decodeBoolForKey(kCoderKeyIsEffectSoundOn, m_isEffectSoundOn);
    // A missing language reads as 0, not as the held value, so decoding can return the choice to
    // unset.
    m_languageSetting = static_cast<quillo2d::QLLanguageType>(coder->decodeIntForKey(kCoderKeyLanguageSetting, 0));
    // The count is checked in a local first, so the field never takes a bad stored value: a stored
    // 2 is logged and becomes 1.
    HeapTurnCount count = coder->decodeIntForKey(kCoderKeyHeapTurnCount, m_heapTurnCount);
    if (count != kHeapTurnCountOne && count != kHeapTurnCountThree) {
        engine::log("AppSettings: stored cards per turn %d is not 1 or 3, using 1", count);
        count = kHeapTurnCountOne;
    }
    m_heapTurnCount = count;
    m_leftHandMode = coder->decodeIntForKey(kCoderKeyLeftHandMode, m_leftHandMode);
    m_autoHint = coder->decodeIntForKey(kCoderKeyAutoHint, m_autoHint);
}
