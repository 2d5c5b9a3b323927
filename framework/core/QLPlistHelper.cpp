/*
 * Loads and saves property lists by walking a value tree recursively in either direction. On
 * reading, findPlist settles the path, the engine parses the file, and newRefFromValue turns each
 * value into a framework object, calling the container builders, which call it again for their
 * elements. On writing, valueFromRef does the reverse through the newValue functions, and the
 * finished tree goes to the engine. The new functions give the caller ownership, while the create
 * functions return autoreleased objects. An element that cannot be converted is skipped and the
 * rest of its container is kept.
 */
#include "framework/core/QLPlistHelper.h"

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <memory>
#include <new>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

// The longest int text, -2147483648, has 11 characters and needs 12 bytes with its terminator, so
// 16 is enough.
constexpr size_t kIntKeyTextSize = 16;

// An absolute path is only checked for existence, never searched for; other paths go through the
// engine's lookup. Callers take an empty result to mean the file was not found.
std::string findPlist(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isAbsolutePath(path)) return files->isFileExist(path) ? path : std::string();
    return files->fullPathForFilename(path);
}

QLDictionary* newDictionaryFromMap(const engine::ValueMap& map) {
    QLDictionary* dictionary = new (std::nothrow) QLDictionary(static_cast<int>(map.size()));
    if (!dictionary) return nullptr;
    for (const auto& entry : map) {
        engine::Ref* converted = QLPlistHelper::newRefFromValue(entry.second);
        if (!converted) continue;
        dictionary->setObjectForKey(converted, entry.first);
        // newRefFromValue gave us one reference. The dictionary is relied on to hold its own, so
        // ours is dropped here; without this the object would outlive the dictionary.
        converted->release();
    }
    return dictionary;
}

QLDictionary* newDictionaryFromIntKeyMap(const engine::ValueMapIntKey& map) {
    QLDictionary* dictionary = new (std::nothrow) QLDictionary(static_cast<int>(map.size()));
    if (!dictionary) return nullptr;
    for (const auto& entry : map) {
        engine::Ref* converted = QLPlistHelper::newRefFromValue(entry.second);
        if (!converted) continue;
        char key[kIntKeyTextSize];
        // Integer keys become decimal text, so key 7 is looked up as "7". The result is an
        // ordinary string-keyed dictionary, and writing it out produces a string-keyed map, not an
        // integer-keyed one.
        std::snprintf(key, sizeof key, "%d", entry.first);
        dictionary->setObjectForKey(converted, key);
        converted->release();
    }
    return dictionary;
}

QLArray* newArrayFromVector(const engine::ValueVector& vector) {
    QLArray* array = new (std::nothrow) QLArray(static_cast<int>(vector.size()));
    if (!array) return nullptr;
    for (const engine::Value& element : vector) {
        engine::Ref* converted = QLPlistHelper::newRefFromValue(element);
        // A skipped element closes the gap: from 1, none, 3 the array gets two elements and 3
        // moves from index 2 to index 1.
        if (!converted) continue;
        array->add(converted);
        converted->release();
    }
    return array;
}

// The engine value of one framework value, or none for what a property list cannot hold.
engine::Value valueFromRef(engine::Ref* ref) {
    if (QLNumber* number = engine::refCast<QLNumber>(ref)) {
        // The number arrives as a heap value; its content is moved out and the unique_ptr deletes
        // the shell. A null, from a number that does not fit or a failed allocation, becomes an
        // empty value, which the container loops skip.
        std::unique_ptr<engine::Value> value(QLPlistHelper::newValueFromQLNumber(number));
        return value ? std::move(*value) : engine::Value();
    }
    if (QLString* string = engine::refCast<QLString>(ref)) return engine::Value(string->getString());
    if (QLArray* array = engine::refCast<QLArray>(ref)) {
        std::unique_ptr<engine::ValueVector> vector(QLPlistHelper::newValueVectorFromQLArray(array));
        return vector ? engine::Value(std::move(*vector)) : engine::Value();
    }
    if (QLDictionary* dictionary = engine::refCast<QLDictionary>(ref)) {
        std::unique_ptr<engine::ValueMap> map(QLPlistHelper::newValueMapFromQLDictionary(dictionary));
        return map ? engine::Value(std::move(*map)) : engine::Value();
    }
    // Framework objects of other classes, such as QLRange, end here and are left out of the
    // written tree.
    return engine::Value();
}

} // namespace

QLDictionary* QLPlistHelper::createDictionaryWithPlist(const std::string& path) {
    // The caller does not own the result and must retain it to keep it beyond the current
    // autorelease pool.
    return engine::autoreleased(newDictionaryWithPlist(path));
}

QLDictionary* QLPlistHelper::newDictionaryWithPlist(const std::string& path) {
    const std::string fullPath = findPlist(path);
    if (fullPath.empty()) return nullptr;
    return newDictionaryFromMap(engine::FileUtils::getInstance()->getValueMapFromFile(fullPath));
}

QLArray* QLPlistHelper::createArrayWithPlist(const std::string& path) {
    return engine::autoreleased(newArrayWithPlist(path));
}

QLArray* QLPlistHelper::newArrayWithPlist(const std::string& path) {
    const std::string fullPath = findPlist(path);
    if (fullPath.empty()) return nullptr;
    return newArrayFromVector(engine::FileUtils::getInstance()->getValueVectorFromFile(fullPath));
}

bool QLPlistHelper::writeDictionaryToFile(QLDictionary* dictionary, const std::string& path) {
    std::unique_ptr<engine::ValueMap> map(newValueMapFromQLDictionary(dictionary));
    // A null dictionary gives a null map, so the answer is false and no write is attempted. Values
    // left out during conversion do not make the result false.
    return map && engine::FileUtils::getInstance()->writeValueMapToFile(*map, path);
}

bool QLPlistHelper::writeArrayToFile(QLArray* array, const std::string& path) {
    std::unique_ptr<engine::ValueVector> vector(newValueVectorFromQLArray(array));
    return vector && engine::FileUtils::getInstance()->writeValueVectorToFile(*vector, path);
}

engine::Ref* QLPlistHelper::newRefFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
    // There is no byte kind in QLNumber, so a byte is widened to int and would be written back as
    // an integer.
    case Type::BYTE: return new (std::nothrow) QLNumber(static_cast<int>(value.asByte()));
    case Type::INTEGER: return new (std::nothrow) QLNumber(value.asInt());
    case Type::UNSIGNED: return new (std::nothrow) QLNumber(value.asUnsignedInt());
    case Type::FLOAT: return new (std::nothrow) QLNumber(value.asFloat());
    case Type::DOUBLE: return new (std::nothrow) QLNumber(value.asDouble());
    case Type::BOOLEAN: return new (std::nothrow) QLNumber(value.asBool());
    case Type::STRING: return new (std::nothrow) QLString(value.asString());
    case Type::VECTOR: return newArrayFromVector(value.asValueVector());
    case Type::MAP: return newDictionaryFromMap(value.asValueMap());
    case Type::INT_KEY_MAP: return newDictionaryFromIntKeyMap(value.asIntKeyMap());
    case Type::NONE: break;
    }
    // Reached for an empty value; a failed allocation above also answers null, and callers treat
    // both alike.
    return nullptr;
}

engine::Value* QLPlistHelper::newValueFromQLNumber(QLNumber* number) {
    if (!number) return nullptr;
    switch (number->valueType()) {
    case QLNumber::TYPE_INT: return new (std::nothrow) engine::Value(number->intValue());
    case QLNumber::TYPE_INT64: {
        const int64_t value = number->int64Value();
        // Both limits are included: 2147483647 is written, 2147483648 is logged and left out.
        if (value < INT_MIN || value > INT_MAX) {
            engine::log("Warning: QLPlistHelper leaves out %" PRId64 ", wider than a property list integer", value);
            return nullptr;
        }
        return new (std::nothrow) engine::Value(static_cast<int>(value));
    }
    case QLNumber::TYPE_UINT:
    case QLNumber::TYPE_UINT64: {
        // uint64Value serves both unsigned kinds, so one check covers them. 4000000000 fits an
        // unsigned int but is above 2147483647 and is left out; what passes the check loses
        // nothing in the cast.
        const uint64_t value = number->uint64Value();
        if (value > static_cast<uint64_t>(INT_MAX)) {
            engine::log("Warning: QLPlistHelper leaves out %" PRIu64 ", wider than a property list integer", value);
            return nullptr;
        }
        return new (std::nothrow) engine::Value(static_cast<unsigned int>(value));
    }
    case QLNumber::TYPE_BOOL: return new (std::nothrow) engine::Value(number->boolValue());
    case QLNumber::TYPE_FLOAT: return new (std::nothrow) engine::Value(number->floatValue());
    case QLNumber::TYPE_DOUBLE: return new (std::nothrow) engine::Value(number->doubleValue());
    }
    // Reached only if the stored kind is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new kind is not handled.
    return new (std::nothrow) engine::Value(number->intValue());
}

// The caller deletes the returned map. The tree must not contain a cycle, because nested
// containers are followed to their end.
engine::ValueMap* QLPlistHelper::newValueMapFromQLDictionary(QLDictionary* dictionary) {
    if (!dictionary) return nullptr;
    engine::ValueMap* map = new (std::nothrow) engine::ValueMap();
    if (!map) return nullptr;
    for (const auto& entry : *dictionary) {
        engine::Value value = valueFromRef(entry.second);
        if (value.isNull()) continue;
        map->emplace(entry.first, std::move(value));
    }
    return map;
}

engine::ValueVector* QLPlistHelper::newValueVectorFromQLArray(QLArray* array) {
    if (!array) return nullptr;
    engine::ValueVector* vector = new (std::nothrow) engine::ValueVector();
    if (!vector) return nullptr;
    // The count is an upper bound, since elements without a property-list form are skipped below.
    vector->reserve(static_cast<size_t>(array->count()));
    for (engine::Ref* element : *array) {
        engine::Value value = valueFromRef(element);
        if (value.isNull()) continue;
        vector->push_back(std::move(value));
    }
    return vector;
}

} // namespace quillo2d
