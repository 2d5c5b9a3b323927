#pragma once
// The JSON facade: parse resource and writable files or text into views, and write containers
// as compact JSON text, bytes or files.
#include <string>

namespace quillo2d {

class QLArray;
class QLData;
class QLDictionary;
class QLJsonObject;
class QLString;

class QLJson {
public:
    // Resolved through the file search paths; a byte-order mark is skipped. Null when the file
    // is missing or does not parse.
    static QLJsonObject* parseFile(const std::string& path);
    // +1; null when the file is not found.
    static QLString* newJsonStringFromFile(const std::string& path);
    static QLJsonObject* parseJson(const std::string& text, bool skipByteOrderMark);
    // Never skips a byte-order mark.
    static QLJsonObject* parseJson(QLData* data);

    static QLString* writeJson(QLDictionary* dictionary);
    static QLString* writeJson(QLArray* array);
    static QLString* writeJson(QLJsonObject* object);
    static QLData* writeData(QLDictionary* dictionary);
    static QLData* writeData(QLArray* array);
    static QLData* writeData(QLJsonObject* object);
    static bool writeData(QLDictionary* dictionary, QLData& data);
    static bool writeData(QLArray* array, QLData& data);
    static bool writeData(QLJsonObject* object, QLData& data);
    // A failed write writes nothing; the previous file stays as it was.
    static bool writeFile(QLDictionary* dictionary, const std::string& path);
    static bool writeFile(QLArray* array, const std::string& path);
    static bool writeFile(QLJsonObject* object, const std::string& path);
};

} // namespace quillo2d
