#pragma once
// A keyed encoder and decoder over one dictionary: persisted objects store typed values, nested
// containers and nested objects under keys, and read them back with a default for anything
// missing or of another type. A nested object travels as its wrapper, {"QLCK": "QLC",
// "QLVK": {its fields}}, and comes back as a coder of its own.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLArray;
class QLCoding;
class QLDictionary;
class QLString;

class QLCoder : public engine::Ref {
public:
    static const char* const kClassKey;   // "QLCK"
    static const char* const kClassValue; // "QLC"
    static const char* const kValueKey;   // "QLVK"

    static QLCoder* create();
    // A null dictionary gives an empty one.
    static QLCoder* create(QLDictionary* dictionary);

    QLCoder();
    explicit QLCoder(QLDictionary* dictionary);
    QLCoder(const QLCoder&) = delete;
    QLCoder& operator=(const QLCoder&) = delete;
    ~QLCoder() override;

    QLDictionary* getEncodeDic() const { return m_dictionary; }

    // Each replaces whatever was stored under the key; null objects store nothing.
    void encodeFloatForKey(float value, const std::string& key);
    void encodeDoubleForKey(double value, const std::string& key);
    void encodeIntForKey(int value, const std::string& key);
    void encodeInt64ForKey(int64_t value, const std::string& key);
    void encodeBoolForKey(bool value, const std::string& key);
    void encodeStringForKey(const std::string& text, const std::string& key);
    void encodeQLStringForKey(QLString* string, const std::string& key);
    void encodeDictionaryForKey(QLDictionary* dictionary, const std::string& key);
    void encodeArrayForKey(QLArray* array, const std::string& key);
    void encodeObjectForKey(QLCoding* object, const std::string& key);

    // The number decoders take a number of any kind and never parse a text.
    float decodeFloatForKey(const std::string& key) const;
    float decodeFloatForKey(const std::string& key, float defaultValue) const;
    double decodeDoubleForKey(const std::string& key) const;
    double decodeDoubleForKey(const std::string& key, double defaultValue) const;
    int decodeIntForKey(const std::string& key) const;
    int decodeIntForKey(const std::string& key, int defaultValue) const;
    int64_t decodeInt64ForKey(const std::string& key) const;
    int64_t decodeInt64ForKey(const std::string& key, int64_t defaultValue) const;
    bool decodeBoolForKey(const std::string& key) const;
    bool decodeBoolForKey(const std::string& key, bool defaultValue) const;
    QLString* decodeStringForKey(const std::string& key) const;
    QLString* decodeStringForKey(const std::string& key, QLString* defaultValue) const;
    QLDictionary* decodeDictionaryForKey(const std::string& key) const;
    QLDictionary* decodeDictionaryForKey(const std::string& key, QLDictionary* defaultValue) const;
    QLArray* decodeArrayForKey(const std::string& key) const;
    QLArray* decodeArrayForKey(const std::string& key, QLArray* defaultValue) const;
    // The caller creates its object and hands this coder to the object's initWithCoder.
    QLCoder* decodeObjectForKey(const std::string& key) const;

    // Encoded copies share numbers and strings, copy nested containers and turn persisted
    // objects into wrappers; anything else is left out with a log line.
    static QLDictionary* getEncodeObjectDictionary(QLCoding* object);
    static QLDictionary* getEncodeDictionary(QLDictionary* dictionary);
    static QLArray* getEncodeArray(QLArray* array);
    static void encodeDictionaryForKey(QLDictionary* dictionary, const std::string& key, QLDictionary* target);
    static void encodeArrayForKey(QLArray* array, const std::string& key, QLDictionary* target);
    static void encodeDictionaryToArray(QLDictionary* dictionary, QLArray* target);
    static void encodeArrayToArray(QLArray* array, QLArray* target);

    // Decoded copies turn every wrapper into a coder over its decoded fields.
    static QLCoder* decodeDictionaryToObject(QLDictionary* dictionary);
    static QLCoder* getDecodeObject(QLDictionary* dictionary);
    static QLDictionary* getDecodeDictionary(QLDictionary* dictionary);
    static QLArray* getDecodeArray(QLArray* array);

private:
    // Only an exact "QLC" under "QLCK" with a dictionary under "QLVK" makes a wrapper.
    static bool isObjectWrapper(QLDictionary* dictionary);
    static QLDictionary* newEncodeObjectDictionary(QLCoding* object);
    static QLDictionary* newEncodeDictionary(QLDictionary* dictionary);
    static QLArray* newEncodeArray(QLArray* array);
    static QLDictionary* newDecodeDictionary(QLDictionary* dictionary);
    static QLArray* newDecodeArray(QLArray* array);
    static engine::Ref* newEncodedValue(engine::Ref* value);
    static engine::Ref* newDecodedValue(engine::Ref* value);

    void store(engine::Ref* value, const std::string& key);
    template <typename T>
    T* valueForKey(const std::string& key) const;

    QLDictionary* m_dictionary;
};

} // namespace quillo2d
