#pragma once
// The interface of every persisted object: it writes its fields into a coder and reads them
// back from one, keeping its current values or defaults for keys the coder lacks.
#include "engine/base/Ref.h"

namespace quillo2d {

class QLCoder;

class QLCoding : public engine::Ref {
public:
    ~QLCoding() override = default;

    virtual void encodeWithCoder(QLCoder* coder) = 0;
    virtual void initWithCoder(QLCoder* coder) = 0;
};

} // namespace quillo2d
