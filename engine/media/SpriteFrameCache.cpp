/*
 * Reads sprite sheets into named frames and finds them again by name or alias. Each loading
 * overload resolves the sheet's path and a texture, then passes the parsed dictionary to
 * addFrames, which creates the frames and notes their names under the resolved path. That path is
 * the key by which a sheet is later tested for or removed, so different spellings that resolve to
 * one file share one record. Lookup tries the frames first and the aliases second.
 */
#include "engine/media/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

// The format decides which keys addFrames reads: separate numbers for 0, brace strings for 1 and
// 2, and a different set of key names plus aliases for 3. A sheet without a metadata dictionary
// counts as 0.
constexpr int kFormatPlain = 0;
constexpr int kFormatNamedRects = 1;
constexpr int kFormatRotated = 2;
constexpr int kFormatTextureRects = 3;

// Sheets write points and rectangles as "{x,y}" and "{{x,y},{w,h}}".
std::vector<float> numbersOf(const std::string& text) {
    // Braces, commas and spaces are all skipped alike, so nesting is lost and only the order of
    // the numbers counts: "{{2,4},{30,40}}" gives 2, 4, 30, 40.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when it can read no number. Returning an empty list drops the
        // numbers read so far, which makes the callers' count check fail, and it keeps the loop
        // from standing still.
        if (end == p) return {};
        numbers.push_back(v);
        p = end;
    }
    return numbers;
}

// The count must match exactly: "{1,2,3}" gives the zero vector, not its first two numbers. sizeOf
// and rectOf follow the same rule with two and four numbers.
Vec2 vecOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    return n.size() == 2 ? Size(n[0], n[1]) : Size::ZERO;
}

Rect rectOf(const Value& value) {
    std::vector<float> n = numbersOf(value.asString());
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

// A missing key yields the shared null value, so callers can test the type or convert without a
// check of their own. The reference otherwise points into the map and is good only while that
// entry lives.
const Value& member(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

// The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

// Created on the first call and never deleted; the destructor is deleted to match.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        AssetRecord::record(AssetKind::Sheet, plist, false);
        log("Warning: sprite sheet \"%s\" not found", plist.c_str());
        return;
    }
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    std::string textureName;
    const Value& metadata = member(dict, "metadata");
    if (metadata.getType() == Value::Type::MAP) {
        textureName = member(metadata.asValueMap(), "textureFileName").asString();
    }
    std::string texturePath;
    if (!textureName.empty()) {
        // The metadata names the texture relative to the sheet.
        texturePath = folderOf(plist) + textureName;
        // The folder is first taken from the name as the caller gave it. Only if that does not
        // resolve is the folder of the sheet's resolved path used.
        if (FileUtils::getInstance()->fullPathForFilename(texturePath).empty()) {
            texturePath = folderOf(fullPath) + textureName;
        }
    } else {
        // Only the part after the last dot is replaced: "ui/menu.plist" gives "ui/menu.png".
        size_t dot = plist.find_last_of('.');
        texturePath = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    AssetRecord::record(AssetKind::Sheet, plist, texture != nullptr);
    if (!texture) {
        log("Warning: texture of sprite sheet \"%s\" could not be loaded", plist.c_str());
        return;
    }
    addFrames(dict, texture, fullPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        AssetRecord::record(AssetKind::Sheet, plist, false);
        log("Warning: texture \"%s\" of sprite sheet \"%s\" could not be loaded", textureFile.c_str(), plist.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    AssetRecord::record(AssetKind::Sheet, plist, texture != nullptr && !fullPath.empty());
    if (!texture) return;
    if (fullPath.empty()) {
        log("Warning: sprite sheet \"%s\" not found", plist.c_str());
        return;
    }
    addFrames(FileUtils::getInstance()->getValueMapFromFile(fullPath), texture, fullPath);
}

// True once addFrames has accepted the sheet's dictionary and format, even if no frame came out of
// it. Removing its frames one by one by name does not change the answer.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return !fullPath.empty() && m_sheets.count(fullPath) != 0;
}

void SpriteFrameCache::addFrames(const ValueMap& dict, Texture2D* texture, const std::string& plist) {
    const Value& frames = member(dict, "frames");
    if (frames.getType() != Value::Type::MAP) {
        log("Warning: sprite sheet \"%s\" has no frames", plist.c_str());
        return;
    }
    int format = kFormatPlain;
    const Value& metadata = member(dict, "metadata");
    if (metadata.getType() == Value::Type::MAP) format = member(metadata.asValueMap(), "format").asInt();
    if (format < kFormatPlain || format > kFormatTextureRects) {
        log("Warning: sprite sheet \"%s\" has unsupported format %d", plist.c_str(), format);
        return;
    }
    // Creates the record on first load and reuses it on a repeated one, where the set keeps each
    // name once. It comes after the checks above, so a refused sheet leaves no record.
    std::set<std::string>& names = m_sheets[plist];
    for (const auto& entry : frames.asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP) continue;
        const ValueMap& f = entry.second.asValueMap();
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        if (format == kFormatPlain) {
            rect = Rect(member(f, "x").asFloat(), member(f, "y").asFloat(), member(f, "width").asFloat(),
                        member(f, "height").asFloat());
            offset = Vec2(member(f, "offsetX").asFloat(), member(f, "offsetY").asFloat());
            // The sign is dropped, so a stored width of -64 counts as 64.
            original = Size(std::abs(member(f, "originalWidth").asFloat()),
                            std::abs(member(f, "originalHeight").asFloat()));
        } else if (format == kFormatNamedRects || format == kFormatRotated) {
            rect = rectOf(member(f, "frame"));
            if (format == kFormatRotated) rotated = member(f, "rotated").asBool();
            offset = vecOf(member(f, "offset"));
            original = sizeOf(member(f, "sourceSize"));
        } else {
            Size spriteSize = sizeOf(member(f, "spriteSize"));
            // Only the origin comes from the texture rectangle. The size is taken from
            // "spriteSize".
            rect = Rect(rectOf(member(f, "textureRect")).origin, spriteSize);
            rotated = member(f, "textureRotated").asBool();
            offset = vecOf(member(f, "spriteOffset"));
            original = sizeOf(member(f, "spriteSourceSize"));
            const Value& aliases = member(f, "aliases");
            if (aliases.getType() == Value::Type::VECTOR) {
                // An alias stores the frame's name, not the frame, so lookup goes through m_frames
                // again. The same alias in a later entry replaces the earlier target.
                for (const Value& alias : aliases.asValueVector()) m_aliases[alias.asString()] = entry.first;
            }
        }
        // A missing or unreadable original size arrives here as zero; the frame is then treated as
        // untrimmed, with the size of its rectangle.
        if (original.width <= 0.0f || original.height <= 0.0f) original = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTextureInPixels(texture, rect, rotated, offset, original);
        if (!frame) continue;
        m_frames.insert(entry.first, frame);
        names.insert(entry.first);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    m_frames.insert(name, frame);
}

// A frame's own name wins over an equal alias. Aliases are followed one step only, so an alias
// that names another alias finds nothing.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = m_frames.at(name)) return frame;
    auto alias = m_aliases.find(name);
    return alias == m_aliases.end() ? nullptr : m_frames.at(alias->second);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    auto sheet = m_sheets.find(fullPath.empty() ? plist : fullPath);
    if (sheet == m_sheets.end()) return;
    // removeSpriteFrameByName leaves m_sheets alone, which keeps this set valid during the loop;
    // the record itself goes last.
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    m_sheets.erase(sheet);
}

// Aliases leading to the frame go with it. Given an alias instead of a frame name, this drops that
// alias and leaves its frame in place.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
    for (auto it = m_aliases.begin(); it != m_aliases.end();) {
        if (it->second == name || it->first == name) it = m_aliases.erase(it);
        else ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_aliases.clear();
    m_sheets.clear();
}

} // namespace engine
