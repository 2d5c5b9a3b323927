/*
 * Stamps out getter bodies, so that a container class only has to declare the getters and offer a
 * const lookup(key). A container passes one of the FORM macros to QL_TYPED_GETTERS_ALL, which
 * expands it once for each result type with the matching conversion and default. The forms build
 * on each other: static ones first, then the member taking a default, then the member taking only
 * the key. Number getters have macros of their own and are expanded separately. The type names are
 * unqualified, so the expansion belongs where quillo2d names resolve.
 */
#pragma once
// Defines the typed getter family of a keyed container in its source file. KEY is the key's
// parameter type; every form looks the value up in the (possibly null) container and hands it
// to the shared conversion rule.
#include "framework/core/QLTypedValue.h"

// The static forms take the container as a pointer and answer the default for null without a
// lookup. The class must declare the longer form without a default argument, or a call with two
// arguments would be ambiguous.
#define QL_TYPED_GETTER_STATIC(CLASS, KEY, NAME, RESULT, CONVERT, DEFAULT)                               \
    RESULT CLASS::NAME(CLASS* container, KEY key) { return NAME(container, key, DEFAULT); }             \
    RESULT CLASS::NAME(CLASS* container, KEY key, RESULT defaultValue) {                                \
        return container ? CONVERT(container->lookup(key), defaultValue) : defaultValue;                \
    }

// Adds the member form, which looks up in its own object and so needs no null check.
#define QL_TYPED_GETTERS_BASIC(CLASS, KEY, NAME, RESULT, CONVERT, DEFAULT)                               \
    QL_TYPED_GETTER_STATIC(CLASS, KEY, NAME, RESULT, CONVERT, DEFAULT)                                   \
    RESULT CLASS::NAME(KEY key, RESULT defaultValue) const { return CONVERT(lookup(key), defaultValue); }

// Adds the member that takes the key alone: tryToGetIntValue(key) becomes tryToGetIntValue(key,
// 0), which ends in typedvalue::toInt(lookup(key), 0).
#define QL_TYPED_GETTERS_KEYED(CLASS, KEY, NAME, RESULT, CONVERT, DEFAULT)                               \
    QL_TYPED_GETTERS_BASIC(CLASS, KEY, NAME, RESULT, CONVERT, DEFAULT)                                   \
    RESULT CLASS::NAME(KEY key) const { return NAME(key, DEFAULT); }

// Every kind but Number, whose convert flag changes the shape of the forms.
#define QL_TYPED_GETTERS_ALL(FORM, CLASS, KEY, DICTIONARY)                                               \
    FORM(CLASS, KEY, tryToGetIntValue, int, typedvalue::toInt, 0)                                        \
    FORM(CLASS, KEY, tryToGetUIntValue, unsigned int, typedvalue::toUInt, 0u)                            \
    FORM(CLASS, KEY, tryToGetInt64Value, int64_t, typedvalue::toInt64, 0)                                \
    FORM(CLASS, KEY, tryToGetUInt64Value, uint64_t, typedvalue::toUInt64, 0u)                            \
    FORM(CLASS, KEY, tryToGetFloatValue, float, typedvalue::toFloat, 0.0f)                               \
    FORM(CLASS, KEY, tryToGetDoubleValue, double, typedvalue::toDouble, 0.0)                             \
    FORM(CLASS, KEY, tryToGetBoolValue, bool, typedvalue::toBool, false)                                 \
    FORM(CLASS, KEY, tryToGetStringValue, QLString*, typedvalue::toString, nullptr)                      \
    FORM(CLASS, KEY, tryToGetDictionaryValue, DICTIONARY*, typedvalue::toContainer<DICTIONARY>, nullptr) \
    FORM(CLASS, KEY, tryToGetArrayValue, QLArray*, typedvalue::toContainer<QLArray>, nullptr)

// Defines both static forms and the member with a default. The short form passes nullptr as the
// default, so its caller must expect a null result. With the text "12" stored, convert decides
// between a new number and the default.
#define QL_NUMBER_GETTER_STATIC(CLASS, KEY)                                                              \
    QLNumber* CLASS::tryToGetNumberValue(CLASS* container, KEY key, bool convert) {                     \
        return tryToGetNumberValue(container, key, nullptr, convert);                                    \
    }                                                                                                    \
    QLNumber* CLASS::tryToGetNumberValue(CLASS* container, KEY key, QLNumber* defaultValue, bool convert) { \
        return container ? typedvalue::toNumber(container->lookup(key), defaultValue, convert) : defaultValue; \
    }                                                                                                    \
    QLNumber* CLASS::tryToGetNumberValue(KEY key, QLNumber* defaultValue, bool convert) const {         \
        return typedvalue::toNumber(lookup(key), defaultValue, convert);                                 \
    }

// Adds the member without a default, which can likewise answer null.
#define QL_NUMBER_GETTERS_KEYED(CLASS, KEY)                                                              \
    QL_NUMBER_GETTER_STATIC(CLASS, KEY)                                                                  \
    QLNumber* CLASS::tryToGetNumberValue(KEY key, bool convert) const {                                  \
        return tryToGetNumberValue(key, nullptr, convert);                                               \
    }
