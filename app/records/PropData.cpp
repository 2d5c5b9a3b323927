/*
 * Keeps the counts of four props and moves them to and from a coder. Every change by an amount
 * ends in update, which holds a count between 0 and INT_MAX; reset and initWithCoder write the
 * fields directly. A priced addProp also draws on the coins of the current user in DataManager, so
 * it reaches beyond this object.
 */
#include "app/records/PropData.h"

#include <climits>

#include "app/records/DataManager.h"
#include "framework/core/QLCoder.h"

// These strings are the saved format: after a change, older saves would read back as 0 for that
// prop.
const std::string PropData::kCoderKeyMagicCount = "a";
const std::string PropData::kCoderKeyShuffleCount = "b";
const std::string PropData::kCoderKeyHintCount = "c";
const std::string PropData::kCoderKeyUndoCount = "d";

PropData* PropData::create() { return engine::newAutoreleased<PropData>(); }

int PropData::getCountByType(PropType type) const {
    switch (type) {
    case kPropTypeMagic: return getMagicCount();
    case kPropTypeShuffle: return getShuffleCount();
    case kPropTypeHint: return getHintCount();
    case kPropTypeUndo: return getUndoCount();
    default: return 0;
    }
}

// Clamps at both ends: a count of 3 with delta -5 gives 0, not -2.
void PropData::update(int& count, int delta) {
    // Widened, so that a large delta cannot overflow into a negative stock.
    const long long next = static_cast<long long>(count) + delta;
    count = next < 0 ? 0 : (next > INT_MAX ? INT_MAX : static_cast<int>(next));
}

void PropData::updateCountByType(PropType type, int delta) {
    switch (type) {
    case kPropTypeMagic: update(m_magicCount, delta); break;
    case kPropTypeShuffle: update(m_shuffleCount, delta); break;
    case kPropTypeHint: update(m_hintCount, delta); break;
    case kPropTypeUndo: update(m_undoCount, delta); break;
    default: break;
    }
}

void PropData::updateMagicCount(int delta) { update(m_magicCount, delta); }
void PropData::updateShuffleCount(int delta) { update(m_shuffleCount, delta); }
void PropData::updateHintCount(int delta) { update(m_hintCount, delta); }
void PropData::updateUndoCount(int delta) { update(m_undoCount, delta); }

void PropData::deleteProp(PropType type, int n) {
    // All or nothing: with 2 in stock, a request for 3 leaves 2, where updateCountByType alone
    // would clamp to 0.
    if (getCountByType(type) < n) return;
    updateCountByType(type, -n);
}

void PropData::addProp(PropType type, int n, int price) {
    // A price of 0 or less skips the coins entirely, so free gifts work even without a current
    // user.
    if (price > 0) {
        UserData* user = DataManager::currentUser();
        if (!user || user->getCoins() < price) return;
        user->updateCoins(-price);
    }
    updateCountByType(type, n);
}

bool PropData::isEmpty() const { return m_magicCount == 0 && m_shuffleCount == 0 && m_hintCount == 0 && m_undoCount == 0; }

void PropData::reset() { m_magicCount = m_shuffleCount = m_hintCount = m_undoCount = 0; }

void PropData::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    if (m_magicCount > 0) coder->encodeIntForKey(m_magicCount, kCoderKeyMagicCount);
    if (m_shuffleCount > 0) coder->encodeIntForKey(m_shuffleCount, kCoderKeyShuffleCount);
    if (m_hintCount > 0) coder->encodeIntForKey(m_hintCount, kCoderKeyHintCount);
    if (m_undoCount > 0) coder->encodeIntForKey(m_undoCount, kCoderKeyUndoCount);
}

// Missing keys become 0, not the new-player numbers, so a prop that was used up stays at 0 instead
// of returning to 3 or 10.
void PropData::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    m_magicCount = coder->decodeIntForKey(kCoderKeyMagicCount, 0);
    m_shuffleCount = coder->decodeIntForKey(kCoderKeyShuffleCount, 0);
    m_hintCount = coder->decodeIntForKey(kCoderKeyHintCount, 0);
    m_undoCount = coder->decodeIntForKey(kCoderKeyUndoCount, 0);
}
