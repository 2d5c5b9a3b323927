#pragma once
// Texts, rectangles, points and sizes given per screen definition: one slot for the running
// definition and one for the value given last for any other. Coordinates are scaled to design
// units when set; texts are kept as given.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLResSlot.h"

namespace quillo2d {

// Two slots chosen by definition; shared by the holders below.
template <typename T>
struct QLDefSlots : QLValueSlots<T> {
    // True when the value went to the current slot.
    bool take(QLDefinitionType definition, const T& value);
};

bool qlIsRunningDefinition(QLDefinitionType definition);
// Pixel coordinates of a definition in design units: x 480 / its portrait width.
float qlDefinitionToDesign(float value, QLDefinitionType definition);
// The engine's text form of a point or size: two numbers in braces separated by a comma.
bool qlParsePair(const std::string& text, float& first, float& second);

template <typename T>
bool QLDefSlots<T>::take(QLDefinitionType definition, const T& value) {
    if (qlIsRunningDefinition(definition)) {
        this->current = value;
        this->currentSet = true;
        return true;
    }
    this->other = value;
    this->otherSet = true;
    return false;
}

class QLDefString : public engine::Ref {
public:
    static QLDefString* create();
    static QLDefString* create(const std::string& text, QLDefinitionType definition);
    QLDefString();
    QLDefString(const std::string& text, QLDefinitionType definition);
    ~QLDefString() override;

    void setString(const std::string& text, QLDefinitionType definition);
    QLString* getString() const;
    static std::string createStringValue(const std::string& text, QLDefinitionType definition);

private:
    QLDefSlots<QLString*> m_slots;
};

class QLDefRect : public engine::Ref {
public:
    static QLDefRect* create();
    static QLDefRect* create(const engine::Rect& rect, QLDefinitionType definition);
    QLDefRect() = default;
    QLDefRect(const engine::Rect& rect, QLDefinitionType definition) { setRect(rect, definition); }

    void setRect(const engine::Rect& rect, QLDefinitionType definition);
    void setRect(float x, float y, float width, float height, QLDefinitionType definition) {
        setRect(engine::Rect(x, y, width, height), definition);
    }
    engine::Rect getRect() const;
    static engine::Rect createRectValue(const engine::Rect& rect, QLDefinitionType definition);

private:
    QLDefSlots<engine::Rect> m_slots;
};

class QLDefVec2 : public engine::Ref {
public:
    static QLDefVec2* create();
    static QLDefVec2* create(const engine::Vec2& point, QLDefinitionType definition);
    static QLDefVec2* create(QLDictionary* dictionary);
    QLDefVec2() = default;
    QLDefVec2(const engine::Vec2& point, QLDefinitionType definition) { setVec2(point, definition); }
    explicit QLDefVec2(QLDictionary* dictionary);

    void setVec2(const engine::Vec2& point, QLDefinitionType definition);
    void setVec2(float x, float y, QLDefinitionType definition) { setVec2(engine::Vec2(x, y), definition); }
    void setPoint(const engine::Vec2& point, QLDefinitionType definition) { setVec2(point, definition); }
    engine::Vec2 getVec2() const;
    engine::Vec2 getPoint() const { return getVec2(); }
    static engine::Vec2 createVec2Value(const engine::Vec2& point, QLDefinitionType definition);

private:
    QLDefSlots<engine::Vec2> m_slots;
};

class QLDefSize : public engine::Ref {
public:
    static QLDefSize* create();
    static QLDefSize* create(const engine::Size& size, QLDefinitionType definition);
    static QLDefSize* create(QLDictionary* dictionary);
    QLDefSize() = default;
    QLDefSize(const engine::Size& size, QLDefinitionType definition) { setSize(size, definition); }
    explicit QLDefSize(QLDictionary* dictionary);

    void setSize(const engine::Size& size, QLDefinitionType definition);
    engine::Size getSize() const;
    static engine::Size createSizeValue(const engine::Size& size, QLDefinitionType definition);

private:
    QLDefSlots<engine::Size> m_slots;
};

} // namespace quillo2d
