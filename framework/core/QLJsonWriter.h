#pragma once
// Writes framework containers as compact JSON: dictionaries as objects in their own iteration
// order, arrays in element order. Values JSON cannot hold are left out with a warning. A NaN or
// an infinity is written as 0 with a warning naming its key (or index), so that one bad field
// does not stop every later save of the record it is in.
#include <string>

#include <rapidjson/fwd.h>

namespace engine {
class Ref;
}

namespace quillo2d {

class QLArray;
class QLData;
class QLDictionary;
class QLJsonObject;
class QLNumber;
class QLString;

class QLJsonWriter {
public:
    static QLString* writeJson(QLDictionary* dictionary);
    static QLString* writeJson(QLArray* array);
    static QLString* writeJson(QLJsonObject* object);
    static QLData* writeData(QLDictionary* dictionary);
    static QLData* writeData(QLArray* array);
    static QLData* writeData(QLJsonObject* object);
    // The buffer's old bytes are replaced only by a successful write.
    static bool writeData(QLDictionary* dictionary, QLData& data);
    static bool writeData(QLArray* array, QLData& data);
    static bool writeData(QLJsonObject* object, QLData& data);

    // One container, or one parsed value, into a string buffer; false when the writer stops.
    static bool writeToBuffer(QLDictionary* dictionary, rapidjson::StringBuffer& buffer);
    static bool writeToBuffer(QLArray* array, rapidjson::StringBuffer& buffer);
    static bool writeToBuffer(const rapidjson::Value& value, rapidjson::StringBuffer& buffer);

    // One framework value into a JSON value. Texts are referenced, not copied: the containers
    // outlive the write.
    static void dictionaryJsonValue(QLDictionary* dictionary, rapidjson::Value& out, rapidjson::Document& document);
    static void arrayJsonValue(QLArray* array, rapidjson::Value& out, rapidjson::Document& document);
    // A non-finite number becomes 0.
    static void numberJsonValue(QLNumber* number, rapidjson::Value& out);
    static void stringJsonValue(QLString* string, rapidjson::Value& out);

    // A parsed value written into text or into a buffer, without the failure message.
    static bool writeValueToString(const rapidjson::Value& value, std::string& text);
    static bool writeValueToData(const rapidjson::Value& value, QLData& data);

private:
    // Converts one value of a container; false when the value has no JSON form.
    static bool refJsonValue(engine::Ref* ref, rapidjson::Value& out, rapidjson::Document& document);
};

} // namespace quillo2d
