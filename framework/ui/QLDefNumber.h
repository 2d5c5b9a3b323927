#pragma once
// A number given per screen definition (unscaled, as given) and read back in design units or in
// pixels of the running definition, falling back to the largest definition present. Also read
// from property-list dictionaries keyed "D480P", "D720P", "D1080P", "D1620P".
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResolution.h"

namespace quillo2d {

class QLDefNumber : public engine::Ref {
public:
    static QLDefNumber* create();
    static QLDefNumber* create(int value, QLDefinitionType definition);
    static QLDefNumber* create(float value, QLDefinitionType definition);
    static QLDefNumber* create(double value, QLDefinitionType definition);
    static QLDefNumber* create(bool value, QLDefinitionType definition);
    static QLDefNumber* create(QLDictionary* dictionary);

    QLDefNumber() = default;
    QLDefNumber(int value, QLDefinitionType definition) { setNumber(value, definition); }
    QLDefNumber(float value, QLDefinitionType definition) { setNumber(value, definition); }
    QLDefNumber(double value, QLDefinitionType definition) { setNumber(value, definition); }
    QLDefNumber(bool value, QLDefinitionType definition) { setNumber(value, definition); }
    explicit QLDefNumber(QLDictionary* dictionary);

    void setNumber(int value, QLDefinitionType definition);
    void setNumber(float value, QLDefinitionType definition);
    void setNumber(double value, QLDefinitionType definition);
    void setNumber(bool value, QLDefinitionType definition);

    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    int intValueInPixel() const;
    float floatValueInPixel() const;
    double doubleValueInPixel() const;

    void clear() { m_numbers.clear(); }

    static int createIntValue(int value, QLDefinitionType definition);
    static float createFloatValue(float value, QLDefinitionType definition);
    static double createDoubleValue(double value, QLDefinitionType definition);
    static bool createBoolValue(bool value, QLDefinitionType definition);

private:
    void put(QLNumber* number, QLDefinitionType definition);
    // The number to read and the definition it was given for; null when there is none.
    QLNumber* find(QLDefinitionType& foundFor) const;

    engine::IntMap<QLNumber*> m_numbers;
};

// The dictionary keys of the four definitions, in reading order.
extern const char* const kQLDefinitionKeys[4];

} // namespace quillo2d
