#pragma once
// An ordered pair of numbers with an inclusive membership test; the map files write level
// ranges as a text of two comma-separated numbers. Every setter keeps from <= to, compared in
// the kind (int or float) of that setter.
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/QLNumber.h"

namespace quillo2d {

class QLRange : public engine::Ref {
public:
    static QLRange* create(int a, int b);
    static QLRange* create(float a, float b);
    // Two floats, the smaller first; a missing or unreadable number reads as 0.
    static QLRange* create(const std::string& text);

    QLRange() = default;
    QLRange(int a, int b);
    QLRange(float a, float b);
    explicit QLRange(const std::string& text);
    ~QLRange() override = default;

    int intFrom() const { return m_from.intValue(); }
    int intTo() const { return m_to.intValue(); }
    float floatFrom() const { return m_from.floatValue(); }
    float floatTo() const { return m_to.floatValue(); }

    void set(int a, int b);
    void set(float a, float b);
    void setFrom(int value);
    void setFrom(float value);
    void setTo(int value);
    void setTo(float value);

    bool contains(int value) const;
    bool contains(float value) const;

private:
    void orderAsInts();
    void orderAsFloats();

    QLNumber m_from;
    QLNumber m_to;
};

} // namespace quillo2d
