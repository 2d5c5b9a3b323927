#pragma once
// Turns a file name into its variant for the current game language (WinLayer.plist becomes
// WinLayer-Zht.plist in traditional Chinese), falling back to related languages, English and the
// plain name. The suffix map has a lock: the host's threads reach it through string lookups.
#include <mutex>
#include <string>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLLanguageManager.h"

namespace quillo2d {

class QLLocalizedFile : public engine::Ref {
public:
    static QLLocalizedFile* sharedInstance();

    // With the existence check, the first variant the search paths resolve, else the path itself.
    std::string getLocalizedFile(const std::string& path, bool checkExist);
    // Created and stored on first use; valid until replaced.
    QLString* getSuffix(QLLanguageType language);
    void setSuffixForLanguage(const std::string& suffix, QLLanguageType language);

    // The suffix as a copy, for callers on any thread.
    std::string getSuffixText(QLLanguageType language);

private:
    QLLocalizedFile() = default;
    QLString* suffixLocked(QLLanguageType language);

    std::mutex m_mutex;
    engine::IntMap<QLString*> m_suffixes;
};

} // namespace quillo2d
