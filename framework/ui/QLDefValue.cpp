/*
 * Holds values given per definition in two slots and hands them back in design units. The slot is
 * chosen when a value is set, by comparing its definition with the running one at that moment, so
 * a later change of definition doesn't move values already stored. Rectangles, points and sizes
 * are scaled before they are stored, which is why the getters do no arithmetic. Points and sizes
 * can also be filled from a dictionary of "{a,b}" texts. The static create...Value functions send
 * one value through a temporary holder to get the same conversion.
 */
#include "framework/ui/QLDefValue.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "framework/ui/QLDefNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "engine/base/Ref.h"

namespace quillo2d {

namespace {

// Each present key sets its definition, in the order of the keys; a value that holds no text
// sets the zero pair.
template <typename Setter>
void readDefinitionPairs(QLDictionary* dictionary, Setter set) {
    if (!dictionary) return;
    // The key order decides what stays in the other slot: with 720P running, D480P fills it first
    // and D1080P then replaces it.
    for (int i = 0; i < 4; ++i) {
        const char* key = kQLDefinitionKeys[i];
        if (!dictionary->contains(key)) continue;
        QLString* text = QLDictionary::tryToGetStringValue(dictionary, key);
        float a = 0.0f, b = 0.0f;
        // The result is ignored on purpose of the zero rule: the parser has already zeroed both
        // numbers on failure, and set still runs, so the definition counts as given.
        qlParsePair(text ? text->getString() : std::string(), a, b);
        set(a, b, static_cast<QLDefinitionType>(i + 1));
    }
}
} // namespace

bool qlIsRunningDefinition(QLDefinitionType definition) {
    return definition == QLResolutionManager::sharedInstance()->getDefinition();
}

float qlDefinitionToDesign(float value, QLDefinitionType definition) {
    // With a design short side of 480, 30 for a width of 1440 becomes 30 * 480 / 1440 = 10.
    return value * kQLDesignShortSide / QLResolution::getPortraitWidth(definition);
}

bool qlParsePair(const std::string& text, float& first, float& second) {
    // Cleared before any check, so a false return leaves zeros and not the caller's old values.
    first = second = 0.0f;
    size_t open = text.find('{');
    // The comma is searched from the brace on, so "1,{2,3}" gives 2 and 3. Without a brace the
    // search starts at 0, but the text is refused below anyway.
    size_t comma = text.find(',', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || comma == std::string::npos) return false;
    first = std::strtof(text.c_str() + open + 1, nullptr);
    // strtof skips leading blanks and stops at the closing brace, so "{12, 34}" gives 12 and 34.
    second = std::strtof(text.c_str() + comma + 1, nullptr);
    return true;
}

QLDefString* QLDefString::create() { return engine::newAutoreleased<QLDefString>(); }
QLDefString* QLDefString::create(const std::string& text, QLDefinitionType d) { return engine::newAutoreleased<QLDefString>(text, d); }
QLDefString::QLDefString() {
    // Filled directly and not through take(), which would mark a slot as given. The holder owns
    // one reference to the string in each slot.
    m_slots.current = new (std::nothrow) QLString();
    m_slots.other = new (std::nothrow) QLString();
}
QLDefString::QLDefString(const std::string& text, QLDefinitionType d) : QLDefString() { setString(text, d); }
QLDefString::~QLDefString() {
    engine::safeRelease(m_slots.current);
    engine::safeRelease(m_slots.other);
}
void QLDefString::setString(const std::string& text, QLDefinitionType d) {
    // take() overwrites one of the pointers, so both are saved first. Its result tells which slot
    // was replaced, and just that slot's old string is released; the other is still in use.
    QLString* previousCurrent = m_slots.current;
    QLString* previousOther = m_slots.other;
    if (m_slots.take(d, new (std::nothrow) QLString(text))) engine::safeRelease(previousCurrent);
    else engine::safeRelease(previousOther);
}
// The string still belongs to the holder. A later setString() on the same slot releases it, so a
// caller who keeps the pointer longer has to retain it.
QLString* QLDefString::getString() const {
    return m_slots.readOrWarn("WARNING: QLDefString can't find string for this definition!");
}
std::string QLDefString::createStringValue(const std::string& text, QLDefinitionType d) {
    QLDefString holder(text, d);
    QLString* s = holder.getString();
    // The text is copied out before the local holder is destroyed and releases its strings.
    return s ? s->getString() : std::string();
}

QLDefRect* QLDefRect::create() { return engine::newAutoreleased<QLDefRect>(); }
QLDefRect* QLDefRect::create(const engine::Rect& rect, QLDefinitionType d) { return engine::newAutoreleased<QLDefRect>(rect, d); }
void QLDefRect::setRect(const engine::Rect& r, QLDefinitionType d) {
    // Origin and size are scaled by the same factor, so the rectangle keeps its proportions.
    m_slots.take(d, engine::Rect(qlDefinitionToDesign(r.origin.x, d), qlDefinitionToDesign(r.origin.y, d),
                                 qlDefinitionToDesign(r.size.width, d), qlDefinitionToDesign(r.size.height, d)));
}
engine::Rect QLDefRect::getRect() const {
    return m_slots.readOrWarn("WARNING: QLDefRect can't find rect for this definition!");
}
engine::Rect QLDefRect::createRectValue(const engine::Rect& rect, QLDefinitionType d) { return QLDefRect(rect, d).getRect(); }

QLDefVec2* QLDefVec2::create() { return engine::newAutoreleased<QLDefVec2>(); }
QLDefVec2* QLDefVec2::create(const engine::Vec2& point, QLDefinitionType d) { return engine::newAutoreleased<QLDefVec2>(point, d); }
QLDefVec2* QLDefVec2::create(QLDictionary* dictionary) { return engine::newAutoreleased<QLDefVec2>(dictionary); }
QLDefVec2::QLDefVec2(QLDictionary* dictionary) {
    // The lambda runs inside this constructor, after m_slots has been built, so capturing this is
    // sound.
    readDefinitionPairs(dictionary, [this](float a, float b, QLDefinitionType d) { setVec2(a, b, d); });
}
void QLDefVec2::setVec2(const engine::Vec2& p, QLDefinitionType d) {
    m_slots.take(d, engine::Vec2(qlDefinitionToDesign(p.x, d), qlDefinitionToDesign(p.y, d)));
}
engine::Vec2 QLDefVec2::getVec2() const {
    return m_slots.readOrWarn("WARNING: QLDefVec2 can't find point for this definition!");
}
engine::Vec2 QLDefVec2::createVec2Value(const engine::Vec2& point, QLDefinitionType d) {
    return QLDefVec2(point, d).getVec2();
}

QLDefSize* QLDefSize::create() { return engine::newAutoreleased<QLDefSize>(); }
QLDefSize* QLDefSize::create(const engine::Size& size, QLDefinitionType d) { return engine::newAutoreleased<QLDefSize>(size, d); }
QLDefSize* QLDefSize::create(QLDictionary* dictionary) { return engine::newAutoreleased<QLDefSize>(dictionary); }
QLDefSize::QLDefSize(QLDictionary* dictionary) {
    // The first number of the pair is the width, the second the height.
    readDefinitionPairs(dictionary, [this](float a, float b, QLDefinitionType d) { setSize(engine::Size(a, b), d); });
}
void QLDefSize::setSize(const engine::Size& s, QLDefinitionType d) {
    m_slots.take(d, engine::Size(qlDefinitionToDesign(s.width, d), qlDefinitionToDesign(s.height, d)));
}
engine::Size QLDefSize::getSize() const {
    return m_slots.readOrWarn("WARNING: QLDefSize can't find size for this definition!");
}
engine::Size QLDefSize::createSizeValue(const engine::Size& size, QLDefinitionType d) {
    return QLDefSize(size, d).getSize();
}
} // namespace quillo2d
