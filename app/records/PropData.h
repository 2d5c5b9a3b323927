#pragma once
// The player's stock of the four props.
#include <string>

#include "app/records/PropTypes.h"
#include "framework/core/QLCoding.h"

class PropData : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyMagicCount;   // "a"
    static const std::string kCoderKeyShuffleCount; // "b"
    static const std::string kCoderKeyHintCount;    // "c"
    static const std::string kCoderKeyUndoCount;    // "d"

    static constexpr int kNewPlayerMagicCount = 3;
    static constexpr int kNewPlayerShuffleCount = 3;
    static constexpr int kNewPlayerHintCount = 10;
    static constexpr int kNewPlayerUndoCount = 10;

    // A new player's stock.
    static PropData* create();

    virtual int getMagicCount() const { return m_magicCount; }
    virtual int getShuffleCount() const { return m_shuffleCount; }
    virtual int getHintCount() const { return m_hintCount; }
    virtual int getUndoCount() const { return m_undoCount; }
    // 0 for a number that is no prop.
    int getCountByType(PropType type) const;

    // Nothing when the stock holds fewer than n.
    void deleteProp(PropType type, int n);
    // Nothing at all when a price is asked and the player's coins fall short; else the price is
    // taken from the player's coins and n added.
    void addProp(PropType type, int n, int price);
    // Signed amounts; a count never falls below 0.
    void updateCountByType(PropType type, int delta);
    void updateMagicCount(int delta);
    void updateShuffleCount(int delta);
    void updateHintCount(int delta);
    void updateUndoCount(int delta);

    bool isEmpty() const;
    void reset();

    // Counts of 0 are left out, and read back as 0.
    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    static void update(int& count, int delta);

    int m_magicCount = kNewPlayerMagicCount;
    int m_shuffleCount = kNewPlayerShuffleCount;
    int m_hintCount = kNewPlayerHintCount;
    int m_undoCount = kNewPlayerUndoCount;
};
