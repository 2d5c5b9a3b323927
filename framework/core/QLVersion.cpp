/*
 * Fills four integer codes from numbers, a text or a coder, and orders two versions by the first
 * code that differs. The comparisons in the class all come down to compare, with a default-built
 * version standing in for a null pointer.
 */
#include "framework/core/QLVersion.h"

#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {
// Shared by encodeWithCoder and initWithCoder, in code order; a changed key would no longer find
// versions already stored.
const char* const kCodeKeys[QLVersion::kCodeCount] = {"1", "2", "3", "4"};
const char* const kSeparator = ".";
} // namespace

QLVersion* QLVersion::create(const std::string& text) { return engine::newAutoreleased<QLVersion>(text); }

QLVersion* QLVersion::create(int32_t a, int32_t b, int32_t c, int32_t d) {
    return engine::newAutoreleased<QLVersion>(a, b, c, d);
}

QLVersion::QLVersion() : QLVersion(0, 0, 0, 0) {}

// The codes are zeroed first because setVersion writes only the parts it finds: "1.2" gives
// 1.2.0.0.
QLVersion::QLVersion(const std::string& text) : QLVersion() { setVersion(text); }

QLVersion::QLVersion(int32_t a, int32_t b, int32_t c, int32_t d) : QLCoding(), m_codes{a, b, c, d} {}

void QLVersion::setVersion(const std::string& text) {
    // Empty parts are kept and read as 0, so "1..3" sets the third code to 3, not the second.
    const std::vector<std::string> parts = QLString::componentsSeparatedByStringV(text, kSeparator, false);
    for (size_t i = 0; i < parts.size() && i < kCodeCount; ++i) m_codes[i] = QLString::intValue(parts[i]);
}

QLVersion& QLVersion::operator=(const std::string& text) {
    setVersion(text);
    return *this;
}

QLVersion& QLVersion::operator=(const QLVersion& other) {
    if (&other != this)
        for (int i = 0; i < kCodeCount; ++i) m_codes[i] = other.m_codes[i];
    return *this;
}

// Null leaves the codes as they are, although the comparisons read null as 0.0.0.0.
QLVersion& QLVersion::operator=(const QLVersion* other) {
    if (other) *this = *other;
    return *this;
}

bool QLVersion::isEqual(const QLVersion* other) const { return other ? isEqual(*other) : isEqual(QLVersion()); }

bool QLVersion::isHigherThan(const QLVersion* other) const {
    return other ? isHigherThan(*other) : isHigherThan(QLVersion());
}

bool QLVersion::isSmallerThan(const QLVersion* other) const {
    return other ? isSmallerThan(*other) : isSmallerThan(QLVersion());
}

int QLVersion::compare(const QLVersion& other) const {
    for (int i = 0; i < kCodeCount; ++i) {
        if (m_codes[i] != other.m_codes[i]) return m_codes[i] < other.m_codes[i] ? -1 : 1;
    }
    return 0;
}

void QLVersion::encodeWithCoder(QLCoder* coder) {
    if (!coder) return;
    for (int i = 0; i < kCodeCount; ++i) coder->encodeIntForKey(m_codes[i], kCodeKeys[i]);
}

void QLVersion::initWithCoder(QLCoder* coder) {
    if (!coder) return;
    // Replaces all four codes with what the coder answers, unlike setVersion.
    for (int i = 0; i < kCodeCount; ++i) m_codes[i] = coder->decodeIntForKey(kCodeKeys[i]);
}

} // namespace quillo2d
