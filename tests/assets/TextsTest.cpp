// Every key of the text source answers a non-empty text in each game language through the
// string tables, and each language's characters are in that language's own font.
#include <gtest/gtest.h>

#include <set>

#include "assets/AssetsFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Utf.h"
#include "engine/media/FontFreeType.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLLocalizedString.h"

namespace {

using quillo2d::QLLanguageType;

struct Language {
    QLLanguageType type;
    // The key of this language's text in strings.json, and also the key of its name in the
    // language table.
    const char* code;
    const char* font;
};

const Language kLanguages[] = {
    {quillo2d::kQLLanguageEnglish, "En", "Fonts/NotoSans-SemiCondensedBold.ttf"},
    {quillo2d::kQLLanguageSimpleChinese, "Zh", "Fonts/SourceHanSansCN-Regular1.ttf"},
    {quillo2d::kQLLanguageTraditionalChinese, "Zht", "Fonts/GenJyuuGothicX-Bold.ttf"},
};

class Texts : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources();
        ASSERT_TRUE(assetstest::readJson(assetstest::assetsSourceDir() + "text/strings.json", &m_strings));
        quillo2d::QLLanguageManager* languages = quillo2d::QLLanguageManager::sharedInstance();
        // Each language is registered with the shared manager before a test switches to it.
        for (const Language& language : kLanguages) languages->addSupportLanguage(language.type);
    }
    void TearDown() override {
        // The manager and the string cache outlive the test, so the language is put back and the
        // cached texts are dropped for whatever runs next.
        quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(quillo2d::kQLLanguageEnglish);
        quillo2d::QLLocalizedString::clearCache();
    }

    // The tests hold references into this document, so it has to live as long as the fixture.
    rapidjson::Document m_strings;
    engine::AutoreleasePool m_pool;
};

TEST_F(Texts, EveryKeyHasItsTextInEachLanguage) {
    const rapidjson::Value& tables = m_strings["tables"];
    // Walking the members of a rapidjson value is only allowed when it is an object.
    ASSERT_TRUE(tables.IsObject());
    for (const Language& language : kLanguages) {
        quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(language.type);
        // Dropped after each switch, so that texts cached for the previous language cannot answer
        // for this one.
        quillo2d::QLLocalizedString::clearCache();
        quillo2d::QLLocalizedString* strings = quillo2d::QLLocalizedString::sharedInstance();
        for (auto table = tables.MemberBegin(); table != tables.MemberEnd(); ++table) {
            // The table is asked for by its plain name in each language; choosing the right
            // language's text is left to the lookup, and that choice is what the test checks.
            std::string file = std::string(table->name.GetString()) + ".plist";
            for (auto key = table->value.MemberBegin(); key != table->value.MemberEnd(); ++key) {
                std::string expected = key->value[language.code].GetString();
                std::string text = strings->getLocalizedString(key->name.GetString(), file)->getString();
                // Needed beside the comparison below, because an empty text in the source would
                // equal an empty answer and pass.
                EXPECT_FALSE(text.empty()) << file << " " << key->name.GetString() << " " << language.code;
                EXPECT_EQ(text, expected) << file << " " << key->name.GetString() << " " << language.code;
            }
        }
    }
}

TEST_F(Texts, TheLanguageTableNamesEachLanguageInItself) {
    quillo2d::QLLocalizedString* strings = quillo2d::QLLocalizedString::sharedInstance();
    const rapidjson::Value& names = m_strings["plainOnly"]["Text/Language/Language"];
    // The current language is not switched in this loop: the three names come from one table,
    // looked up by language code.
    for (const Language& language : kLanguages) {
        EXPECT_EQ(strings->getLocalizedString(language.code, "Text/Language/Language.plist")->getString(),
                  names[language.code].GetString());
    }
    // The table is written once, for every language.
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist("Text/Language/Language-Zh.plist"));
}

TEST_F(Texts, EachLanguageFindsItsCharactersInItsOwnFont) {
    const rapidjson::Value& tables = m_strings["tables"];
    for (const Language& language : kLanguages) {
        // Gathers each character once, however many texts use it, so that a glyph the font lacks
        // is reported once per language.
        std::set<char32_t> characters;
        for (auto table = tables.MemberBegin(); table != tables.MemberEnd(); ++table) {
            for (auto key = table->value.MemberBegin(); key != table->value.MemberEnd(); ++key) {
                std::u32string text;
                // Fatal, because a text that fails to convert would leave its characters
                // unchecked.
                ASSERT_TRUE(engine::utf8ToUtf32(key->value[language.code].GetString(), text));
                characters.insert(text.begin(), text.end());
            }
        }
        // The language's own name is kept under plainOnly, outside the tables walked above, so it
        // is added separately.
        std::u32string name;
        engine::utf8ToUtf32(m_strings["plainOnly"]["Text/Language/Language"][language.code].GetString(), name);
        characters.insert(name.begin(), name.end());
        // Figures use the Latin font in every language, so the CJK fonts need them too for
        // texts that mix them.
        for (char32_t c = U'0'; c <= U'9'; ++c) characters.insert(c);

        engine::FontFreeType* font = engine::FontFreeType::create(language.font, 32);
        ASSERT_NE(font, nullptr) << language.font;
        for (char32_t c : characters) {
            // Only U+0020 is excused; a line break or an ideographic space in a text would still
            // need a glyph.
            if (c == U' ') continue;
            EXPECT_TRUE(font->hasGlyph(c)) << language.font << " lacks U+" << std::hex << static_cast<uint32_t>(c);
        }
    }
}

TEST_F(Texts, TheChineseFontsCoverBothLanguageNames) {
    // The test above holds a font only to its own language's name. Here both fonts are asked for
    // both names, so either one can draw the two side by side.
    for (const char* font : {"Fonts/SourceHanSansCN-Regular1.ttf", "Fonts/GenJyuuGothicX-Bold.ttf"}) {
        engine::FontFreeType* face = engine::FontFreeType::create(font, 24);
        ASSERT_NE(face, nullptr) << font;
        for (const char* name : {"简体中文", "繁體中文"}) {
            std::u32string text;
            engine::utf8ToUtf32(name, text);
            for (char32_t c : text) EXPECT_TRUE(face->hasGlyph(c)) << font << " " << name;
        }
    }
}

} // namespace
