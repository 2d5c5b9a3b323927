#pragma once
// The framework's hash map from text keys to reference-counted objects: parsed JSON and
// property-list objects, coder contents and configuration tables. Iteration follows the hash
// map's own order, which no caller relies on.
#include <string>

#include "framework/core/QLHashDictionary.h"

namespace quillo2d {

class QLDictionary : public QLHashDictionary<std::string, QLDictionary> {
public:
    using QLHashDictionary::QLHashDictionary;
    QLDictionary() = default;
    ~QLDictionary() override = default;
};

} // namespace quillo2d
