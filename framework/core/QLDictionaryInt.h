#pragma once
// The framework's hash map from int keys to reference-counted objects. It is no QLDictionary:
// a typed read for a dictionary finds only one of its own class.
#include "framework/core/QLHashDictionary.h"

namespace quillo2d {

class QLDictionaryInt : public QLHashDictionary<int, QLDictionaryInt> {
public:
    using QLHashDictionary::QLHashDictionary;
    QLDictionaryInt() = default;
    ~QLDictionaryInt() override = default;
};

} // namespace quillo2d
