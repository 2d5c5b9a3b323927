#pragma once
// The device's uptime, read once from the host when the object is made; elapsed time measured
// with it does not jump when the device clock is set.
#include "engine/base/Ref.h"

namespace quillo2d {

class QLDateBoot : public engine::Ref {
public:
    static QLDateBoot* now(); // autoreleased
    QLDateBoot();
    ~QLDateBoot() override = default;

    double getSeconds() const { return m_seconds; }

private:
    double m_seconds;
};

} // namespace quillo2d
