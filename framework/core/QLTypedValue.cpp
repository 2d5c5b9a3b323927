/*
 * Turns a stored object of unknown class into the type a getter promises, by testing its class at
 * run time. The scalar functions share one template and differ only in the two lambdas they hand
 * it, one for a number and one for a text. The remaining functions answer an object instead of a
 * value, and of these only toNumber can build a new one. Nothing here calls retain, so a caller
 * who keeps a returned object must do so.
 */
#include "framework/core/QLTypedValue.h"

#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {
namespace typedvalue {

namespace {

// The number's conversion, else the text's parse, else the default.
template <typename Result, typename FromNumber, typename FromText>
Result convert(engine::Ref* value, Result defaultValue, FromNumber fromNumber, FromText fromText) {
    // The object's class decides whether the default is used, not the converted value: with a
    // default of 7, a stored number 0 and the text "abc" both give 0, while an array gives 7.
    if (const QLNumber* number = engine::refCast<QLNumber>(value)) return fromNumber(*number);
    if (const QLString* text = engine::refCast<QLString>(value)) return fromText(*text);
    return defaultValue;
}

} // namespace

int toInt(engine::Ref* value, int defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.intValue(); },
                   [](const QLString& s) { return s.intValue(); });
}

unsigned int toUInt(engine::Ref* value, unsigned int defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.uintValue(); },
                   [](const QLString& s) { return s.uintValue(); });
}

int64_t toInt64(engine::Ref* value, int64_t defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.int64Value(); },
                   [](const QLString& s) { return s.int64Value(); });
}

// A text is read in 32 bits and widened, so "-1" gives 4294967295 here too.
uint64_t toUInt64(engine::Ref* value, uint64_t defaultValue) {
    // Only texts are narrowed: "5000000000" does not fit 32 bits and cannot come back whole, while
    // a number uses its own 64-bit conversion.
    return convert(value, defaultValue, [](const QLNumber& n) { return n.uint64Value(); },
                   [](const QLString& s) { return static_cast<uint64_t>(s.uintValue()); });
}

float toFloat(engine::Ref* value, float defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.floatValue(); },
                   [](const QLString& s) { return s.floatValue(); });
}

double toDouble(engine::Ref* value, double defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.doubleValue(); },
                   [](const QLString& s) { return s.doubleValue(); });
}

// Texts follow the rule of QLString::boolValue, so "no" and "0.0" are true.
bool toBool(engine::Ref* value, bool defaultValue) {
    return convert(value, defaultValue, [](const QLNumber& n) { return n.boolValue(); },
                   [](const QLString& s) { return s.boolValue(); });
}

// A stored number comes back as the very object in the container, whereas a converted text gives a
// separate object on each call. The parameter hides the template named convert within this body.
QLNumber* toNumber(engine::Ref* value, QLNumber* defaultValue, bool convert) {
    if (QLNumber* number = engine::refCast<QLNumber>(value)) return number;
    if (convert) {
        if (QLString* text = engine::refCast<QLString>(value)) return QLNumber::create(text->getString());
    }
    return defaultValue;
}

// A stored number is not turned into text; it gives the default.
QLString* toString(engine::Ref* value, QLString* defaultValue) {
    QLString* text = engine::refCast<QLString>(value);
    return text ? text : defaultValue;
}

template <typename Container>
Container* containerOrDefault(engine::Ref* value, Container* defaultValue) {
    Container* container = engine::refCast<Container>(value);
    return container ? container : defaultValue;
}

// The overloads differ only in the type of the default, so a bare nullptr is ambiguous and has to
// be cast to the wanted container pointer.
QLArray* toContainer(engine::Ref* value, QLArray* defaultValue) { return containerOrDefault(value, defaultValue); }
QLDictionary* toContainer(engine::Ref* value, QLDictionary* defaultValue) { return containerOrDefault(value, defaultValue); }
QLDictionaryInt* toContainer(engine::Ref* value, QLDictionaryInt* defaultValue) {
    return containerOrDefault(value, defaultValue);
}

} // namespace typedvalue
} // namespace quillo2d
