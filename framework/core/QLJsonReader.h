#pragma once
// Reads JSON text straight into framework containers, without building a document first: the
// archive loader's path, where the parsed tree is only ever wanted as containers. It reads the
// same grammar, number kinds and texts as a parsed view converted with dictionaryValue or
// arrayValue.
#include <cstddef>
#include <cstdint>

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

    // One number of the text, in the width the parser itself reports: a non-negative integer as
    // unsigned, a negative one as signed, each in the narrowest of 32 and 64 bits, anything else
    // as a double. The parser is handed the digits rather than asked for the value because its
    // quick conversion misses many written doubles by a unit in the last place (a saved time
    // would move on every load) and its exact one gives wrong values for long numbers near the
    // top of the range; here every double is rounded correctly from its digits.
    struct Number {
        enum Kind { INT, UINT, INT64, UINT64, DOUBLE };
        Kind kind = INT;
        int64_t integer = 0;
        uint64_t unsignedInteger = 0;
        double real = 0;
    };
    // False for a number beyond the largest double, which no value can hold.
    static bool readNumber(const char* text, size_t length, Number& number);

    // Passes one number of the text to a parse handler as the parser's own events would.
    template <typename Handler>
    static bool sendNumber(const char* text, size_t length, Handler& handler) {
        Number number;
        if (!readNumber(text, length, number)) return false;
        switch (number.kind) {
        case Number::INT: return handler.Int(static_cast<int>(number.integer));
        case Number::UINT: return handler.Uint(static_cast<unsigned>(number.unsignedInteger));
        case Number::INT64: return handler.Int64(number.integer);
        case Number::UINT64: return handler.Uint64(number.unsignedInteger);
        case Number::DOUBLE: break;
        }
        return handler.Double(number.real);
    }
};

} // namespace quillo2d
