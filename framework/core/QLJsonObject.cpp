/*
 * Gives read access to one value inside a parsed JSON tree and converts it to plain C++ values or
 * framework containers. A view pairs a bare pointer into the tree with a retained document, and
 * child views share that document, so they stay valid after their parent is gone. Lookups by key
 * or index first find the child, then pass it to the same file-local converters that serve the
 * view's own value, so both routes convert alike. Those converters accept a null pointer, which is
 * how a missing child becomes zero, false or null. Methods named new return an owned object, and
 * their get or value counterparts autorelease it.
 */
#include "framework/core/QLJsonObject.h"

#include <cstring>
#include <limits>
#include <new>

#include <rapidjson/document.h>

#include "framework/core/QLArray.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJsonDocument.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

using JsonValue = rapidjson::Value;

// Slightly below the largest finite float, so a double within plus or minus this bound can be
// narrowed without overflow.
constexpr double kFloatLimit = 3.4028234e38;
const char* const kTrueText = "true";
constexpr size_t kTrueTextLength = 4;

// A missing value and a JSON null both give TYPE_NULL, so the type alone cannot tell them apart.
int typeOf(const JsonValue* value) {
    if (!value) return QLJsonObject::TYPE_NULL;
    if (value->IsObject()) return QLJsonObject::TYPE_DICTIONARY;
    if (value->IsArray()) return QLJsonObject::TYPE_ARRAY;
    if (value->IsBool()) return QLJsonObject::TYPE_BOOL;
    if (value->IsString()) return QLJsonObject::TYPE_STRING;
    if (value->IsNumber()) return QLJsonObject::TYPE_NUMBER;
    return QLJsonObject::TYPE_NULL;
}

// Texts and names stop at their first zero byte.
std::string textOf(const JsonValue& value) { return std::string(value.GetString()); }

// The kind a parsed number becomes; the parser records which integer ranges it fits, and the
// first matching kind wins.
QLNumber boxOf(const JsonValue& value) {
    // One number can fit several ranges: 5 also passes IsUint and IsInt64, yet becomes an int
    // because that test is first. An integer stored as 3000000000 fails IsInt and IsDouble and
    // becomes unsigned, and -3000000000 gets as far as IsInt64.
    if (value.IsInt()) return QLNumber(value.GetInt());
    if (value.IsBool()) return QLNumber(value.GetBool());
    if (value.IsDouble()) return QLNumber(value.GetDouble());
    if (value.IsUint()) return QLNumber(value.GetUint());
    if (value.IsInt64()) return QLNumber(value.GetInt64());
    if (value.IsUint64()) return QLNumber(value.GetUint64());
    return QLNumber();
}

QLNumber* newNumber(const JsonValue* value) {
    if (!value) return nullptr;
    // Text is accepted as a number and left to QLNumber to read; null, arrays and objects give no
    // number.
    if (value->IsString()) return new (std::nothrow) QLNumber(textOf(*value));
    if (value->IsNumber() || value->IsBool()) return new (std::nothrow) QLNumber(boxOf(*value));
    return nullptr;
}

QLString* newString(const JsonValue* value) {
    if (!value || !value->IsString()) return nullptr;
    return new (std::nothrow) QLString(textOf(*value));
}

QLArray* newArray(const JsonValue* value);
QLDictionary* newDictionary(const JsonValue* value);

// The parse refuses documents deeper than the nesting limit, so this recursion is bounded.
engine::Ref* newRef(const JsonValue& value) {
    // The caller owns the result. A JSON null becomes a QLNull object, so it still takes a place
    // in its container, and booleans reach newNumber as the last case.
    if (value.IsNull()) return new (std::nothrow) QLNull();
    if (value.IsString()) return newString(&value);
    if (value.IsArray()) return newArray(&value);
    if (value.IsObject()) return newDictionary(&value);
    return newNumber(&value);
}

QLArray* newArray(const JsonValue* value) {
    if (!value || !value->IsArray()) return nullptr;
    QLArray* array = new (std::nothrow) QLArray(static_cast<int>(value->Size()));
    if (!array) return nullptr;
    for (const JsonValue& element : value->GetArray()) {
        engine::Ref* converted = newRef(element);
        // Each JSON kind has a conversion, so null here means an allocation failed. The element is
        // skipped and later ones move down one index.
        if (!converted) continue;
        array->add(converted);
        // Drops the reference that came with newRef, leaving the array's own to keep the element.
        converted->release();
    }
    return array;
}

QLDictionary* newDictionary(const JsonValue* value) {
    if (!value || !value->IsObject()) return nullptr;
    QLDictionary* dictionary = new (std::nothrow) QLDictionary(static_cast<int>(value->MemberCount()));
    if (!dictionary) return nullptr;
    for (const auto& member : value->GetObject()) {
        engine::Ref* converted = newRef(member.value);
        if (!converted) continue;
        // Every occurrence of a duplicated name is passed on in document order, whereas
        // memberForKey stops at the first. Names that differ only after a zero byte arrive here as
        // the same key.
        dictionary->setObjectForKey(converted, textOf(member.name));
        converted->release();
    }
    return dictionary;
}

bool boolOf(const JsonValue* value) {
    if (!value) return false;
    if (value->IsBool()) return value->GetBool();
    if (value->IsNumber()) return boxOf(*value).boolValue();
    if (value->IsString()) {
        const std::string text = textOf(*value);
        // Letter case is ignored, so "TRUE" counts as true. Other texts are true only when they
        // read as the integer 1, so "2" is false although it is not zero.
        if (text.size() == kTrueTextLength && QLString::lowercaseString(text) == kTrueText) return true;
        return QLString::intValue(text) == 1;
    }
    return false;
}

int intOf(const JsonValue* value) {
    if (!value) return 0;
    // A number that fits int is returned directly; others, such as 2.5 or 3000000000, go through
    // QLNumber's conversion. The unsigned and 64-bit readers below follow the same pattern with
    // their own range test.
    if (value->IsNumber()) return value->IsInt() ? value->GetInt() : boxOf(*value).intValue();
    if (value->IsString()) return QLString::intValue(textOf(*value));
    return 0;
}

unsigned int uintOf(const JsonValue* value) {
    if (!value) return 0;
    // A negative number such as -1 fails IsUint and so takes the QLNumber route.
    if (value->IsNumber()) return value->IsUint() ? value->GetUint() : boxOf(*value).uintValue();
    if (value->IsString()) return QLString::uintValue(textOf(*value));
    return 0;
}

int64_t int64Of(const JsonValue* value) {
    if (!value) return 0;
    if (value->IsNumber()) return value->IsInt64() ? value->GetInt64() : boxOf(*value).int64Value();
    if (value->IsString()) return QLString::int64Value(textOf(*value));
    return 0;
}

// There is no 64-bit unsigned text parse: a text reads as the 32-bit one.
uint64_t uint64Of(const JsonValue* value) {
    if (!value) return 0;
    if (value->IsNumber()) return value->IsUint64() ? value->GetUint64() : boxOf(*value).uint64Value();
    if (value->IsString()) return QLString::uintValue(textOf(*value));
    return 0;
}

float floatOf(const JsonValue* value) {
    if (!value) return 0;
    if (value->IsNumber()) {
        if (value->IsDouble()) {
            const double d = value->GetDouble();
            // 1.5 is narrowed here, while 1e39 lies outside the bound and falls through to
            // QLNumber, as integers do.
            if (d >= -kFloatLimit && d <= kFloatLimit) return static_cast<float>(d);
        }
        return boxOf(*value).floatValue();
    }
    if (value->IsString()) return QLString::floatValue(textOf(*value));
    return 0;
}

double doubleOf(const JsonValue* value) {
    if (!value) return 0;
    if (value->IsNumber()) return value->IsDouble() ? value->GetDouble() : boxOf(*value).doubleValue();
    if (value->IsString()) return QLString::doubleValue(textOf(*value));
    return 0;
}

const char* cstringOf(const JsonValue* value) {
    // The pointer leads into the document's tree and is not a copy, so it is good only while that
    // document is alive. Null means missing or not a string, which differs from an empty string.
    return value && value->IsString() ? value->GetString() : nullptr;
}

} // namespace

QLJsonObject* QLJsonObject::create() {
    return engine::newAutoreleased<QLJsonObject>();
}

QLJsonObject::QLJsonObject() : m_value(nullptr), m_type(TYPE_NULL), m_document(nullptr) {}

QLJsonObject::QLJsonObject(const rapidjson::Value* value, QLJsonDocument* document)
    : m_value(nullptr), m_type(TYPE_NULL), m_document(nullptr) {
    // The members are nulled first because setValue replaces m_document and would otherwise work
    // on an uninitialised pointer.
    setValue(value, document);
}

// Only the document is released; m_value belongs to its tree.
QLJsonObject::~QLJsonObject() { engine::safeRelease(m_document); }

void QLJsonObject::setValue(const rapidjson::Value* value, QLJsonDocument* document) {
    // Replacing the document may free the tree m_value points into, so nothing may read m_value
    // before the next line. The value must belong to the given document or be null with it, and
    // the type is read last because it depends on the new value.
    engine::assignRetained(m_document, document);
    m_value = value;
    readObjectType();
}

bool QLJsonObject::parse(const std::string& text, bool skipByteOrderMark) {
    // Clearing first leaves an empty view when the parse fails, and makes the final test of
    // m_document speak for this parse alone.
    setValue(nullptr, nullptr);
    QLJsonDocument* document = new (std::nothrow) QLJsonDocument();
    if (!document) return false;
    if (document->parse(text, skipByteOrderMark)) setValue(document->getJsonRoot(), document);
    // After a successful parse the view holds its own reference, so this drops only the creating
    // one. After a failure it destroys the document.
    document->release();
    return m_document != nullptr;
}

bool QLJsonObject::parse(QLData* data) {
    // A null buffer returns before the clearing step, so the view keeps showing its earlier value.
    if (!data) return false;
    setValue(nullptr, nullptr);
    QLJsonDocument* document = new (std::nothrow) QLJsonDocument();
    if (!document) return false;
    if (document->parse(data)) setValue(document->getJsonRoot(), document);
    document->release();
    return m_document != nullptr;
}

QLJsonObject* QLJsonObject::readObjectType() {
    m_type = typeOf(m_value);
    return this;
}

long QLJsonObject::getArrayCount() const {
    // TYPE_ARRAY is set only for a value that is not null, so the type test also guards the
    // pointer. An empty array and a value of another kind both give 0.
    return m_type == TYPE_ARRAY ? static_cast<long>(m_value->Size()) : 0;
}

// Writing is done by the document from its root, so a child view gives the text of the whole
// document and not of its own part.
QLString* QLJsonObject::writeToJsonString() const { return m_document ? m_document->writeJson() : nullptr; }
QLData* QLJsonObject::writeToData() const { return m_document ? m_document->writeData() : nullptr; }
bool QLJsonObject::writeToData(QLData& data) const { return m_document && m_document->writeToData(data); }

// Null means that this value is not an object or lacks the name. The key is passed as a C string
// and so ends at its first zero byte.
const rapidjson::Value* QLJsonObject::memberForKey(const std::string& key) const {
    if (m_type != TYPE_DICTIONARY) return nullptr;
    // FindMember walks the members in document order, so the first of a duplicated name wins.
    auto found = m_value->FindMember(key.c_str());
    return found == m_value->MemberEnd() ? nullptr : &found->value;
}

const rapidjson::Value* QLJsonObject::elementAtIndex(long index) const {
    // RapidJSON's own indexing only asserts its range, so it is checked here: three elements allow
    // 0 to 2, and -1 does not count from the end.
    if (m_type != TYPE_ARRAY || index < 0 || index >= static_cast<long>(m_value->Size())) return nullptr;
    return &(*m_value)[static_cast<rapidjson::SizeType>(index)];
}

QLJsonObject* QLJsonObject::newChildView(const rapidjson::Value* child) const {
    if (!child) return nullptr;
    // The child retains the shared document and not this view. The caller owns the result, and a
    // null child yields null without an allocation.
    return new (std::nothrow) QLJsonObject(child, m_document);
}

// A child of whatever kind gets a view here, including a JSON null; the dictionary and array
// getters further down filter by kind.
QLJsonObject* QLJsonObject::newObjectForKey(const std::string& key) const { return newChildView(memberForKey(key)); }
QLJsonObject* QLJsonObject::newObjectAtIndex(long index) const { return newChildView(elementAtIndex(index)); }
QLJsonObject* QLJsonObject::getObjectForKey(const std::string& key) const { return engine::autoreleased(newObjectForKey(key)); }
QLJsonObject* QLJsonObject::getObjectAtIndex(long index) const { return engine::autoreleased(newObjectAtIndex(index)); }

// These readers return a default when the kind does not convert: an object or array reads as
// false, zero or a null pointer.
bool QLJsonObject::boolValue() const { return boolOf(m_value); }
int QLJsonObject::intValue() const { return intOf(m_value); }
unsigned int QLJsonObject::uintValue() const { return uintOf(m_value); }
int64_t QLJsonObject::int64Value() const { return int64Of(m_value); }
uint64_t QLJsonObject::uint64Value() const { return uint64Of(m_value); }
float QLJsonObject::floatValue() const { return floatOf(m_value); }
double QLJsonObject::doubleValue() const { return doubleOf(m_value); }
const char* QLJsonObject::cstringValue() const { return cstringOf(m_value); }

QLNumber* QLJsonObject::newNumberValue() const { return newNumber(m_value); }
QLNumber* QLJsonObject::numberValue() const { return engine::autoreleased(newNumberValue()); }
QLString* QLJsonObject::newStringValue() const { return newString(m_value); }
QLString* QLJsonObject::stringValue() const { return engine::autoreleased(newStringValue()); }
QLNull* QLJsonObject::newNullValue() const {
    // The pointer test separates a real JSON null from a view that shows nothing, which TYPE_NULL
    // does not.
    return m_value && m_value->IsNull() ? new (std::nothrow) QLNull() : nullptr;
}
QLNull* QLJsonObject::nullValue() const { return engine::autoreleased(newNullValue()); }
// The result is a deep conversion holding no pointer into the tree, so it may outlive the document
// and changes to it do not reach the JSON.
QLArray* QLJsonObject::newArrayValue() const { return newArray(m_value); }
QLArray* QLJsonObject::arrayValue() const { return engine::autoreleased(newArrayValue()); }
QLDictionary* QLJsonObject::newDictionaryValue() const { return newDictionary(m_value); }
QLDictionary* QLJsonObject::dictionaryValue() const { return engine::autoreleased(newDictionaryValue()); }

QLJsonObject* QLJsonObject::getDictionaryForKey(const std::string& key) const {
    const JsonValue* child = memberForKey(key);
    // The kind is checked before a view is made, so a missing name and a value of the wrong kind
    // both give null.
    return child && child->IsObject() ? engine::autoreleased(newChildView(child)) : nullptr;
}
QLJsonObject* QLJsonObject::getDictionaryAtIndex(long index) const {
    const JsonValue* child = elementAtIndex(index);
    return child && child->IsObject() ? engine::autoreleased(newChildView(child)) : nullptr;
}
QLJsonObject* QLJsonObject::getArrayForKey(const std::string& key) const {
    const JsonValue* child = memberForKey(key);
    return child && child->IsArray() ? engine::autoreleased(newChildView(child)) : nullptr;
}
QLJsonObject* QLJsonObject::getArrayAtIndex(long index) const {
    const JsonValue* child = elementAtIndex(index);
    return child && child->IsArray() ? engine::autoreleased(newChildView(child)) : nullptr;
}

// A default result cannot be told from a stored one: 0 may mean a missing name, an unconvertible
// value or a real 0. Callers that must know can test getObjectForKey for null.
bool QLJsonObject::getBoolForKey(const std::string& key) const { return boolOf(memberForKey(key)); }
bool QLJsonObject::getBoolAtIndex(long index) const { return boolOf(elementAtIndex(index)); }
int QLJsonObject::getIntForKey(const std::string& key) const { return intOf(memberForKey(key)); }
int QLJsonObject::getIntAtIndex(long index) const { return intOf(elementAtIndex(index)); }
unsigned int QLJsonObject::getUintForKey(const std::string& key) const { return uintOf(memberForKey(key)); }
unsigned int QLJsonObject::getUintAtIndex(long index) const { return uintOf(elementAtIndex(index)); }
int64_t QLJsonObject::getInt64ForKey(const std::string& key) const { return int64Of(memberForKey(key)); }
int64_t QLJsonObject::getInt64AtIndex(long index) const { return int64Of(elementAtIndex(index)); }
uint64_t QLJsonObject::getUint64ForKey(const std::string& key) const { return uint64Of(memberForKey(key)); }
uint64_t QLJsonObject::getUint64AtIndex(long index) const { return uint64Of(elementAtIndex(index)); }
float QLJsonObject::getFloatForKey(const std::string& key) const { return floatOf(memberForKey(key)); }
float QLJsonObject::getFloatAtIndex(long index) const { return floatOf(elementAtIndex(index)); }
double QLJsonObject::getDoubleForKey(const std::string& key) const { return doubleOf(memberForKey(key)); }
double QLJsonObject::getDoubleAtIndex(long index) const { return doubleOf(elementAtIndex(index)); }
const char* QLJsonObject::getCStringForKey(const std::string& key) const { return cstringOf(memberForKey(key)); }
const char* QLJsonObject::getCStringAtIndex(long index) const { return cstringOf(elementAtIndex(index)); }

// Returns a copy that stays valid after the document is gone, unlike getCStringForKey. A missing
// name, a number and an empty text all give the empty string.
std::string QLJsonObject::getStringForKey(const std::string& key) const {
    const char* text = cstringOf(memberForKey(key));
    return text ? std::string(text) : std::string();
}
std::string QLJsonObject::getStringAtIndex(long index) const {
    const char* text = cstringOf(elementAtIndex(index));
    return text ? std::string(text) : std::string();
}

// Only JSON strings qualify, so the number 5 gives null here and not the text "5".
QLString* QLJsonObject::getQLStringForKey(const std::string& key) const { return engine::autoreleased(newString(memberForKey(key))); }
QLString* QLJsonObject::getQLStringAtIndex(long index) const { return engine::autoreleased(newString(elementAtIndex(index))); }
// Each call converts the whole subtree again and hands the caller a new object to release. For
// reading a few values, getArrayForKey gives a view without that copying.
QLArray* QLJsonObject::newQLArrayForKey(const std::string& key) const { return newArray(memberForKey(key)); }
QLArray* QLJsonObject::newQLArrayAtIndex(long index) const { return newArray(elementAtIndex(index)); }
QLArray* QLJsonObject::getQLArrayForKey(const std::string& key) const { return engine::autoreleased(newQLArrayForKey(key)); }
QLArray* QLJsonObject::getQLArrayAtIndex(long index) const { return engine::autoreleased(newQLArrayAtIndex(index)); }
QLDictionary* QLJsonObject::newQLDictionaryForKey(const std::string& key) const { return newDictionary(memberForKey(key)); }
QLDictionary* QLJsonObject::newQLDictionaryAtIndex(long index) const { return newDictionary(elementAtIndex(index)); }
QLDictionary* QLJsonObject::getQLDictionaryForKey(const std::string& key) const {
    return engine::autoreleased(newQLDictionaryForKey(key));
}
QLDictionary* QLJsonObject::getQLDictionaryAtIndex(long index) const {
    return engine::autoreleased(newQLDictionaryAtIndex(index));
}

} // namespace quillo2d
