/*
 * Finds the language variant of a file by putting a suffix such as "-En" before its extension. The
 * game language selects the suffix, the path is split into base and extension, and the two are
 * joined again around the suffix. Suffixes are made from the language codes on first use, can be
 * overridden, and live in a map guarded by the mutex. With the existence check on, related
 * languages are tried in turn before the original path is returned.
 */
#include "framework/ui/QLLocalizedFile.h"

#include "engine/base/FileUtils.h"

namespace quillo2d {

namespace {
// Compressed containers keep their inner extension: bg.pvr.ccz becomes bg-En.pvr.ccz.
bool isCompressedExtension(const std::string& extension) {
    // Only all-lower and all-upper spellings match; "Gz" is treated as an ordinary extension.
    return extension == "ccz" || extension == "CCZ" || extension == "gz" || extension == "GZ";
}

struct SplitPath {
    std::string base;
    std::string extension;
    // Tells "bg." from "bg": both have an empty extension, but only the first keeps its dot in the
    // variant.
    bool hasExtension = false;
};

// The extension is looked for inside the last path component only: a dot in a folder name
// is not an extension.
SplitPath splitPath(const std::string& path) {
    SplitPath split;
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    // For "ui.v2/bg" the last dot is at 2 and the name starts at 6, so the whole path becomes the
    // base.
    if (dot == std::string::npos || dot < nameStart) {
        split.base = path;
        return split;
    }
    split.base = path.substr(0, dot);
    split.extension = path.substr(dot + 1);
    split.hasExtension = true;
    if (isCompressedExtension(split.extension)) {
        size_t inner = split.base.find_last_of('.');
        // The inner dot must also lie in the file name: "ui.v2/bg.ccz" keeps the base "ui.v2/bg".
        // The extension is extended first because it is read from the base that the next step
        // cuts.
        if (inner != std::string::npos && inner >= nameStart) {
            split.extension = split.base.substr(inner + 1) + "." + split.extension;
            split.base = split.base.substr(0, inner);
        }
    }
    return split;
}

std::string variant(const SplitPath& split, const std::string& path, const std::string& suffix) {
    if (!split.hasExtension) return path + suffix;
    return split.base + suffix + "." + split.extension;
}
} // namespace

QLLocalizedFile* QLLocalizedFile::sharedInstance() {
    static QLLocalizedFile* instance = new QLLocalizedFile();
    return instance;
}

// The caller must hold m_mutex; locking it here as well would lock a non-recursive mutex twice.
QLString* QLLocalizedFile::suffixLocked(QLLanguageType language) {
    QLString* suffix = m_suffixes.at(language);
    if (suffix) return suffix;
    suffix = new (std::nothrow) QLString("-" + QLLanguageManager::getLanguageCode(language));
    if (!suffix) return nullptr;
    m_suffixes.insert(language, suffix);
    // Gives up the creating reference; the string now lives on the map's reference.
    suffix->release();
    return suffix;
}

QLString* QLLocalizedFile::getSuffix(QLLanguageType language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return suffixLocked(language);
}

// Copies the text while the lock is held, so the result stays usable when setSuffixForLanguage
// replaces the entry.
std::string QLLocalizedFile::getSuffixText(QLLanguageType language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    QLString* suffix = suffixLocked(language);
    return suffix ? suffix->getString() : std::string();
}

void QLLocalizedFile::setSuffixForLanguage(const std::string& suffix, QLLanguageType language) {
    QLString* text = new (std::nothrow) QLString(suffix);
    if (!text) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_suffixes.insert(language, text);
    text->release();
}

std::string QLLocalizedFile::getLocalizedFile(const std::string& path, bool checkExist) {
    QLLanguageType language = QLLanguageManager::currentGameLanguage();
    std::string suffix = getSuffixText(language);
    // A path that already contains the suffix anywhere, folders included, is returned as it is, so
    // localising "bg-En.png" again does not double the suffix.
    if (suffix.empty() || path.find(suffix) != std::string::npos) return path;
    SplitPath split = splitPath(path);
    if (!checkExist) return variant(split, path, suffix);

    // The order is the preference: Simplified Chinese tries "-Zh", "-Zht", then "-En" with the
    // default suffixes, and French tries "-Fr", then "-En".
    std::vector<std::string> suffixes{suffix};
    if (language == kQLLanguageSimpleChinese) suffixes.push_back(getSuffixText(kQLLanguageTraditionalChinese));
    else if (language == kQLLanguageTraditionalChinese) suffixes.push_back(getSuffixText(kQLLanguageSimpleChinese));
    if (language != kQLLanguageEnglish) suffixes.push_back(getSuffixText(kQLLanguageEnglish));
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& candidateSuffix : suffixes) {
        std::string candidate = variant(split, path, candidateSuffix);
        // An absolute path resolves to itself whether or not the file is there, so the search
        // paths alone cannot tell which variant exists.
        if (files->isFileExist(candidate)) return candidate;
    }
    return path;
}

} // namespace quillo2d
