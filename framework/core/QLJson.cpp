/*
 * Joins file access to the JSON classes: reading resolves a path, loads the text and gives it to a
 * QLJsonObject, while writing lets QLJsonWriter produce the text or bytes. It keeps no state, so
 * calls need no set order. Failure comes back as null or false, and the file writers build the
 * whole text before a file is touched.
 */
#include "framework/core/QLJson.h"

#include <new>

#include "engine/base/FileUtils.h"
#include "framework/core/QLData.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLJsonWriter.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

// The search answers a full path unchanged, found or not.
std::string existingFullPath(const std::string& path) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    // The empty string stands for not found, which both file readers test before loading anything.
    return !fullPath.empty() && files->isFileExist(fullPath) ? fullPath : std::string();
}

bool writeTextFile(QLString* text, const std::string& path) {
    // A null text means the writer failed; leaving here keeps the existing file from being opened.
    if (!text || path.empty()) return false;
    return engine::FileUtils::getInstance()->writeStringToFile(text->getString(), path);
}

} // namespace

QLJsonObject* QLJson::parseFile(const std::string& path) {
    const std::string fullPath = existingFullPath(path);
    if (fullPath.empty()) return nullptr;
    return parseJson(engine::FileUtils::getInstance()->getStringFromFile(fullPath), true);
}

QLString* QLJson::newJsonStringFromFile(const std::string& path) {
    const std::string fullPath = existingFullPath(path);
    if (fullPath.empty()) return nullptr;
    // The text is neither parsed nor trimmed, so a byte-order mark in the file stays in the
    // string. The caller owns the result and must release it.
    return new (std::nothrow) QLString(engine::FileUtils::getInstance()->getStringFromFile(fullPath));
}

QLJsonObject* QLJson::parseJson(const std::string& text, bool skipByteOrderMark) {
    QLJsonObject* object = QLJsonObject::create();
    // The view is autoreleased, so returning null after a failed parse needs no release here.
    if (!object || !object->parse(text, skipByteOrderMark)) return nullptr;
    return object;
}

QLJsonObject* QLJson::parseJson(QLData* data) {
    QLJsonObject* object = QLJsonObject::create();
    if (!object || !object->parse(data)) return nullptr;
    return object;
}

QLString* QLJson::writeJson(QLDictionary* dictionary) { return QLJsonWriter::writeJson(dictionary); }
QLString* QLJson::writeJson(QLArray* array) { return QLJsonWriter::writeJson(array); }
QLString* QLJson::writeJson(QLJsonObject* object) { return QLJsonWriter::writeJson(object); }
QLData* QLJson::writeData(QLDictionary* dictionary) { return QLJsonWriter::writeData(dictionary); }
QLData* QLJson::writeData(QLArray* array) { return QLJsonWriter::writeData(array); }
QLData* QLJson::writeData(QLJsonObject* object) { return QLJsonWriter::writeData(object); }
bool QLJson::writeData(QLDictionary* dictionary, QLData& data) { return QLJsonWriter::writeData(dictionary, data); }
bool QLJson::writeData(QLArray* array, QLData& data) { return QLJsonWriter::writeData(array, data); }
bool QLJson::writeData(QLJsonObject* object, QLData& data) { return QLJsonWriter::writeData(object, data); }

bool QLJson::writeFile(QLDictionary* dictionary, const std::string& path) {
    // A null container is turned away before the writer is called; the two overloads below do the
    // same.
    return dictionary && writeTextFile(writeJson(dictionary), path);
}
bool QLJson::writeFile(QLArray* array, const std::string& path) {
    return array && writeTextFile(writeJson(array), path);
}
bool QLJson::writeFile(QLJsonObject* object, const std::string& path) {
    return object && writeTextFile(writeJson(object), path);
}

} // namespace quillo2d
