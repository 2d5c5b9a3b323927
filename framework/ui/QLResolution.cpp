/*
 * Answers size questions about a resolution type from fixed tables. locate() turns the id into
 * table indices, and lookups by type fall back to 480 x 854, or to no definition, when it fails.
 * Portrait lookups depend on the id alone, while getSize() with its flag off and the instance size
 * getters also consult the view's orientation, so their results can change when the view turns.
 */
#include "framework/ui/QLResolution.h"

#include <cstdio>

#include "engine/base/Ref.h"
#include "framework/ui/QLResolutionManager.h"

namespace quillo2d {

namespace {
constexpr float kDefinitionWidths[] = {480.0f, 720.0f, 1080.0f, 1620.0f};
// Literal heights per column and definition: column 6 is not a computed aspect.
constexpr float kPortraitHeights[4][kQLResolutionColumnCount] = {
    {640, 720, 800, 854, 960, 1039, 1152},
    {960, 1080, 1200, 1280, 1440, 1558, 1728},
    {1440, 1620, 1800, 1920, 2160, 2338, 2592},
    {2160, 2430, 2700, 2880, 3240, 3506, 3888},
};
constexpr float kOutsideWidth = 480.0f;
constexpr float kOutsideHeight = 854.0f;

// Definition index 0..3 and column 0..6 of a type in the table; false outside it.
bool locate(QLResolutionType type, int& definition, int& column) {
    int id = static_cast<int>(type);
    // Negative ids must stop here: -99 would otherwise give definition -1 and column 0, pass the
    // final test and index before the tables.
    if (id < 1) return false;
    definition = (id - 1) / 100;
    // Id 104 gives definition 1 and column 3, thus 720 x 1280; id 108 gives column 7, which is out
    // of range.
    column = id - definition * 100 - 1;
    return definition < 4 && column >= 0 && column < kQLResolutionColumnCount;
}
} // namespace

float QLResolution::getPortraitWidth(QLResolutionType type) {
    int d, c;
    // d and c may be unset or out of range when locate() fails, so they are read only on success.
    return locate(type, d, c) ? kDefinitionWidths[d] : kOutsideWidth;
}

float QLResolution::getPortraitHeight(QLResolutionType type) {
    int d, c;
    return locate(type, d, c) ? kPortraitHeights[d][c] : kOutsideHeight;
}

engine::Size QLResolution::getSize(QLResolutionType type, bool portrait) {
    float w = getPortraitWidth(type);
    float h = getPortraitHeight(type);
    // The flag is tested first, so a portrait request does not query the view at all.
    if (portrait || !QLResolutionManager::isLandscapeOrientation()) return engine::Size(w, h);
    return engine::Size(h, w);
}

std::string QLResolution::getDescription(QLResolutionType type) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", static_cast<int>(getPortraitWidth(type)),
                  static_cast<int>(getPortraitHeight(type)));
    return text;
}

QLDefinitionType QLResolution::getDefinition(QLResolutionType type) {
    int d, c;
    return locate(type, d, c) ? static_cast<QLDefinitionType>(d + 1) : kQLDefinitionNone;
}

float QLResolution::getPortraitWidth(QLDefinitionType definition) {
    int d = static_cast<int>(definition);
    // 480P needs no case of its own, since the fallback width is also 480.
    return d >= 2 && d <= 4 ? kDefinitionWidths[d - 1] : kOutsideWidth;
}

std::vector<QLResolutionType> QLResolution::getResolutions(QLDefinitionType definition) {
    int d = static_cast<int>(definition);
    std::vector<QLResolutionType> result;
    if (d < 1 || d > 4) return result;
    result.reserve(kQLResolutionColumnCount);
    // Ids count columns from 1, so 720P (d = 2) yields 101 to 107.
    for (int c = 1; c <= kQLResolutionColumnCount; ++c) result.push_back(static_cast<QLResolutionType>(100 * (d - 1) + c));
    return result;
}

QLResolution* QLResolution::create(QLResolutionType type) { return engine::newAutoreleased<QLResolution>(type); }

QLResolution& QLResolution::operator=(const QLResolution& other) {
    // Only the type is copied. The Ref base is not assigned, so the target keeps its own reference
    // state.
    m_resolutionType = other.m_resolutionType;
    return *this;
}

QLResolution& QLResolution::operator=(const QLResolution* other) {
    // A null source leaves the type unchanged.
    if (other) m_resolutionType = other->m_resolutionType;
    return *this;
}

QLResolution& QLResolution::operator=(QLResolutionType type) {
    m_resolutionType = type;
    return *this;
}

bool QLResolution::isEqual(const QLResolution* other) const {
    if (other == this) return true;
    return other && other->m_resolutionType == m_resolutionType;
}

float QLResolution::getResolutionWidth() const { return getResolutionSize().width; }

float QLResolution::getResolutionHeight() const { return getResolutionSize().height; }

engine::Size QLResolution::getResolutionSize() const { return getSize(m_resolutionType, false); }

} // namespace quillo2d
