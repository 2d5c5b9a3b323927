#pragma once
// The player's options, saved with the application data. The card rules read the cards-per-turn
// setting at every stock turn; the sound player reads the two switches before every sound.
#include <string>

#include "app/records/HeapTurnCount.h"
#include "framework/core/QLCoding.h"
#include "framework/ui/QLLanguageManager.h"

class AppSettings : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyIsBackgroundSoundOn; // "1"
    static const std::string kCoderKeyIsEffectSoundOn;     // "2"
    static const std::string kCoderKeyLanguageSetting;     // "3"
    static const std::string kCoderKeyHeapTurnCount;       // "4"
    static const std::string kCoderKeyLeftHandMode;        // "5"
    static const std::string kCoderKeyAutoHint;            // "6"

    static AppSettings* create();

    // Each setter marks the record changed only when the value differs; saving is the caller's.
    bool getIsBackgroundSoundOn() const { return m_isBackgroundSoundOn; }
    void setIsBackgroundSoundOn(bool on);
    bool getIsEffectSoundOn() const { return m_isEffectSoundOn; }
    void setIsEffectSoundOn(bool on);
    // 0 until the player (or the first start) chooses one.
    quillo2d::QLLanguageType getLanguageSetting() const { return m_languageSetting; }
    void setLanguageSetting(quillo2d::QLLanguageType language);
    HeapTurnCount getHeapTurnCount() const { return m_heapTurnCount; }
    void setHeapTurnCount(HeapTurnCount count);
    int getLeftHandMode() const { return m_leftHandMode; }
    void setLeftHandMode(int mode);
    int getAutoHint() const { return m_autoHint; }
    void setAutoHint(int hint);
    bool isCoderNeed() const { return m_isChanged; }
    // The saver puts the mark back when a write failed, so the next save tries again.
    void setIsCoderNeed(bool need) { m_isChanged = need; }

    // Encoding clears the change mark: the caller writes what it encodes.
    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // A stored turn size other than 1 or 3 reads as 1, with a log line.
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    template <typename T>
    void change(T& field, T value);

    bool m_isChanged = false;
    bool m_isBackgroundSoundOn = true;
    bool m_isEffectSoundOn = true;
    quillo2d::QLLanguageType m_languageSetting = quillo2d::kQLLanguageNone;
    HeapTurnCount m_heapTurnCount = kHeapTurnCountOne;
    int m_leftHandMode = 0;
    int m_autoHint = 0;
};
