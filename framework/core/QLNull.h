#pragma once
// Stands for a JSON null inside containers. There is no shared instance: a null value is
// recognised by its type, never by identity.
#include "engine/base/Ref.h"

namespace quillo2d {

class QLNull : public engine::Ref {
public:
    static QLNull* create();
    QLNull() = default;
    ~QLNull() override = default;
};

} // namespace quillo2d
