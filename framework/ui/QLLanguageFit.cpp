/*
 * Routes each set value into a current-language slot, an English slot, both or neither, by
 * comparing its language with the game language at that moment. Numbers and strings live in
 * reference-counted objects that the slots own: a number object is changed in place, while a
 * string object is replaced. The factories for all the types hand out autoreleased objects.
 */
#include "framework/ui/QLLanguageFit.h"
#include "engine/base/Ref.h"

namespace quillo2d {

namespace {
// A slot's object is made on its first set and changed in place afterwards.
template <typename V>
void setSlot(QLNumber*& slot, V value) {
    // If the allocation fails the slot stays null, and reading goes on as if the value had not
    // been set.
    if (!slot) slot = new (std::nothrow) QLNumber(value);
    else slot->setValue(value);
}
} // namespace

QLLanguageFitNumber* QLLanguageFitNumber::create() { return engine::newAutoreleased<QLLanguageFitNumber>(); }
QLLanguageFitNumber* QLLanguageFitNumber::create(int v, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitNumber>(v, l); }
QLLanguageFitNumber* QLLanguageFitNumber::create(float v, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitNumber>(v, l); }
QLLanguageFitNumber* QLLanguageFitNumber::create(double v, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitNumber>(v, l); }
QLLanguageFitNumber* QLLanguageFitNumber::create(bool v, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitNumber>(v, l); }

QLLanguageFitNumber::~QLLanguageFitNumber() {
    // The two slots never share an object, even when one call filled both, so each is released
    // separately.
    engine::safeRelease(m_current);
    engine::safeRelease(m_english);
}

template <typename V>
void QLLanguageFitNumber::store(V value, QLLanguageType language) {
    // Two separate tests, because English may itself be the current language and then fills both
    // slots. With French current, storing 3 for English and 5 for French reads as 5, while storing
    // only the 3 reads as 3.
    if (language == QLLanguageManager::currentGameLanguage()) setSlot(m_current, value);
    if (language == kQLLanguageEnglish) setSlot(m_english, value);
}

void QLLanguageFitNumber::setNumber(int v, QLLanguageType l) { store(v, l); }
void QLLanguageFitNumber::setNumber(float v, QLLanguageType l) { store(v, l); }
void QLLanguageFitNumber::setNumber(double v, QLLanguageType l) { store(v, l); }
void QLLanguageFitNumber::setNumber(bool v, QLLanguageType l) { store(v, l); }

// With neither slot filled the number reads as zero, so a caller cannot tell an unset number from
// a stored 0.
int QLLanguageFitNumber::intValue() const { return readable() ? readable()->intValue() : 0; }
float QLLanguageFitNumber::floatValue() const { return readable() ? readable()->floatValue() : 0.0f; }
double QLLanguageFitNumber::doubleValue() const { return readable() ? readable()->doubleValue() : 0.0; }
bool QLLanguageFitNumber::boolValue() const { return readable() && readable()->boolValue(); }

QLLanguageFitString* QLLanguageFitString::create() { return engine::newAutoreleased<QLLanguageFitString>(); }
QLLanguageFitString* QLLanguageFitString::create(const std::string& text, QLLanguageType l) {
    return engine::newAutoreleased<QLLanguageFitString>(text, l);
}

QLLanguageFitString::~QLLanguageFitString() {
    engine::safeRelease(m_current);
    engine::safeRelease(m_english);
}

void QLLanguageFitString::setString(const std::string& text, QLLanguageType language) {
    if (language == QLLanguageManager::currentGameLanguage()) {
        // The old string object gives up the slot's reference here, so a pointer taken earlier
        // from getString does not follow the new text, unlike a number object, which is updated in
        // place.
        engine::safeRelease(m_current);
        m_current = new (std::nothrow) QLString(text);
    }
    if (language == kQLLanguageEnglish) {
        engine::safeRelease(m_english);
        m_english = new (std::nothrow) QLString(text);
    }
}

// The types from here on keep their values as plain members, so they need no destructor to release
// anything.
QLLanguageFitVec2* QLLanguageFitVec2::create() { return engine::newAutoreleased<QLLanguageFitVec2>(); }
QLLanguageFitVec2* QLLanguageFitVec2::create(const engine::Vec2& p, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitVec2>(p, l); }
QLLanguageFitVec2* QLLanguageFitVec2::create(float x, float y, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitVec2>(x, y, l); }
QLLanguageFitSize* QLLanguageFitSize::create() { return engine::newAutoreleased<QLLanguageFitSize>(); }
QLLanguageFitSize* QLLanguageFitSize::create(const engine::Size& s, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitSize>(s, l); }
QLLanguageFitRect* QLLanguageFitRect::create() { return engine::newAutoreleased<QLLanguageFitRect>(); }
QLLanguageFitRect* QLLanguageFitRect::create(const engine::Rect& r, QLLanguageType l) { return engine::newAutoreleased<QLLanguageFitRect>(r, l); }
} // namespace quillo2d
