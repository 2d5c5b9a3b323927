/*
 * Picks a font file by language, either the one given or the one in the settings, which is read
 * anew on each call.
 */
#include "game/table/LanguageUtil.h"

#include "game/table/TableLayout.h"

std::string LanguageUtil::getTTFPath() {
    return getTTFPathByType(static_cast<quillo2d::QLLanguageType>(tablelayout::languageSetting()));
}

std::string LanguageUtil::getTTFPathByType(quillo2d::QLLanguageType type) {
    switch (type) {
    case quillo2d::kQLLanguageSimpleChinese:
        return "Fonts/SourceHanSansCN-Regular1.ttf";
    case quillo2d::kQLLanguageTraditionalChinese:
        return "Fonts/GenJyuuGothicX-Bold.ttf";
    default:
        return "Fonts/NotoSans-SemiCondensedBold.ttf";
    }
}
