#pragma once
// Converts between property-list files (read and written by the engine's file utilities as its
// tagged value trees) and trees of framework dictionaries, arrays, numbers and strings. Values
// either side cannot hold are left out. A property list's integers are read back as 32-bit
// signed numbers, so a wider one (an unsigned above 2147483647, a 64-bit value out of that
// range) is left out with a log line rather than written to read back as another number.
#include <string>

#include "engine/base/Value.h"

namespace engine {
class Ref;
}

namespace quillo2d {

class QLArray;
class QLDictionary;
class QLNumber;

class QLPlistHelper {
public:
    // Null when the file is not found; a file without a root of the asked kind gives an empty
    // container.
    static QLDictionary* createDictionaryWithPlist(const std::string& path);
    static QLDictionary* newDictionaryWithPlist(const std::string& path);
    static QLArray* createArrayWithPlist(const std::string& path);
    static QLArray* newArrayWithPlist(const std::string& path);

    static bool writeDictionaryToFile(QLDictionary* dictionary, const std::string& path);
    static bool writeArrayToFile(QLArray* array, const std::string& path);

    // The new forms hand the caller its own object: one reference, or a value to delete.
    static engine::Ref* newRefFromValue(const engine::Value& value);
    // Null for a number a property list cannot hold.
    static engine::Value* newValueFromQLNumber(QLNumber* number);
    static engine::ValueMap* newValueMapFromQLDictionary(QLDictionary* dictionary);
    static engine::ValueVector* newValueVectorFromQLArray(QLArray* array);
};

} // namespace quillo2d
