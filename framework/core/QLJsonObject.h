#pragma once
// A read-only view of one value inside a parsed JSON document: typed scalar reads, child views,
// and conversion of any part of the tree into framework containers. A view retains its document,
// so a child view keeps the whole tree alive after its parent is gone.
#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLArray;
class QLData;
class QLDictionary;
class QLJsonDocument;
class QLNull;
class QLNumber;
class QLString;

class QLJsonObject : public engine::Ref {
public:
    enum Type : int {
        TYPE_NULL = 0,
        TYPE_BOOL = 1,
        TYPE_NUMBER = 2,
        TYPE_STRING = 3,
        TYPE_ARRAY = 4,
        TYPE_DICTIONARY = 5,
    };

    // An empty view: no value, tag null, no document.
    static QLJsonObject* create();

    QLJsonObject();
    QLJsonObject(const QLJsonObject&) = delete;
    QLJsonObject& operator=(const QLJsonObject&) = delete;
    ~QLJsonObject() override;

    // Replace what the view showed by the root of a new document; on a failure the view shows
    // nothing. A null buffer gives false and leaves the view as it was.
    bool parse(const std::string& text, bool skipByteOrderMark);
    bool parse(QLData* data);

    QLJsonObject* readObjectType();
    int getType() const { return m_type; }
    bool isNull() const { return m_type == TYPE_NULL; }
    bool isBool() const { return m_type == TYPE_BOOL; }
    bool isNumber() const { return m_type == TYPE_NUMBER; }
    bool isString() const { return m_type == TYPE_STRING; }
    bool isArray() const { return m_type == TYPE_ARRAY; }
    bool isDictionary() const { return m_type == TYPE_DICTIONARY; }
    long getArrayCount() const;

    // The whole document this view belongs to, whichever value the view shows.
    QLString* writeToJsonString() const;
    QLData* writeToData() const;
    bool writeToData(QLData& data) const;

    // Child views share the parent's document. The first member of a name wins.
    QLJsonObject* newObjectForKey(const std::string& key) const;
    QLJsonObject* newObjectAtIndex(long index) const;
    QLJsonObject* getObjectForKey(const std::string& key) const;
    QLJsonObject* getObjectAtIndex(long index) const;
    QLJsonObject* operator[](const std::string& key) const { return getObjectForKey(key); }
    QLJsonObject* operator[](const char* key) const { return getObjectForKey(key); }
    QLJsonObject* operator[](long index) const { return getObjectAtIndex(index); }
    QLJsonObject* operator[](int index) const { return getObjectAtIndex(index); }

    // Booleans are not numbers here: intValue of true is 0.
    bool boolValue() const;
    int intValue() const;
    unsigned int uintValue() const;
    int64_t int64Value() const;
    uint64_t uint64Value() const;
    float floatValue() const;
    double doubleValue() const;
    // Points into the document: valid while the document lives.
    const char* cstringValue() const;

    QLNumber* newNumberValue() const;
    QLNumber* numberValue() const;
    QLString* newStringValue() const;
    QLString* stringValue() const;
    QLNull* newNullValue() const;
    QLNull* nullValue() const;
    QLArray* newArrayValue() const;
    QLArray* arrayValue() const;
    // Duplicate member names keep the last, while the key lookups find the first.
    QLDictionary* newDictionaryValue() const;
    QLDictionary* dictionaryValue() const;

    QLJsonObject* getDictionaryForKey(const std::string& key) const;
    QLJsonObject* getDictionaryAtIndex(long index) const;
    QLJsonObject* getArrayForKey(const std::string& key) const;
    QLJsonObject* getArrayAtIndex(long index) const;
    bool getBoolForKey(const std::string& key) const;
    bool getBoolAtIndex(long index) const;
    int getIntForKey(const std::string& key) const;
    int getIntAtIndex(long index) const;
    unsigned int getUintForKey(const std::string& key) const;
    unsigned int getUintAtIndex(long index) const;
    int64_t getInt64ForKey(const std::string& key) const;
    int64_t getInt64AtIndex(long index) const;
    uint64_t getUint64ForKey(const std::string& key) const;
    uint64_t getUint64AtIndex(long index) const;
    float getFloatForKey(const std::string& key) const;
    float getFloatAtIndex(long index) const;
    double getDoubleForKey(const std::string& key) const;
    double getDoubleAtIndex(long index) const;
    const char* getCStringForKey(const std::string& key) const;
    const char* getCStringAtIndex(long index) const;
    std::string getStringForKey(const std::string& key) const;
    std::string getStringAtIndex(long index) const;
    QLString* getQLStringForKey(const std::string& key) const;
    QLString* getQLStringAtIndex(long index) const;
    QLArray* newQLArrayForKey(const std::string& key) const;
    QLArray* newQLArrayAtIndex(long index) const;
    QLArray* getQLArrayForKey(const std::string& key) const;
    QLArray* getQLArrayAtIndex(long index) const;
    QLDictionary* newQLDictionaryForKey(const std::string& key) const;
    QLDictionary* newQLDictionaryAtIndex(long index) const;
    QLDictionary* getQLDictionaryForKey(const std::string& key) const;
    QLDictionary* getQLDictionaryAtIndex(long index) const;

private:
    QLJsonObject(const rapidjson::Value* value, QLJsonDocument* document);
    void setValue(const rapidjson::Value* value, QLJsonDocument* document);
    const rapidjson::Value* memberForKey(const std::string& key) const;
    const rapidjson::Value* elementAtIndex(long index) const;
    QLJsonObject* newChildView(const rapidjson::Value* child) const;

    const rapidjson::Value* m_value;
    int m_type;
    QLJsonDocument* m_document;
};

} // namespace quillo2d
