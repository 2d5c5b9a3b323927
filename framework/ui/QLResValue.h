/*
 * Declares reference-counted holders that each wrap one QLResSlots member, which setters fill and
 * getters read. The inline overloads and value constructors funnel into one setter per class, so
 * the slot choice happens in a single place. Points, sizes and rectangles are held by value, while
 * texts are held as owned pointers.
 */
#pragma once
// Points, sizes, rectangles and texts given per resolution type, read back for the running
// screen: the same slot rule as the layout number, with every coordinate scaled to design units
// (texts are never scaled).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLResSlot.h"

namespace quillo2d {

class QLResVec2 : public engine::Ref {
public:
    static QLResVec2* create();
    static QLResVec2* create(const engine::Vec2& point, QLResolutionType type);
    QLResVec2() = default;
    QLResVec2(const engine::Vec2& point, QLResolutionType type) { setVec2(point, type); }

    void setVec2(const engine::Vec2& point, QLResolutionType type);
    // Forwards a whole point, so x and y are stored together under one slot choice.
    void setVec2(float x, float y, QLResolutionType type) { setVec2(engine::Vec2(x, y), type); }
    void setPoint(const engine::Vec2& point, QLResolutionType type) { setVec2(point, type); }
    engine::Vec2 getVec2() const;
    engine::Vec2 getPoint() const { return getVec2(); }
    // Resets only the set flags; the old points stay in the slots, and getVec2() warns until a new
    // one is stored.
    void clear() { m_slots.clear(); }
    static engine::Vec2 createVec2Value(const engine::Vec2& point, QLResolutionType type);

private:
    QLResSlots<engine::Vec2> m_slots;
};

class QLResSize : public engine::Ref {
public:
    static QLResSize* create();
    static QLResSize* create(const engine::Size& size, QLResolutionType type);
    QLResSize() = default;
    QLResSize(const engine::Size& size, QLResolutionType type) { setSize(size, type); }

    void setSize(const engine::Size& size, QLResolutionType type);
    engine::Size getSize() const;
    void clear() { m_slots.clear(); }
    static engine::Size createSizeValue(const engine::Size& size, QLResolutionType type);

private:
    // Width and height travel as one value, so a size read back is not mixed from two columns.
    QLResSlots<engine::Size> m_slots;
};

class QLResRect : public engine::Ref {
public:
    static QLResRect* create();
    static QLResRect* create(const engine::Rect& rect, QLResolutionType type);
    QLResRect() = default;
    QLResRect(const engine::Rect& rect, QLResolutionType type) { setRect(rect, type); }

    void setRect(const engine::Rect& rect, QLResolutionType type);
    void setRect(float x, float y, float width, float height, QLResolutionType type) {
        setRect(engine::Rect(x, y, width, height), type);
    }
    engine::Rect getRect() const;
    void clear() { m_slots.clear(); }
    static engine::Rect createRectValue(const engine::Rect& rect, QLResolutionType type);

private:
    QLResSlots<engine::Rect> m_slots;
};

// Holds two QLString objects by raw pointer, hence the destructor and the allocating default
// constructor that the by-value holders do without.
class QLResString : public engine::Ref {
public:
    static QLResString* create();
    static QLResString* create(const std::string& text, QLResolutionType type);
    QLResString();
    QLResString(const std::string& text, QLResolutionType type);
    ~QLResString() override;

    void setString(const std::string& text, QLResolutionType type);
    // The result can be null if the text could not be allocated, so callers need to check it.
    QLString* getString() const;
    void clear() { m_slots.clear(); }
    static std::string createStringValue(const std::string& text, QLResolutionType type);

private:
    // QLResSlots copies pointers without counting references, so a new text has to go in through
    // setString(), which releases the one it displaces.
    QLResSlots<QLString*> m_slots;
};

} // namespace quillo2d
