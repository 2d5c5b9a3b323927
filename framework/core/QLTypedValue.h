#pragma once
// The one lookup rule behind every container's typed getters: a number converts by its own
// rules, a text is parsed (an unparsable text gives the parser's 0, never the default), and
// anything else, or nothing, gives the default.
#include <cstdint>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLNumber;
class QLString;
class QLArray;
class QLDictionary;
class QLDictionaryInt;

namespace typedvalue {

int toInt(engine::Ref* value, int defaultValue);
unsigned int toUInt(engine::Ref* value, unsigned int defaultValue);
int64_t toInt64(engine::Ref* value, int64_t defaultValue);
uint64_t toUInt64(engine::Ref* value, uint64_t defaultValue);
float toFloat(engine::Ref* value, float defaultValue);
double toDouble(engine::Ref* value, double defaultValue);
bool toBool(engine::Ref* value, bool defaultValue);
// With convert set, a text gives a new autoreleased number by the number's text rule.
QLNumber* toNumber(engine::Ref* value, QLNumber* defaultValue, bool convert);
QLString* toString(engine::Ref* value, QLString* defaultValue);

// Only a container of that class itself or one derived from it; the default picks the class.
QLArray* toContainer(engine::Ref* value, QLArray* defaultValue);
QLDictionary* toContainer(engine::Ref* value, QLDictionary* defaultValue);
QLDictionaryInt* toContainer(engine::Ref* value, QLDictionaryInt* defaultValue);

} // namespace typedvalue
} // namespace quillo2d
