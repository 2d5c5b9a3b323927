// Property-list files against an independent implementation (Python's plistlib): what it writes
// reads correctly here, and what this layer writes it reads back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Plist.h"
#include "engine/base/Value.h"
#include "support/PythonCheck.h"
#include "support/ScratchFolder.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The data folder comes from a macro set outside this code, and the script is found relative to
// it.
std::string plistTool() { return std::string(KLONDIKE_TEST_DATA_DIR) + "/base/plist_tool.py"; }

TEST(EnginePlist, ReadsWhatPlistlibWrites) {
    testsupport::ScratchFolder dir("plist");
    std::string path = dir.path() + "sample.plist";
    auto written = testsupport::runPython(plistTool(), "write '" + path + "'");
    // Without the sample file the checks below would mean nothing, so a failed script ends the
    // test here.
    ASSERT_EQ(written.exitCode, 0);

    ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(path);
    // Checked before the lookups because operator[] adds an empty value for a missing key, which
    // would change the size.
    ASSERT_EQ(root.size(), 11u);
    EXPECT_EQ(root["text"], Value(u8"Gr\u00fc\u00dfe \u4e16\u754c <&> \"q\""));
    EXPECT_EQ(root["empty"], Value(""));
    EXPECT_EQ(root["blank"], Value("  \n "));
    EXPECT_EQ(root["count"], Value(42));
    EXPECT_EQ(root["negative"], Value(-7));
    EXPECT_EQ(root["ratio"], Value(0.25));
    // Far below the range of a float, so this holds only if reals are read in double precision.
    EXPECT_EQ(root["tiny"], Value(1e-300));
    EXPECT_EQ(root["yes"], Value(true));
    EXPECT_EQ(root["no"], Value(false));

    const ValueVector& list = root["list"].asValueVector();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value("two"));
    EXPECT_EQ(list[2], Value(3.5));
    EXPECT_EQ(list[3], Value(true));
    // An empty array must keep its type and not turn into a null value.
    EXPECT_EQ(list[4].getType(), Value::Type::VECTOR);
    EXPECT_TRUE(list[4].asValueVector().empty());
    EXPECT_EQ(list[5].getType(), Value::Type::MAP);

    const Value& deep = root["nested"].asValueMap().at("inner").asValueMap().at("deep");
    ASSERT_EQ(deep.asValueVector().size(), 1u);
    EXPECT_EQ(deep.asValueVector()[0].asValueMap().at("leaf"), Value("v"));
}

TEST(EnginePlist, PlistlibReadsBackWhatThisLayerWrites) {
    ValueMap inner;
    inner["leaf"] = Value("v");
    engine::ValueMapIntKey byNumber;
    // Keys in a property list are text, so 7 and -2 come back from the script as "7" and "-2".
    byNumber[7] = Value("seven");
    byNumber[-2] = Value(true);
    ValueMap root;
    root["text"] = Value(u8"Gr\u00fc\u00dfe \u4e16\u754c <&> \"q\"");
    root["empty"] = Value("");
    root["blank"] = Value(" ");
    root["int"] = Value(-12);
    root["byte"] = Value(static_cast<unsigned char>(200));
    // Above 2147483647, the largest 32-bit signed integer, so writing it as an int would change
    // it.
    root["unsigned"] = Value(4000000000u);
    // Must be written as 0.1; widened to double first, it would read back as 0.10000000149011612.
    root["float"] = Value(0.1f);
    root["double"] = Value(0.1);
    root["yes"] = Value(true);
    root["no"] = Value(false);
    // Five values go in and four come back, because the none value is skipped and the later ones
    // move up.
    root["list"] = Value(ValueVector{Value(1), Value(), Value("two"), Value(ValueVector{}), Value(inner)});
    root["byNumber"] = Value(byNumber);
    root["none"] = Value();

    testsupport::ScratchFolder dir("plist");
    std::string path = dir.path() + "written.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMapToFile(root, path));
    // The dump has its keys sorted, so the expected text does not depend on the order in which the
    // map was written.
    auto dumped = testsupport::runPython(plistTool(), "dump '" + path + "'");
    ASSERT_EQ(dumped.exitCode, 0);
    // A none value has no element of its own and is left out, in a dictionary and in an array.
    EXPECT_EQ(dumped.output,
              "{\"blank\":\" \",\"byNumber\":{\"-2\":true,\"7\":\"seven\"},\"byte\":200,\"double\":0.1,\"empty\":\"\","
              "\"float\":0.1,\"int\":-12,\"list\":[1,\"two\",[],{\"leaf\":\"v\"}],\"no\":false,"
              "\"text\":\"Gr\\u00fc\\u00dfe \\u4e16\\u754c <&> \\\"q\\\"\",\"unsigned\":4000000000,\"yes\":true}\n");

    // Reuses the path, so the array has to replace the dictionary written before it.
    ValueVector array{Value(1), Value("x")};
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueVectorToFile(array, path));
    EXPECT_EQ(engine::FileUtils::getInstance()->getValueVectorFromFile(path), array);
}

TEST(EnginePlist, NumbersReadAsAtoiAndAtof) {
    // Leading white space is skipped, the number ends at the first character that does not fit,
    // and no digits at all give 0. The element decides the type, so a real of 7 is the double 7.0.
    struct Case { const char* element; Value expected; } cases[] = {
        {"<integer>12abc</integer>", Value(12)},
        {"<integer>  -5</integer>", Value(-5)},
        {"<integer>x</integer>", Value(0)},
        {"<integer/>", Value(0)},
        {"<real>1.5e3x</real>", Value(1500.0)},
        {"<real>abc</real>", Value(0.0)},
        {"<real>7</real>", Value(7.0)},
    };
    for (const auto& c : cases) {
        // Wrapped in an array because a bare value under plist gives a null root, as the next test
        // shows.
        Value root = engine::plist::parse(std::string("<plist><array>") + c.element + "</array></plist>");
        ASSERT_EQ(root.asValueVector().size(), 1u) << c.element;
        EXPECT_EQ(root.asValueVector()[0], c.expected) << c.element;
    }
}

TEST(EnginePlist, DocumentsWithoutADictOrArrayRootGiveAnEmptyRoot) {
    const char* texts[] = {
        "",
        "not xml at all",
        "<plist version=\"1.0\"><string>alone</string></plist>",
        "<plist version=\"1.0\"></plist>",
        "<plist><dict><key>a</key>", // cut short
        "<other/>",
    };
    for (const char* text : texts) {
        // A document that is cut short gives a null root too, not the part read so far.
        EXPECT_TRUE(engine::plist::parse(text).isNull()) << text;
    }
    testsupport::ScratchFolder dir("plist");
    std::string path = dir.path() + "array.plist";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
        "<plist><array><integer>1</integer></array></plist>", path));
    // The file is valid but its root is an array, so asking for a map gives an empty one, the same
    // answer as for a missing file.
    EXPECT_TRUE(engine::FileUtils::getInstance()->getValueMapFromFile(path).empty());
    EXPECT_TRUE(engine::FileUtils::getInstance()->getValueMapFromFile(dir.path() + "missing.plist").empty());
}

TEST(EnginePlist, DictionaryEdgeCases) {
    // A key with no value of its own does not take the next key's value; unknown elements are
    // left out; a trailing key is dropped.
    Value root = engine::plist::parse(
        "<plist><dict><key>lost</key><key>kept</key><string>yes</string>"
        "<key>data</key><data>AAAA</data><key>after</key><integer>3</integer><key>trailing</key>"
        "</dict></plist>");
    // Of the five keys only kept and after survive: lost is followed by another key, data has an
    // element of an unknown kind, and trailing has nothing after it.
    const ValueMap& map = root.asValueMap();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("kept"), Value("yes"));
    EXPECT_EQ(map.at("after"), Value(3));
}

TEST(EnginePlist, TextKeepsItsWhiteSpaceAndEntities) {
    Value root = engine::plist::parse(
        "<plist><dict><key> </key><string>  </string><key>padded</key><string> a </string>"
        "<key>lines</key><string>x\ny</string><key>entities</key><string>&#x1F0A1;&amp;&lt;</string>"
        "<key>closed</key><string/><key>cdata</key><string><![CDATA[<b>]]></string></dict></plist>");
    const ValueMap& map = root.asValueMap();
    ASSERT_EQ(map.size(), 6u);
    // A single space is a valid key, and a string of only spaces is not trimmed to nothing.
    EXPECT_EQ(map.at(" "), Value("  "));
    EXPECT_EQ(map.at("padded"), Value(" a "));
    EXPECT_EQ(map.at("lines"), Value("x\ny"));
    // U+1F0A1 lies above U+FFFF, so the numeric entity must become a four-byte UTF-8 sequence.
    EXPECT_EQ(map.at("entities"), Value(u8"\U0001F0A1&<"));
    EXPECT_EQ(map.at("closed"), Value(""));
    EXPECT_EQ(map.at("cdata"), Value("<b>"));
}

// Puts leaf inside depth arrays: depth 2 with a true element gives plist, array, array, true and
// the matching end tags. An empty leaf leaves the innermost array empty.
std::string nestedArrays(int depth, const std::string& leaf) {
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    text += leaf;
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text + "</plist>";
}

TEST(EnginePlist, DeeplyNestedFileDoesNotCrash) {
    constexpr int kHostileDepth = 100000;
    Value root = engine::plist::parse(nestedArrays(kHostileDepth, ""));
    // Either refusing the file or returning some of the nesting is accepted. What matters is that
    // parsing it, and destroying the result, does not exhaust the stack.
    EXPECT_TRUE(root.isNull() || root.getType() == Value::Type::VECTOR);

    // Nesting well inside the parser's limit reads completely.
    constexpr int kModestDepth = 50;
    Value parsed = engine::plist::parse(nestedArrays(kModestDepth, "<true/>"));
    const Value* v = &parsed;
    // Each round checks one level and steps into its only element, so after 50 rounds v points at
    // the leaf. It points into parsed, which has to stay alive and unchanged meanwhile.
    for (int i = 0; i < kModestDepth; ++i) {
        ASSERT_EQ(v->asValueVector().size(), 1u) << "depth " << i;
        v = &v->asValueVector()[0];
    }
    EXPECT_EQ(*v, Value(true));
}

} // namespace
