#pragma once
// Reads JSON text straight into framework containers, without building a document first: the
// archive loader's path, where the parsed tree is only ever wanted as containers. It reads the
// same grammar, number kinds and texts as a parsed view converted with dictionaryValue or
// arrayValue.
#include <cstddef>

namespace engine {
class Ref;
}

namespace quillo2d {

class QLData;

class QLJsonReader {
public:
    // +1: the root value (a QLDictionary, QLArray, QLNumber, QLString or QLNull), or null when
    // the text does not parse or nests deeper than a document may. A zero byte ends the text.
    static engine::Ref* newRefFromBytes(const char* bytes, size_t length);
    static engine::Ref* newRefFromData(QLData* data);
};

} // namespace quillo2d
