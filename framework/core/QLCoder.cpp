/*
 * Turns trees of numbers, strings, containers and persisted objects into plain dictionaries and
 * arrays, and turns such trees back into coders. Encoding recurses through newEncodedValue, which
 * picks the copier for each value, and an object fills a fresh coder whose dictionary is then
 * wrapped. Decoding mirrors this through newDecodedValue, where a wrapper becomes a coder over its
 * decoded fields. The new... functions return a reference the caller must release, while the
 * get... functions autorelease it. A raw tree has to pass through a decoding function before
 * decodeObjectForKey can find nested objects in it.
 */
#include "framework/core/QLCoder.h"

#include <new>
#include <typeinfo>

#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoding.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {

// These strings are part of the encoded form: newEncodeObjectDictionary writes them and
// isObjectWrapper looks for them. Data encoded under other values would decode as ordinary
// dictionaries.
const char* const QLCoder::kClassKey = "QLCK";
const char* const QLCoder::kClassValue = "QLC";
const char* const QLCoder::kValueKey = "QLVK";

namespace {

// Stores a +1 object and gives up that reference.
void storeOwned(QLDictionary* target, engine::Ref* value, const std::string& key) {
    // A null value, such as a failed copy, leaves the target as it was.
    if (!value) return;
    target->setObjectForKey(value, key);
    value->release();
}

void appendOwned(QLArray* target, engine::Ref* value) {
    if (!value) return;
    target->add(value);
    value->release();
}

} // namespace

QLCoder* QLCoder::create() { return engine::newAutoreleased<QLCoder>(); }

QLCoder* QLCoder::create(QLDictionary* dictionary) {
    return engine::newAutoreleased<QLCoder>(dictionary);
}

// The reference from new belongs to the coder until the destructor. If this allocation fails the
// coder still exists, which is why store and valueForKey test m_dictionary.
QLCoder::QLCoder() : m_dictionary(new (std::nothrow) QLDictionary()) {}

// A given dictionary is shared, not copied: later encode calls write into the caller's own
// dictionary. Its wrappers are not decoded here either.
QLCoder::QLCoder(QLDictionary* dictionary) : m_dictionary(nullptr) {
    if (dictionary) {
        engine::assignRetained(m_dictionary, dictionary);
    } else {
        m_dictionary = new (std::nothrow) QLDictionary();
    }
}

QLCoder::~QLCoder() { engine::safeRelease(m_dictionary); }

// The null test also covers a number, string or copy that could not be allocated; the key then
// keeps its earlier value.
void QLCoder::store(engine::Ref* value, const std::string& key) {
    if (m_dictionary && value) m_dictionary->setObjectForKey(value, key);
}

// A missing key and a value of another type both end as null, which the decoders turn into the
// default. The result is borrowed, with no reference added for the caller.
template <typename T>
T* QLCoder::valueForKey(const std::string& key) const {
    return m_dictionary ? engine::refCast<T>(m_dictionary->objectForKey(key)) : nullptr;
}

void QLCoder::encodeFloatForKey(float value, const std::string& key) { store(QLNumber::create(value), key); }
void QLCoder::encodeDoubleForKey(double value, const std::string& key) { store(QLNumber::create(value), key); }
void QLCoder::encodeIntForKey(int value, const std::string& key) { store(QLNumber::create(value), key); }
void QLCoder::encodeInt64ForKey(int64_t value, const std::string& key) { store(QLNumber::create(value), key); }
void QLCoder::encodeBoolForKey(bool value, const std::string& key) { store(QLNumber::create(value), key); }
void QLCoder::encodeStringForKey(const std::string& text, const std::string& key) {
    store(QLString::create(text), key);
}
// The string object itself is stored, whereas containers are first encoded into copies.
void QLCoder::encodeQLStringForKey(QLString* string, const std::string& key) { store(string, key); }
// Stores an encoded copy, so entries added to the source container afterwards do not reach the
// coder.
void QLCoder::encodeDictionaryForKey(QLDictionary* dictionary, const std::string& key) {
    if (dictionary) store(getEncodeDictionary(dictionary), key);
}
void QLCoder::encodeArrayForKey(QLArray* array, const std::string& key) {
    if (array) store(getEncodeArray(array), key);
}
void QLCoder::encodeObjectForKey(QLCoding* object, const std::string& key) {
    if (object) store(getEncodeObjectDictionary(object), key);
}

float QLCoder::decodeFloatForKey(const std::string& key) const { return decodeFloatForKey(key, 0.0f); }
float QLCoder::decodeFloatForKey(const std::string& key, float defaultValue) const {
    QLNumber* number = valueForKey<QLNumber>(key);
    // The default depends on whether a number was found, not on its value: a stored 0 read with
    // default 5 gives 0.
    return number ? number->floatValue() : defaultValue;
}
double QLCoder::decodeDoubleForKey(const std::string& key) const { return decodeDoubleForKey(key, 0.0); }
double QLCoder::decodeDoubleForKey(const std::string& key, double defaultValue) const {
    QLNumber* number = valueForKey<QLNumber>(key);
    return number ? number->doubleValue() : defaultValue;
}
int QLCoder::decodeIntForKey(const std::string& key) const { return decodeIntForKey(key, 0); }
int QLCoder::decodeIntForKey(const std::string& key, int defaultValue) const {
    QLNumber* number = valueForKey<QLNumber>(key);
    return number ? number->intValue() : defaultValue;
}
int64_t QLCoder::decodeInt64ForKey(const std::string& key) const { return decodeInt64ForKey(key, 0); }
int64_t QLCoder::decodeInt64ForKey(const std::string& key, int64_t defaultValue) const {
    QLNumber* number = valueForKey<QLNumber>(key);
    return number ? number->int64Value() : defaultValue;
}
bool QLCoder::decodeBoolForKey(const std::string& key) const { return decodeBoolForKey(key, false); }
bool QLCoder::decodeBoolForKey(const std::string& key, bool defaultValue) const {
    QLNumber* number = valueForKey<QLNumber>(key);
    return number ? number->boolValue() : defaultValue;
}
QLString* QLCoder::decodeStringForKey(const std::string& key) const { return decodeStringForKey(key, nullptr); }
QLString* QLCoder::decodeStringForKey(const std::string& key, QLString* defaultValue) const {
    QLString* string = valueForKey<QLString>(key);
    return string ? string : defaultValue;
}
// Once a tree is decoded, a nested object is a coder and no longer a dictionary, so its key gives
// the default here and is read with decodeObjectForKey.
QLDictionary* QLCoder::decodeDictionaryForKey(const std::string& key) const {
    return decodeDictionaryForKey(key, nullptr);
}
QLDictionary* QLCoder::decodeDictionaryForKey(const std::string& key, QLDictionary* defaultValue) const {
    QLDictionary* dictionary = valueForKey<QLDictionary>(key);
    return dictionary ? dictionary : defaultValue;
}
QLArray* QLCoder::decodeArrayForKey(const std::string& key) const { return decodeArrayForKey(key, nullptr); }
QLArray* QLCoder::decodeArrayForKey(const std::string& key, QLArray* defaultValue) const {
    QLArray* array = valueForKey<QLArray>(key);
    return array ? array : defaultValue;
}
// Finds only coders made by an earlier decoding. A wrapper just stored by encodeObjectForKey is
// still a dictionary and gives null.
QLCoder* QLCoder::decodeObjectForKey(const std::string& key) const { return valueForKey<QLCoder>(key); }

QLDictionary* QLCoder::newEncodeObjectDictionary(QLCoding* object) {
    if (!object) return nullptr;
    QLCoder* coder = new (std::nothrow) QLCoder();
    if (!coder || !coder->m_dictionary) {
        if (coder) coder->release();
        return nullptr;
    }
    // The object writes its fields into this fresh coder; any encodeObjectForKey call it makes
    // comes back to this function for the nested object.
    object->encodeWithCoder(coder);
    QLDictionary* wrapper = new (std::nothrow) QLDictionary();
    if (wrapper) {
        // A QLDate at 12.5 seconds, for example, gives {"QLCK": "QLC", "QLVK": {"s": 12.5}}.
        wrapper->setObjectForKey(QLString::create(kClassValue), kClassKey);
        wrapper->setObjectForKey(coder->m_dictionary, kValueKey);
    }
    // The wrapper keeps the filled dictionary alive.
    coder->release();
    return wrapper;
}

engine::Ref* QLCoder::newEncodedValue(engine::Ref* value) {
    if (!value) return nullptr;
    // The exact leaf classes first: failed dynamic casts per value cost more than the copy.
    const std::type_info& type = typeid(*value);
    if (type == typeid(QLNumber) || type == typeid(QLString) || engine::isKindOf<QLNumber>(value) ||
        engine::isKindOf<QLString>(value)) {
        // Shared leaves are retained so that the caller can release every result alike, whether
        // shared or newly copied.
        value->retain();
        return value;
    }
    if (QLArray* array = engine::refCast<QLArray>(value)) return newEncodeArray(array);
    if (QLDictionary* dictionary = engine::refCast<QLDictionary>(value)) return newEncodeDictionary(dictionary);
    if (QLCoding* object = engine::refCast<QLCoding>(value)) return newEncodeObjectDictionary(object);
    // A QLCoder is not a QLCoding, so it ends here too and is left out of the encoded copy.
    return nullptr;
}

QLDictionary* QLCoder::newEncodeDictionary(QLDictionary* dictionary) {
    if (!dictionary) return nullptr;
    QLDictionary* copy = new (std::nothrow) QLDictionary(static_cast<int>(dictionary->count()));
    if (!copy) return nullptr;
    for (const auto& entry : *dictionary) {
        engine::Ref* encoded = newEncodedValue(entry.second);
        if (!encoded) {
            engine::log("QLCoder unsupport object found in dictionary!");
            // One unusable entry does not stop the copy: three entries with one unsupported give a
            // dictionary of two. A null or a failed nested copy takes this path as well.
            continue;
        }
        storeOwned(copy, encoded, entry.first);
    }
    return copy;
}

QLArray* QLCoder::newEncodeArray(QLArray* array) {
    if (!array) return nullptr;
    QLArray* copy = new (std::nothrow) QLArray(static_cast<int>(array->count()));
    if (!copy) return nullptr;
    for (engine::Ref* element : *array) {
        engine::Ref* encoded = newEncodedValue(element);
        if (!encoded) {
            engine::log("QLCoder unsupport object found in array!");
            // Leaving an element out moves the later ones forward: a number, an unsupported object
            // and a number become an array of two, so indexes may differ from the source.
            continue;
        }
        appendOwned(copy, encoded);
    }
    return copy;
}

// Other keys beside the two do not prevent a match, so an ordinary dictionary that happens to hold
// this pair is also taken for an object.
bool QLCoder::isObjectWrapper(QLDictionary* dictionary) {
    if (!dictionary) return false;
    QLString* tag = engine::refCast<QLString>(dictionary->objectForKey(kClassKey));
    return tag && tag->getString() == kClassValue &&
           engine::isKindOf<QLDictionary>(dictionary->objectForKey(kValueKey));
}

engine::Ref* QLCoder::newDecodedValue(engine::Ref* value) {
    if (!value) return nullptr;
    const std::type_info& type = typeid(*value);
    if (type == typeid(QLNumber) || type == typeid(QLString)) {
        value->retain();
        return value;
    }
    if (QLDictionary* dictionary = engine::refCast<QLDictionary>(value)) {
        // This test must precede the plain dictionary copy, which would otherwise keep the wrapper
        // as a dictionary. Only the fields under kValueKey go on; other entries are dropped.
        if (isObjectWrapper(dictionary)) {
            QLDictionary* fields = newDecodeDictionary(engine::refCast<QLDictionary>(dictionary->objectForKey(kValueKey)));
            if (!fields) return nullptr;
            QLCoder* coder = new (std::nothrow) QLCoder(fields);
            // The coder holds its own reference by now; if it could not be allocated, this release
            // frees the fields.
            fields->release();
            return coder;
        }
        return newDecodeDictionary(dictionary);
    }
    if (QLArray* array = engine::refCast<QLArray>(value)) return newDecodeArray(array);
    // Unlike encoding, decoding keeps objects of other classes and shares them, so coders already
    // in the tree survive.
    value->retain();
    return value;
}

// Looks for wrappers among the entries, not in the dictionary passed in: a wrapper given here
// directly comes back as a dictionary. Entries that decode to null are skipped without a log line.
QLDictionary* QLCoder::newDecodeDictionary(QLDictionary* dictionary) {
    if (!dictionary) return nullptr;
    QLDictionary* copy = new (std::nothrow) QLDictionary(static_cast<int>(dictionary->count()));
    if (!copy) return nullptr;
    for (const auto& entry : *dictionary) storeOwned(copy, newDecodedValue(entry.second), entry.first);
    return copy;
}

QLArray* QLCoder::newDecodeArray(QLArray* array) {
    if (!array) return nullptr;
    QLArray* copy = new (std::nothrow) QLArray(static_cast<int>(array->count()));
    if (!copy) return nullptr;
    for (engine::Ref* element : *array) appendOwned(copy, newDecodedValue(element));
    return copy;
}

QLDictionary* QLCoder::getEncodeObjectDictionary(QLCoding* object) {
    return engine::autoreleased(newEncodeObjectDictionary(object));
}
QLDictionary* QLCoder::getEncodeDictionary(QLDictionary* dictionary) {
    return engine::autoreleased(newEncodeDictionary(dictionary));
}
QLArray* QLCoder::getEncodeArray(QLArray* array) { return engine::autoreleased(newEncodeArray(array)); }

// Writes into a caller's dictionary instead of a coder, and drops its own reference at once rather
// than through autorelease.
void QLCoder::encodeDictionaryForKey(QLDictionary* dictionary, const std::string& key, QLDictionary* target) {
    if (!dictionary || !target) return;
    storeOwned(target, newEncodeDictionary(dictionary), key);
}

void QLCoder::encodeArrayForKey(QLArray* array, const std::string& key, QLDictionary* target) {
    if (!array || !target) return;
    storeOwned(target, newEncodeArray(array), key);
}

void QLCoder::encodeDictionaryToArray(QLDictionary* dictionary, QLArray* target) {
    if (!dictionary || !target) return;
    appendOwned(target, newEncodeDictionary(dictionary));
}

void QLCoder::encodeArrayToArray(QLArray* array, QLArray* target) {
    if (!array || !target) return;
    appendOwned(target, newEncodeArray(array));
}

// Expects the whole wrapper and gives null for anything else.
QLCoder* QLCoder::decodeDictionaryToObject(QLDictionary* dictionary) {
    if (!isObjectWrapper(dictionary)) return nullptr;
    return getDecodeObject(engine::refCast<QLDictionary>(dictionary->objectForKey(kValueKey)));
}

// Expects the bare fields. Given a whole wrapper, it would return a coder whose keys are "QLCK"
// and "QLVK" instead of the object's own.
QLCoder* QLCoder::getDecodeObject(QLDictionary* dictionary) {
    if (!dictionary) return nullptr;
    QLDictionary* fields = newDecodeDictionary(dictionary);
    if (!fields) return nullptr;
    QLCoder* coder = new (std::nothrow) QLCoder(fields);
    fields->release();
    return engine::autoreleased(coder);
}

QLDictionary* QLCoder::getDecodeDictionary(QLDictionary* dictionary) {
    return engine::autoreleased(newDecodeDictionary(dictionary));
}
QLArray* QLCoder::getDecodeArray(QLArray* array) { return engine::autoreleased(newDecodeArray(array)); }

} // namespace quillo2d
