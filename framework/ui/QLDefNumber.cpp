/*
 * Keeps one number per definition just as it was given and scales it on reading, so the same
 * object gives fitting results after the running definition changes. Setters go through put() into
 * m_numbers. Readers go through find(), which also reports the definition the number was given
 * for, because that definition's portrait width is the divisor. Design units are value *
 * kQLDesignShortSide / width, and pixels are value * running width / found width. The static
 * create...Value functions apply the design formula directly, with no stored number and no
 * fallback.
 */
#include "framework/ui/QLDefNumber.h"

#include "engine/base/Log.h"
#include "framework/ui/QLResolutionManager.h"
#include "engine/base/Ref.h"

namespace quillo2d {

// The position matters: index i stands for the enumerator with value i + 1, so the order has to
// follow QLDefinitionType.
const char* const kQLDefinitionKeys[4] = {"D480P", "D720P", "D1080P", "D1620P"};

namespace {
double widthOf(QLDefinitionType definition) { return QLResolution::getPortraitWidth(definition); }

// The number's own int rule: values from configuration files can lie beyond an int (or be NaN),
// where a plain cast is undefined.
int truncateFloat(float value) { return QLNumber(value).intValue(); }
} // namespace

QLDefNumber* QLDefNumber::create() { return engine::newAutoreleased<QLDefNumber>(); }
QLDefNumber* QLDefNumber::create(int value, QLDefinitionType d) { return engine::newAutoreleased<QLDefNumber>(value, d); }
QLDefNumber* QLDefNumber::create(float value, QLDefinitionType d) { return engine::newAutoreleased<QLDefNumber>(value, d); }
QLDefNumber* QLDefNumber::create(double value, QLDefinitionType d) { return engine::newAutoreleased<QLDefNumber>(value, d); }
QLDefNumber* QLDefNumber::create(bool value, QLDefinitionType d) { return engine::newAutoreleased<QLDefNumber>(value, d); }
QLDefNumber* QLDefNumber::create(QLDictionary* dictionary) { return engine::newAutoreleased<QLDefNumber>(dictionary); }

QLDefNumber::QLDefNumber(QLDictionary* dictionary) {
    if (!dictionary) return;
    for (int i = 0; i < 4; ++i) {
        // An absent key stores nothing, which leaves find() free to fall back to another
        // definition instead of reading a zero.
        if (!dictionary->contains(kQLDefinitionKeys[i])) continue;
        // Index 1, "D720P", becomes definition value 2. Values from a dictionary are stored as
        // floats, whatever form they had there.
        setNumber(QLDictionary::tryToGetFloatValue(dictionary, kQLDefinitionKeys[i]), static_cast<QLDefinitionType>(i + 1));
    }
}

// Takes over the creation reference of the new number and gives it up after the insert, so the
// map's own reference keeps the number alive. A failed allocation arrives as null and leaves an
// earlier entry in place.
void QLDefNumber::put(QLNumber* number, QLDefinitionType definition) {
    if (!number) return;
    m_numbers.insert(definition, number);
    number->release();
}

void QLDefNumber::setNumber(int value, QLDefinitionType d) { put(new (std::nothrow) QLNumber(value), d); }
void QLDefNumber::setNumber(float value, QLDefinitionType d) { put(new (std::nothrow) QLNumber(value), d); }
void QLDefNumber::setNumber(double value, QLDefinitionType d) { put(new (std::nothrow) QLNumber(value), d); }
void QLDefNumber::setNumber(bool value, QLDefinitionType d) { put(new (std::nothrow) QLNumber(value), d); }

// foundFor is written only when a number is returned, so callers test the pointer before using it.
QLNumber* QLDefNumber::find(QLDefinitionType& foundFor) const {
    QLDefinitionType running = QLResolutionManager::sharedInstance()->getDefinition();
    if (QLNumber* n = m_numbers.at(running)) {
        foundFor = running;
        return n;
    }
    // Largest first: with 720P running and numbers for 480P and 1080P, the 1080P one is chosen.
    static const QLDefinitionType kFallbacks[] = {kQLDefinition1620P, kQLDefinition1080P, kQLDefinition720P,
                                                  kQLDefinition480P};
    for (QLDefinitionType d : kFallbacks) {
        if (d == running) continue;
        if (QLNumber* n = m_numbers.at(d)) {
            foundFor = d;
            return n;
        }
    }
    engine::log("WARNING: QLDefNumber can't find number for this definition!");
    return nullptr;
}

double QLDefNumber::doubleValue() const {
    QLDefinitionType f;
    QLNumber* n = find(f);
    // A number 100 given for a definition 960 wide reads as 100 * 480 / 960 = 50 with a design
    // short side of 480.
    return n ? n->doubleValue() * kQLDesignShortSide / widthOf(f) : 0.0;
}
float QLDefNumber::floatValue() const { return static_cast<float>(doubleValue()); }
int QLDefNumber::intValue() const { return truncateFloat(floatValue()); }
bool QLDefNumber::boolValue() const {
    QLDefinitionType f;
    QLNumber* n = find(f);
    // Truth has no scale, so the stored number is asked directly. No number at all reads as false.
    return n && n->boolValue();
}

double QLDefNumber::doubleValueInPixel() const {
    QLDefinitionType f;
    QLNumber* n = find(f);
    if (!n) return 0.0;
    QLDefinitionType running = QLResolutionManager::sharedInstance()->getDefinition();
    // The running definition's own number is returned untouched, without a trip through the width
    // ratio that could round it.
    if (f == running) return n->doubleValue();
    return n->doubleValue() * widthOf(running) / widthOf(f);
}
float QLDefNumber::floatValueInPixel() const { return static_cast<float>(doubleValueInPixel()); }
int QLDefNumber::intValueInPixel() const {
    QLDefinitionType f;
    QLNumber* n = find(f);
    if (!n) return 0;
    QLDefinitionType running = QLResolutionManager::sharedInstance()->getDefinition();
    // Read as an int directly, so a large whole number doesn't lose digits by passing through a
    // float.
    if (f == running) return n->intValue();
    return truncateFloat(n->floatValue() * static_cast<float>(widthOf(running) / widthOf(f)));
}

int QLDefNumber::createIntValue(int value, QLDefinitionType d) {
    // With a design short side of 480, 15 for a width of 960 gives 7.5 before the int rule is
    // applied.
    return truncateFloat(static_cast<float>(value * kQLDesignShortSide / widthOf(d)));
}
float QLDefNumber::createFloatValue(float value, QLDefinitionType d) {
    return static_cast<float>(value * kQLDesignShortSide / widthOf(d));
}
double QLDefNumber::createDoubleValue(double value, QLDefinitionType d) { return value * kQLDesignShortSide / widthOf(d); }
bool QLDefNumber::createBoolValue(bool value, QLDefinitionType) { return value; }
} // namespace quillo2d
