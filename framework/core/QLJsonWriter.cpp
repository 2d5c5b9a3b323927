/*
 * Turns containers into compact JSON text in two passes: it first builds a rapidjson tree that
 * mirrors them, then streams that tree into a buffer whose bytes become the string or the data.
 * The building recurses, with refJsonValue choosing a converter for each value and the dictionary
 * and array converters calling it back for their children. The tree's texts point into the
 * containers, so these must stay alive and unchanged until the streaming is done. A null container
 * gives null or false at the public writers, without a message.
 */
#include "framework/core/QLJsonWriter.h"

#include <cmath>
#include <typeinfo>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

// Starting capacity in bytes. The buffer grows past it when needed, so it does not limit the
// output.
constexpr size_t kWriteBufferCapacity = 256;

const char* const kStringFailure = "Error: writer to json string failed!";
const char* const kDataFailure = "Error: writer to json data failed!";

// Texts and names stop at their first zero byte.
rapidjson::Value::StringRefType textRef(const std::string& text) {
    // The one-argument StringRef measures with strlen, so a name holding "ab", a zero byte and
    // "cd" is written as "ab". It keeps only the pointer.
    return rapidjson::StringRef(text.c_str());
}

// The document is passed twice: as the root value to fill and as the owner of the allocator for
// everything below it. The two overloads let the templates below serve both container types.
void containerJsonValue(QLDictionary* dictionary, rapidjson::Document& document) {
    QLJsonWriter::dictionaryJsonValue(dictionary, document, document);
}

void containerJsonValue(QLArray* array, rapidjson::Document& document) {
    QLJsonWriter::arrayJsonValue(array, document, document);
}

template <typename Container>
bool containerToBuffer(Container* container, rapidjson::StringBuffer& buffer) {
    if (!container) return false;
    rapidjson::Document document;
    containerJsonValue(container, document);
    return QLJsonWriter::writeToBuffer(static_cast<const rapidjson::Value&>(document), buffer);
}

// With its default flags the writer stops at a NaN or an infinity, which would fail the whole
// write, so such a value is replaced before it enters the tree.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// Only a double written as 0 can have been a non-finite number, so the others cost no check.
bool wasNonFinite(engine::Ref* ref, const rapidjson::Value& written) {
    // A written 2.5 or an integer 0 leaves here. A written 0.0 goes on to the source number: a
    // true zero is finite and gives false, a NaN gives true.
    if (!written.IsDouble() || written.GetDouble() != 0.0) return false;
    QLNumber* number = engine::refCast<QLNumber>(ref);
    return number && !std::isfinite(number->doubleValue());
}

void setDataFromBuffer(const rapidjson::StringBuffer& buffer, QLData& data) {
    // GetSize leaves out the terminating zero that GetString adds, so an empty dictionary gives
    // exactly the two bytes "{}".
    data.setBytes(reinterpret_cast<const unsigned char*>(buffer.GetString()), buffer.GetSize());
}

template <typename Container>
QLString* containerToString(Container* container) {
    if (!container) return nullptr;
    rapidjson::StringBuffer buffer(nullptr, kWriteBufferCapacity);
    if (!containerToBuffer(container, buffer)) {
        engine::log("%s", kStringFailure);
        return nullptr;
    }
    return QLString::create(std::string(buffer.GetString(), buffer.GetSize()));
}

template <typename Container>
bool containerToData(Container* container, QLData& data) {
    if (!container) return false;
    rapidjson::StringBuffer buffer(nullptr, kWriteBufferCapacity);
    if (!containerToBuffer(container, buffer)) {
        engine::log("%s", kDataFailure);
        return false;
    }
    // Copied only once the whole text exists, so a write that stops halfway leaves the caller's
    // bytes alone.
    setDataFromBuffer(buffer, data);
    return true;
}

template <typename Container>
QLData* containerToNewData(Container* container) {
    if (!container) return nullptr;
    QLData* data = QLData::create();
    if (!data) return nullptr;
    return containerToData(container, *data) ? data : nullptr;
}

} // namespace

QLString* QLJsonWriter::writeJson(QLDictionary* dictionary) { return containerToString(dictionary); }
QLString* QLJsonWriter::writeJson(QLArray* array) { return containerToString(array); }
QLData* QLJsonWriter::writeData(QLDictionary* dictionary) { return containerToNewData(dictionary); }
QLData* QLJsonWriter::writeData(QLArray* array) { return containerToNewData(array); }
bool QLJsonWriter::writeData(QLDictionary* dictionary, QLData& data) { return containerToData(dictionary, data); }
bool QLJsonWriter::writeData(QLArray* array, QLData& data) { return containerToData(array, data); }

// No tree is built for a view: it writes itself, and its result is passed on unchanged.
QLString* QLJsonWriter::writeJson(QLJsonObject* object) { return object ? object->writeToJsonString() : nullptr; }
QLData* QLJsonWriter::writeData(QLJsonObject* object) { return object ? object->writeToData() : nullptr; }
bool QLJsonWriter::writeData(QLJsonObject* object, QLData& data) { return object && object->writeToData(data); }

bool QLJsonWriter::writeToBuffer(QLDictionary* dictionary, rapidjson::StringBuffer& buffer) {
    // Logs nothing on failure, unlike writeJson and writeData; the caller has only the false to go
    // by.
    return containerToBuffer(dictionary, buffer);
}

bool QLJsonWriter::writeToBuffer(QLArray* array, rapidjson::StringBuffer& buffer) {
    return containerToBuffer(array, buffer);
}

bool QLJsonWriter::writeToBuffer(const rapidjson::Value& value, rapidjson::StringBuffer& buffer) {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Accept walks the tree and sends each value to the writer, ending with false at the first one
    // refused. The text is added after whatever the buffer already holds, so callers here pass a
    // fresh one.
    return value.Accept(writer);
}

bool QLJsonWriter::writeValueToString(const rapidjson::Value& value, std::string& text) {
    rapidjson::StringBuffer buffer(nullptr, kWriteBufferCapacity);
    if (!writeToBuffer(value, buffer)) return false;
    text.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

bool QLJsonWriter::writeValueToData(const rapidjson::Value& value, QLData& data) {
    rapidjson::StringBuffer buffer(nullptr, kWriteBufferCapacity);
    if (!writeToBuffer(value, buffer)) return false;
    setDataFromBuffer(buffer, data);
    return true;
}

void QLJsonWriter::dictionaryJsonValue(QLDictionary* dictionary, rapidjson::Value& out, rapidjson::Document& document) {
    // Set before the null check, so a null dictionary still yields an empty object.
    out.SetObject();
    if (!dictionary) return;
    auto& allocator = document.GetAllocator();
    for (const auto& entry : *dictionary) {
        rapidjson::Value value;
        if (!refJsonValue(entry.second, value, document)) {
            engine::log("Warning: unsupport type to json string in dictionary! ignored!");
            continue;
        }
        // Checked before AddMember, which moves the value into the object and leaves a null
        // behind.
        if (wasNonFinite(entry.second, value))
            engine::log("Warning: non-finite number of key \"%s\" written as 0", entry.first.c_str());
        out.AddMember(rapidjson::Value(textRef(entry.first)), value, allocator);
    }
}

void QLJsonWriter::arrayJsonValue(QLArray* array, rapidjson::Value& out, rapidjson::Document& document) {
    out.SetArray();
    if (!array) return;
    auto& allocator = document.GetAllocator();
    // Room for every element at once: the document's pool does not reuse the blocks an array
    // outgrows. Skipped elements only leave some of it unfilled.
    out.Reserve(static_cast<rapidjson::SizeType>(array->count()), allocator);
    long index = 0;
    for (engine::Ref* element : *array) {
        rapidjson::Value value;
        // Counts positions in the source array, skipped elements included. If element 1 is dropped
        // and element 2 is a NaN, the warning says 2 although the 0 lands at index 1 of the
        // output.
        const long at = index++;
        if (!refJsonValue(element, value, document)) {
            engine::log("Warning: unsupport type to json string in array! ignored!");
            continue;
        }
        if (wasNonFinite(element, value)) engine::log("Warning: non-finite number at index %ld written as 0", at);
        out.PushBack(value, allocator);
    }
}

void QLJsonWriter::numberJsonValue(QLNumber* number, rapidjson::Value& out) {
    if (!number) {
        out.SetNull();
        return;
    }
    // Each number is read through the accessor of its own type, so an unsigned 4000000000 is not
    // squeezed through an int and a boolean comes out as true or false, not 1 or 0.
    switch (number->valueType()) {
    case QLNumber::TYPE_INT: out.SetInt(number->intValue()); break;
    case QLNumber::TYPE_UINT: out.SetUint(number->uintValue()); break;
    case QLNumber::TYPE_BOOL: out.SetBool(number->boolValue()); break;
    // A float is widened, so 0.1f is written with the digits of the double it becomes.
    case QLNumber::TYPE_FLOAT: out.SetDouble(finiteOrZero(static_cast<double>(number->floatValue()))); break;
    case QLNumber::TYPE_DOUBLE: out.SetDouble(finiteOrZero(number->doubleValue())); break;
    case QLNumber::TYPE_INT64: out.SetInt64(number->int64Value()); break;
    case QLNumber::TYPE_UINT64: out.SetUint64(number->uint64Value()); break;
    default: out.SetInt(number->intValue()); break;
    }
}

void QLJsonWriter::stringJsonValue(QLString* string, rapidjson::Value& out) {
    if (!string) {
        // A null string becomes an empty text, while a null number becomes a JSON null.
        out.SetString("");
        return;
    }
    out.SetString(textRef(string->getString()));
}

// A false leaves out untouched and makes the caller drop the entry, so a null pointer vanishes
// from the output and only a QLNull is written as null. Containers must not contain themselves,
// since the recursion ends only at the leaves.
bool QLJsonWriter::refJsonValue(engine::Ref* ref, rapidjson::Value& out, rapidjson::Document& document) {
    if (!ref) return false;
    // The exact classes are tested first: a failed dynamic cast walks the class names, and a
    // few of them per value would cost more than writing the value.
    const std::type_info& type = typeid(*ref);
    // Equal type ids prove the exact class, which makes the static casts valid. An object of a
    // derived class, such as one built on QLString, matches none of these four and is caught by
    // the casts further down.
    if (type == typeid(QLNumber)) {
        numberJsonValue(static_cast<QLNumber*>(ref), out);
    } else if (type == typeid(QLString)) {
        stringJsonValue(static_cast<QLString*>(ref), out);
    } else if (type == typeid(QLDictionary)) {
        dictionaryJsonValue(static_cast<QLDictionary*>(ref), out, document);
    } else if (type == typeid(QLArray)) {
        arrayJsonValue(static_cast<QLArray*>(ref), out, document);
    } else if (engine::isKindOf<QLNull>(ref)) {
        out.SetNull();
    } else if (QLString* string = engine::refCast<QLString>(ref)) {
        stringJsonValue(string, out);
    } else if (QLNumber* number = engine::refCast<QLNumber>(ref)) {
        numberJsonValue(number, out);
    } else if (QLArray* array = engine::refCast<QLArray>(ref)) {
        arrayJsonValue(array, out, document);
    } else if (QLDictionary* dictionary = engine::refCast<QLDictionary>(ref)) {
        dictionaryJsonValue(dictionary, out, document);
    } else {
        // Reached by classes without a JSON form here, a QLJsonObject view stored in a container
        // among them.
        return false;
    }
    return true;
}

} // namespace quillo2d
