/*
 * Each type keeps two values and picks between them on reading, without asking for the game
 * language again. A later change of language therefore does not alter what an object returns until
 * a value is set anew. Numbers and strings use null pointers to mark an unset slot, while points,
 * sizes and rectangles share a template that holds the values directly and marks the current one
 * with a flag.
 */
#pragma once
// Values given per game language: the one for the language current when it was set, with the
// English one as the default. Nothing is scaled; a value for any other language is dropped.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLLanguageManager.h"

namespace quillo2d {

// Holds one number that can be set from, and read as, an int, float, double or bool. Both slots
// start null, and the overloads share one private template for storing.
class QLLanguageFitNumber : public engine::Ref {
public:
    static QLLanguageFitNumber* create();
    static QLLanguageFitNumber* create(int value, QLLanguageType language);
    static QLLanguageFitNumber* create(float value, QLLanguageType language);
    static QLLanguageFitNumber* create(double value, QLLanguageType language);
    static QLLanguageFitNumber* create(bool value, QLLanguageType language);
    QLLanguageFitNumber() = default;
    // Construction goes through setNumber, so an object made for a language that is neither
    // current nor English starts with both slots empty and reads as 0.
    QLLanguageFitNumber(int value, QLLanguageType language) { setNumber(value, language); }
    QLLanguageFitNumber(float value, QLLanguageType language) { setNumber(value, language); }
    QLLanguageFitNumber(double value, QLLanguageType language) { setNumber(value, language); }
    QLLanguageFitNumber(bool value, QLLanguageType language) { setNumber(value, language); }
    ~QLLanguageFitNumber() override;

    void setNumber(int value, QLLanguageType language);
    void setNumber(float value, QLLanguageType language);
    void setNumber(double value, QLLanguageType language);
    void setNumber(bool value, QLLanguageType language);
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

private:
    // Defined in the source file, so it can be instantiated only there, which the four setNumber
    // overloads do.
    template <typename V>
    void store(V value, QLLanguageType language);
    // Null when nothing was stored, so callers must test the result before using it.
    const QLNumber* readable() const { return m_current ? m_current : m_english; }

    // The value for the language that was current at the time of the set, which need not be the
    // language current now. The object owns both slots and releases them in its destructor.
    QLNumber* m_current = nullptr;
    QLNumber* m_english = nullptr;
};

// Holds a text per slot as a string object. The getter hands out the slot's own object without
// adding a reference, so the pointer depends on this object and on the slot not being set again.
class QLLanguageFitString : public engine::Ref {
public:
    static QLLanguageFitString* create();
    static QLLanguageFitString* create(const std::string& text, QLLanguageType language);
    QLLanguageFitString() = default;
    QLLanguageFitString(const std::string& text, QLLanguageType language) { setString(text, language); }
    ~QLLanguageFitString() override;

    void setString(const std::string& text, QLLanguageType language);
    // The current language's text, else the English one, else null.
    QLString* getString() const { return m_current ? m_current : m_english; }

private:
    QLString* m_current = nullptr;
    QLString* m_english = nullptr;
};

// Points, sizes and rectangles held in place.
template <typename T>
class QLLanguageFitValue {
public:
    // With German current, setting (10, 5) for English and then (12, 5) for German makes get
    // return (12, 5), and the order of the two calls does not matter. When English is current, one
    // call fills both values.
    void set(const T& value, QLLanguageType language) {
        if (language == QLLanguageManager::currentGameLanguage()) {
            m_current = value;
            m_currentSet = true;
        }
        if (language == kQLLanguageEnglish) m_english = value;
    }
    // With nothing set this is a value-initialised T, since the English value has no flag of its
    // own.
    T get() const { return m_currentSet ? m_current : m_english; }

private:
    T m_current{};
    // Needed because a zero point or size is a legitimate value: without the flag it could not be
    // told from an unset one, and the English value could not stand in. Once true it stays true.
    bool m_currentSet = false;
    T m_english{};
};

class QLLanguageFitVec2 : public engine::Ref {
public:
    static QLLanguageFitVec2* create();
    static QLLanguageFitVec2* create(const engine::Vec2& point, QLLanguageType language);
    static QLLanguageFitVec2* create(float x, float y, QLLanguageType language);
    QLLanguageFitVec2() = default;
    QLLanguageFitVec2(const engine::Vec2& point, QLLanguageType language) { setVec2(point, language); }
    QLLanguageFitVec2(float x, float y, QLLanguageType language) { setVec2(x, y, language); }

    void setVec2(const engine::Vec2& point, QLLanguageType language) { m_value.set(point, language); }
    void setVec2(float x, float y, QLLanguageType language) { setVec2(engine::Vec2(x, y), language); }
    // The point names are aliases: they write and read the same value as the Vec2 ones.
    void setPoint(const engine::Vec2& point, QLLanguageType language) { setVec2(point, language); }
    void setPoint(float x, float y, QLLanguageType language) { setVec2(x, y, language); }
    engine::Vec2 getVec2() const { return m_value.get(); }
    engine::Vec2 getPoint() const { return m_value.get(); }

private:
    QLLanguageFitValue<engine::Vec2> m_value;
};

class QLLanguageFitSize : public engine::Ref {
public:
    static QLLanguageFitSize* create();
    static QLLanguageFitSize* create(const engine::Size& size, QLLanguageType language);
    QLLanguageFitSize() = default;
    QLLanguageFitSize(const engine::Size& size, QLLanguageType language) { setSize(size, language); }

    void setSize(const engine::Size& size, QLLanguageType language) { m_value.set(size, language); }
    engine::Size getSize() const { return m_value.get(); }

private:
    QLLanguageFitValue<engine::Size> m_value;
};

// A rectangle is stored and falls back as a whole, so its origin and size cannot come from
// different languages.
class QLLanguageFitRect : public engine::Ref {
public:
    static QLLanguageFitRect* create();
    static QLLanguageFitRect* create(const engine::Rect& rect, QLLanguageType language);
    QLLanguageFitRect() = default;
    QLLanguageFitRect(const engine::Rect& rect, QLLanguageType language) { setRect(rect, language); }

    void setRect(const engine::Rect& rect, QLLanguageType language) { m_value.set(rect, language); }
    engine::Rect getRect() const { return m_value.get(); }

private:
    QLLanguageFitValue<engine::Rect> m_value;
};

} // namespace quillo2d
