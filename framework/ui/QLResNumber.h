#pragma once
// A layout distance or font size given in pixels of a resolution type and read back in design
// units of the running screen, with a nearest-aspect fall-back. The framework's most used layout
// value.
#include "engine/base/Ref.h"
#include "framework/core/QLNumber.h"
#include "framework/ui/QLResolution.h"

namespace quillo2d {

class QLResNumber : public engine::Ref {
public:
    static QLResNumber* create();
    static QLResNumber* create(int value, QLResolutionType type);
    static QLResNumber* create(float value, QLResolutionType type);
    static QLResNumber* create(double value, QLResolutionType type);
    static QLResNumber* create(bool value, QLResolutionType type);

    QLResNumber();
    QLResNumber(int value, QLResolutionType type);
    QLResNumber(float value, QLResolutionType type);
    QLResNumber(double value, QLResolutionType type);
    QLResNumber(bool value, QLResolutionType type);
    ~QLResNumber() override;

    void setNumber(int value, QLResolutionType type);
    void setNumber(float value, QLResolutionType type);
    void setNumber(double value, QLResolutionType type);
    void setNumber(bool value, QLResolutionType type);

    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;

    void clear();

    static int createIntValue(int value, QLResolutionType type);
    static float createFloatValue(float value, QLResolutionType type);
    static double createDoubleValue(double value, QLResolutionType type);
    static bool createBoolValue(bool value, QLResolutionType type);

private:
    template <typename V>
    void store(V designValue, QLResolutionType type);
    const QLNumber* readable() const;

    QLNumber* m_currentValue;
    bool m_currentSet = false;
    QLNumber* m_otherValue;
    bool m_otherSet = false;
    QLResolutionType m_otherColumn = kQLResolution480x854;
};

} // namespace quillo2d
