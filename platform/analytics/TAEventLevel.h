/*
 * Accumulates what happens during one level attempt in a single object. The type, scene and level
 * are fixed at construction; after that, counting methods add to totals while setters replace a
 * state, and the getters hand out the result. Nothing is sent or reset here, so each attempt needs
 * a record of its own.
 */
#pragma once
// One level played, for the second analytics service: what was used, offered and paid on the way,
// and how it ended.
#include "engine/base/Ref.h"
#include "platform/analytics/TATypes.h"

class TAEventLevel : public engine::Ref {
public:
    static TAEventLevel* create(TALevelType type, int sceneId, int levelId);
    // Only these three values have no default initialiser below, so the constructor must set them
    // all.
    TAEventLevel(TALevelType type, int sceneId, int levelId)
        : m_levelType(type), m_levelSceneID(sceneId), m_levelID(levelId) {}

    // Counts one use of the prop. Whether a use was free is a separate state, set through
    // setUseProp1Free(), which this call leaves alone.
    void useProp1() { ++m_useProp1; }
    void useProp2() { ++m_useProp2; }
    void useProp3() { ++m_useProp3; }
    // Counts an offer to play on, not its acceptance. A free offer raises both counters, so the
    // free count never exceeds the total through this method: calls with true, false, true give 3
    // offers, 2 of them free.
    void playOnDisplay(bool free) {
        ++m_playOnDisplay;
        if (free) ++m_playOnFreeDisplay;
    }
    // Counts the times the player did play on, independently of the offers counted above.
    void playOn() { ++m_playOnNum; }
    // Replaces the state and does not count; after several calls only the last one remains.
    void playOnFree(TALevelPlayOnFree state) { m_playOnFree = state; }
    // Adds to a running sum without any range check: 120 and then 80 give 200, and a negative
    // amount would lower it.
    void addUsedCoins(int coins) { m_usedCoins += coins; }

    virtual TALevelType getLevelType() const { return m_levelType; }
    virtual int getLevelSceneID() const { return m_levelSceneID; }
    virtual int getLevelID() const { return m_levelID; }
    // False until the setter is called; the record does not look it up from the level number.
    virtual bool getIsAlreadyPassed() const { return m_isAlreadyPassed; }
    virtual void setIsAlreadyPassed(bool passed) { m_isAlreadyPassed = passed; }
    virtual TALevelBoosterVideo getBoosterVideo() const { return m_boosterVideo; }
    virtual void setBoosterVideo(TALevelBoosterVideo video) { m_boosterVideo = video; }
    virtual TALevelBoosterUse getUseBooster1() const { return m_useBooster1; }
    virtual void setUseBooster1(TALevelBoosterUse use) { m_useBooster1 = use; }
    virtual TALevelBoosterUse getUseBooster2() const { return m_useBooster2; }
    virtual void setUseBooster2(TALevelBoosterUse use) { m_useBooster2 = use; }
    virtual TALevelBoosterUse getUseBooster3() const { return m_useBooster3; }
    virtual void setUseBooster3(TALevelBoosterUse use) { m_useBooster3 = use; }
    virtual int getUseProp1() const { return m_useProp1; }
    virtual int getUseProp2() const { return m_useProp2; }
    virtual int getUseProp3() const { return m_useProp3; }
    virtual TALevelPropUseFree getUseProp1Free() const { return m_useProp1Free; }
    virtual void setUseProp1Free(TALevelPropUseFree state) { m_useProp1Free = state; }
    virtual TALevelPropUseFree getUseProp2Free() const { return m_useProp2Free; }
    virtual void setUseProp2Free(TALevelPropUseFree state) { m_useProp2Free = state; }
    virtual TALevelPropUseFree getUseProp3Free() const { return m_useProp3Free; }
    virtual void setUseProp3Free(TALevelPropUseFree state) { m_useProp3Free = state; }
    virtual int getPlayOnNum() const { return m_playOnNum; }
    virtual TALevelPlayOnFree getPlayOnFree() const { return m_playOnFree; }
    virtual int getPlayOnDisplay() const { return m_playOnDisplay; }
    virtual int getPlayOnFreeDisplay() const { return m_playOnFreeDisplay; }
    virtual int getUsedCoins() const { return m_usedCoins; }
    // Reads as the zero value until setEndStatus() runs, so the end has to be set before the
    // record is reported.
    virtual TALevelEndStatus getEndStatus() const { return m_endStatus; }
    virtual void setEndStatus(TALevelEndStatus status) { m_endStatus = status; }
    virtual TALevelFailClose getFailClose() const { return m_failClose; }
    virtual void setFailClose(TALevelFailClose close) { m_failClose = close; }
    // Stored as given, with no range check, and 0 until set.
    virtual int getStars() const { return m_stars; }
    virtual void setStars(int stars) { m_stars = stars; }

private:
    TALevelType m_levelType;
    int m_levelSceneID;
    int m_levelID;
    bool m_isAlreadyPassed = false;
    // The empty braces zero-initialise the enum states; without them an unset state would hold an
    // indeterminate value.
    TALevelBoosterVideo m_boosterVideo{};
    TALevelBoosterUse m_useBooster1{};
    TALevelBoosterUse m_useBooster2{};
    TALevelBoosterUse m_useBooster3{};
    int m_useProp1 = 0;
    int m_useProp2 = 0;
    int m_useProp3 = 0;
    TALevelPropUseFree m_useProp1Free{};
    TALevelPropUseFree m_useProp2Free{};
    TALevelPropUseFree m_useProp3Free{};
    int m_playOnNum = 0;
    TALevelPlayOnFree m_playOnFree{};
    int m_playOnDisplay = 0;
    int m_playOnFreeDisplay = 0;
    int m_usedCoins = 0;
    TALevelEndStatus m_endStatus{};
    TALevelFailClose m_failClose{};
    int m_stars = 0;
};
