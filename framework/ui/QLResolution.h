#pragma once
// The screen classification: a definition (which texture set) and a resolution type (definition
// and aspect column), with the literal size tables of all 28 types, and a small box around one
// type for the supported-resolution list.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {

// The screen definition, named by its portrait width; 0 none.
enum QLDefinitionType : int {
    kQLDefinitionNone = 0,
    kQLDefinition480P = 1,
    kQLDefinition720P = 2,
    kQLDefinition1080P = 3,
    kQLDefinition1620P = 4,
};

// 100 x (definition - 1) + aspect column 1..7, named by the portrait size. Any other id is
// accepted and behaves as 480 x 854 of definition 0.
enum QLResolutionType : int {
    kQLResolutionNone = 0,
    kQLResolution480x640 = 1,
    kQLResolution480x720 = 2,
    kQLResolution480x800 = 3,
    kQLResolution480x854 = 4,
    kQLResolution480x960 = 5,
    kQLResolution480x1039 = 6,
    kQLResolution480x1152 = 7,
    kQLResolution720x960 = 101,
    kQLResolution720x1080 = 102,
    kQLResolution720x1200 = 103,
    kQLResolution720x1280 = 104,
    kQLResolution720x1440 = 105,
    kQLResolution720x1558 = 106,
    kQLResolution720x1728 = 107,
    kQLResolution1080x1440 = 201,
    kQLResolution1080x1620 = 202,
    kQLResolution1080x1800 = 203,
    kQLResolution1080x1920 = 204,
    kQLResolution1080x2160 = 205,
    kQLResolution1080x2338 = 206,
    kQLResolution1080x2592 = 207,
    kQLResolution1620x2160 = 301,
    kQLResolution1620x2430 = 302,
    kQLResolution1620x2700 = 303,
    kQLResolution1620x2880 = 304,
    kQLResolution1620x3240 = 305,
    kQLResolution1620x3506 = 306,
    kQLResolution1620x3888 = 307,
};
constexpr int kQLResolutionColumnCount = 7;
constexpr float kQLDesignShortSide = 480.0f;

class QLResolution : public engine::Ref {
public:
    static float getPortraitWidth(QLResolutionType type);
    static float getPortraitHeight(QLResolutionType type);
    // (width, height) when the flag is set or the view is portrait, else turned.
    static engine::Size getSize(QLResolutionType type, bool portrait);
    static std::string getDescription(QLResolutionType type);
    static QLDefinitionType getDefinition(QLResolutionType type);
    static float getPortraitWidth(QLDefinitionType definition);
    static std::vector<QLResolutionType> getResolutions(QLDefinitionType definition);

    static QLResolution* create(QLResolutionType type);

    explicit QLResolution(QLResolutionType type = kQLResolutionNone) : m_resolutionType(type) {}

    QLResolutionType getResolutionType() const { return m_resolutionType; }
    void setResolutionType(QLResolutionType type) { m_resolutionType = type; }

    QLResolution& operator=(const QLResolution& other);
    QLResolution& operator=(const QLResolution* other);
    QLResolution& operator=(QLResolutionType type);

    bool isEqual(const QLResolution& other) const { return m_resolutionType == other.m_resolutionType; }
    bool isEqual(const QLResolution* other) const;
    bool isEqual(QLResolutionType type) const { return m_resolutionType == type; }
    bool operator==(const QLResolution& other) const { return isEqual(other); }
    bool operator==(const QLResolution* other) const { return isEqual(other); }
    bool operator==(QLResolutionType type) const { return isEqual(type); }
    bool operator!=(const QLResolution& other) const { return !isEqual(other); }
    bool operator!=(const QLResolution* other) const { return !isEqual(other); }
    bool operator!=(QLResolutionType type) const { return !isEqual(type); }

    // Portrait sizes, turned when the view is landscape.
    float getResolutionWidth() const;
    float getResolutionHeight() const;
    engine::Size getResolutionSize() const;
    std::string getDescription() const { return getDescription(m_resolutionType); }

private:
    QLResolutionType m_resolutionType;
};

} // namespace quillo2d
