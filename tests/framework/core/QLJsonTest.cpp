/*
 * Pins the JSON layer from strict parsing through typed lookups to writing. Text can be read in
 * two ways: as a QLJsonObject view, which converts to framework objects on request, or straight
 * into those objects through QLJsonReader; the tests require both to agree. Child views share
 * their parent's document, and writing a child writes that whole document. Numbers get their kind
 * from their text, so several tests write a value, read it back and compare both kind and bits.
 * Objects from the "new" functions must be released by the caller, while the rest live in each
 * test's autorelease pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonDocument.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLJsonReader.h"
#include "framework/core/QLJsonWriter.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "PersistenceTestSupport.h"

using namespace quillo2d;

namespace {

// Passes false for the flag that allows a leading byte order mark, so such text is refused here.
QLJsonObject* parse(const std::string& text) { return QLJson::parseJson(text, false); }

// The text one dictionary must write, in its own iteration order.
std::string expectedObjectText(QLDictionary* dictionary, const std::string& (*valueText)(const std::string& key)) {
    std::string text = "{";
    bool first = true;
    for (const auto& entry : *dictionary) {
        // The comma goes before every member except the first, so an empty dictionary gives "{}".
        if (!first) text += ",";
        first = false;
        text += "\"" + entry.first + "\":" + valueText(entry.first);
    }
    return text + "}";
}

} // namespace

TEST(QLJsonParse, AcceptsStrictJsonOnly) {
    engine::AutoreleasePool pool;
    // The type is compared only for rows that parse, so refused rows just carry 0.
    struct Case { const char* text; bool parses; int type; } cases[] = {
        {"[]", true, QLJsonObject::TYPE_ARRAY},
        {"{}", true, QLJsonObject::TYPE_DICTIONARY},
        {"null", true, QLJsonObject::TYPE_NULL},
        {"7", true, QLJsonObject::TYPE_NUMBER},
        {" \"x\" \n", true, QLJsonObject::TYPE_STRING},
        {"false", true, QLJsonObject::TYPE_BOOL},
        {"", false, 0},
        {"[1,]", false, 0},
        {"{\"a\":1,}", false, 0},
        {"{} x", false, 0},
        {"[1][2]", false, 0},
        {"// note\n{}", false, 0},
        {"NaN", false, 0},
        {"[Infinity]", false, 0},
        {"{'a':1}", false, 0},
        {"[1e400]", false, 0},
        {"\xEF\xBB\xBF{}", false, 0},
    };
    for (const auto& c : cases) {
        QLJsonObject* object = parse(c.text);
        ASSERT_EQ(object != nullptr, c.parses) << c.text;
        if (object) {
            EXPECT_EQ(object->getType(), c.type) << c.text;
        }
    }
    // The same mark is accepted once the flag is true, and the text behind it parses as usual.
    ASSERT_NE(QLJson::parseJson("\xEF\xBB\xBF{\"a\":1}", true), nullptr);
    EXPECT_EQ(QLJson::parseJson("\xEF\xBB\xBF{\"a\":1}", true)->getIntForKey("a"), 1);
    EXPECT_EQ(parse("7")->intValue(), 7);
    EXPECT_NE(parse("null")->nullValue(), nullptr);
    EXPECT_EQ(parse("[]")->arrayValue()->count(), 0);
    EXPECT_TRUE(parse("{}")->dictionaryValue()->empty());
    // Asking for the wrong container kind gives null, not an empty container.
    EXPECT_EQ(parse("{}")->arrayValue(), nullptr);
}

TEST(QLJsonParse, FileSkipsTheByteOrderMarkButABufferDoesNot) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string bytes = "\xEF\xBB\xBF{\"level\":12}";
    persistencetest::writeFile(folder.file("marked.json"), bytes);

    QLJsonObject* fromFile = QLJson::parseFile(folder.file("marked.json"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getIntForKey("level"), 12);
    // The same bytes that parse as a file are refused as a buffer, because this overload does not
    // skip the mark.
    EXPECT_EQ(QLJson::parseJson(QLData::create(bytes)), nullptr);
    EXPECT_EQ(QLJson::parseFile(folder.file("missing.json")), nullptr);

    QLString* text = QLJson::newJsonStringFromFile(folder.file("marked.json"));
    ASSERT_NE(text, nullptr);
    // The raw text keeps the mark: only parsing drops it. The string belongs to the caller, hence
    // the release.
    EXPECT_EQ(text->getString(), bytes);
    text->release();
    EXPECT_EQ(QLJson::newJsonStringFromFile(folder.file("missing.json")), nullptr);
}

TEST(QLJsonParse, BufferIsReadWithinItsLengthAndStopsAtAZeroByte) {
    engine::AutoreleasePool pool;
    // An exactly sized block with no terminating zero: the sanitizer build catches a read past it.
    const unsigned char exact[] = {'[', '1', ',', '2', ']'};
    QLJsonObject* object = QLJson::parseJson(QLData::create(exact, sizeof exact));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getArrayCount(), 2);

    // Input ends at the first zero byte. Here "[1]" is already complete, so the rest is ignored.
    // The next two are cut to an open string and to "[1,", and fail.
    EXPECT_NE(QLJson::parseJson(QLData::create(std::string("[1]\0garbage", 11))), nullptr);
    EXPECT_EQ(QLJson::parseJson(QLData::create(std::string("[\"a\0b\"]", 7))), nullptr);
    EXPECT_EQ(QLJson::parseJson(QLData::create(std::string("[1,\0 2]", 7))), nullptr);
    EXPECT_EQ(QLJson::parseJson(QLData::create()), nullptr);
    EXPECT_EQ(QLJson::parseJson(static_cast<QLData*>(nullptr)), nullptr);
}

TEST(QLJsonParse, DeepNestingFailsInsteadOfOverflowingTheStack) {
    engine::AutoreleasePool pool;
    // nested(2) gives "[[]]", so the depth is the number of open brackets at the centre.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const int limit = QLJsonDocument::kMaxNestingDepth;
    QLJsonObject* deepest = parse(nested(limit));
    ASSERT_NE(deepest, nullptr);
    // Conversion has to descend through every level as well, so it is tried at the greatest depth
    // allowed.
    EXPECT_NE(deepest->arrayValue(), nullptr);
    EXPECT_EQ(parse(nested(limit + 1)), nullptr);
    EXPECT_EQ(parse(nested(1000000)), nullptr);
    // Never closed, so the depth limit has to act while brackets are still being opened, not once
    // the text is complete.
    EXPECT_EQ(parse(std::string(1000000, '[')), nullptr);
    std::string objects;
    // Objects count toward the same limit as arrays.
    for (int i = 0; i < 200000; ++i) objects += "{\"a\":";
    EXPECT_EQ(parse(objects + "1" + std::string(200000, '}')), nullptr);
}

TEST(QLJsonParse, ParsingAgainReplacesOnlyThatViewsDocument) {
    engine::AutoreleasePool pool;
    QLJsonObject* root = QLJsonObject::create();
    ASSERT_TRUE(root->parse("{\"cards\":[3,5,8]}", false));
    // The child keeps the parsed document alive on its own, so it must outlast the failed parse of
    // its parent.
    QLJsonObject* cards = root->newObjectForKey("cards");
    ASSERT_NE(cards, nullptr);

    EXPECT_FALSE(root->parse("{broken", false));
    EXPECT_TRUE(root->isNull());
    EXPECT_EQ(root->writeToJsonString(), nullptr);
    // The child still holds the old document.
    EXPECT_EQ(cards->getIntAtIndex(2), 8);
    // Writing from a child gives the whole document it belongs to, not just the array it points
    // at.
    EXPECT_EQ(cards->writeToJsonString()->getString(), "{\"cards\":[3,5,8]}");
    cards->release();

    ASSERT_TRUE(root->parse("[true]", false));
    // A null buffer returns false and leaves "[true]" in place, unlike the broken text above,
    // which emptied the view.
    EXPECT_FALSE(root->parse(static_cast<QLData*>(nullptr)));
    EXPECT_TRUE(root->isArray());
}

TEST(QLJsonObject, ChildLookupsAndTheirDefaults) {
    engine::AutoreleasePool pool;
    QLJsonObject* root = parse(
        "{\"a\":1,\"a\":2,\"n\":5,\"t\":true,\"s\":\"TRUE\",\"one\":\"1\",\"two\":\"2\",\"yes\":\"yes\","
        "\"list\":[10,\"x\",{\"k\":1}],\"obj\":{\"k\":\"v\"},\"nul\":null}");
    ASSERT_NE(root, nullptr);

    // Lookups take the first of a duplicated name, the conversion keeps the last.
    EXPECT_EQ(root->getIntForKey("a"), 1);
    EXPECT_EQ(QLDictionary::tryToGetIntValue(root->dictionaryValue(), "a"), 2);

    // String lookups do not convert: a number gives the same empty string as a missing name.
    EXPECT_EQ(root->getStringForKey("n"), "");
    EXPECT_EQ(root->getStringForKey("absent"), "");
    EXPECT_EQ(root->getStringForKey("s"), "TRUE");
    // The integer lookup does not turn true into 1, although the boolean lookup below takes the
    // number 5 as true.
    EXPECT_EQ(root->getIntForKey("t"), 0);
    EXPECT_TRUE(root->getBoolForKey("t"));
    EXPECT_TRUE(root->getBoolForKey("n"));
    // Of these strings only "TRUE" and "1" count as true; "2" and "yes" do not, so strings do not
    // follow the nonzero rule for numbers.
    struct BoolCase { const char* key; bool expected; } bools[] = {
        {"s", true}, {"one", true}, {"two", false}, {"yes", false}, {"nul", false}, {"absent", false},
    };
    for (const auto& c : bools) EXPECT_EQ(root->getBoolForKey(c.key), c.expected) << c.key;

    // Here a wrong kind gives null, while getStringForKey gives an empty string, so callers of
    // this one must check the result.
    EXPECT_EQ(root->getCStringForKey("n"), nullptr);
    EXPECT_STREQ(root->getCStringForKey("s"), "TRUE");
    EXPECT_EQ(root->getQLStringForKey("n"), nullptr);
    EXPECT_EQ(root->getArrayForKey("obj"), nullptr);
    EXPECT_EQ(root->getDictionaryForKey("list"), nullptr);
    ASSERT_NE(root->getArrayForKey("list"), nullptr);
    EXPECT_EQ(root->getArrayForKey("list")->getArrayCount(), 3);
    EXPECT_EQ(root->getArrayCount(), 0);

    QLJsonObject* list = root->getObjectForKey("list");
    EXPECT_EQ(list->getIntAtIndex(0), 10);
    EXPECT_EQ(list->getStringAtIndex(1), "x");
    EXPECT_EQ(list->getDictionaryAtIndex(2)->getIntForKey("k"), 1);
    // Indexes past the end or below zero give null, as do a name asked of an array and an index
    // asked of an object.
    EXPECT_EQ(list->getObjectAtIndex(3), nullptr);
    EXPECT_EQ(list->getObjectAtIndex(-1), nullptr);
    EXPECT_EQ(list->getObjectForKey("k"), nullptr);
    EXPECT_EQ(root->getObjectAtIndex(0), nullptr);
    EXPECT_EQ((*list)[0]->intValue(), 10);
    EXPECT_EQ((*root)["obj"]->getStringForKey("k"), "v");

    QLArray* converted = root->getQLArrayForKey("list");
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->count(), 3);
    EXPECT_TRUE(engine::isKindOf<QLDictionary>(converted->at(2)));
    EXPECT_EQ(root->getQLDictionaryForKey("list"), nullptr);
    // A JSON null converts to a QLNull object, so the name stays present in the dictionary.
    EXPECT_TRUE(engine::isKindOf<QLNull>(root->dictionaryValue()->objectForKey("nul")));
}

TEST(QLJsonObject, ScalarReadsFollowTheValueKind) {
    engine::AutoreleasePool pool;
    QLJsonObject* root = parse(
        "{\"big\":3000000000,\"neg\":-7,\"real\":2.75,\"text\":\" 42abc\",\"minus\":\"-1\","
        "\"huge\":9223372036854775808,\"arr\":[1]}");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getUintForKey("big"), 3000000000u);
    EXPECT_EQ(root->getInt64ForKey("big"), 3000000000LL);
    // The text "-1" wraps to 2^32 - 1 when read as unsigned. The 64-bit read gives the same value,
    // not 2^64 - 1, so string values pass through 32 bits there too.
    EXPECT_EQ(root->getUintForKey("minus"), 4294967295u);
    EXPECT_EQ(root->getUint64ForKey("minus"), 4294967295ull);
    // Leading space and trailing letters are tolerated: " 42abc" reads as 42.
    EXPECT_EQ(root->getIntForKey("text"), 42);
    EXPECT_EQ(root->getIntForKey("real"), 2);
    EXPECT_FLOAT_EQ(root->getFloatForKey("real"), 2.75f);
    EXPECT_DOUBLE_EQ(root->getDoubleForKey("neg"), -7.0);
    // This is 2^63, one more than a signed 64-bit integer can hold.
    EXPECT_EQ(root->getUint64ForKey("huge"), 9223372036854775808ull);
    EXPECT_EQ(root->getIntForKey("arr"), 0);
    EXPECT_DOUBLE_EQ(root->getDoubleForKey("absent"), 0.0);
}

TEST(QLJsonObject, NumberKindsOnReading) {
    engine::AutoreleasePool pool;
    // A whole number takes the first kind that holds it, in the order int, unsigned int, int64,
    // uint64, double. So 2147483648 (2^31) is unsigned, 4294967296 (2^32) is int64 and 2^64
    // becomes a double. A fraction or an exponent makes a double even when the value is whole, as
    // in 5.0. Strings are classed by the number they spell.
    struct Case { const char* text; int kind; } cases[] = {
        {"5", QLNumber::TYPE_INT},
        {"-0", QLNumber::TYPE_INT},
        {"-2147483648", QLNumber::TYPE_INT},
        {"5.0", QLNumber::TYPE_DOUBLE},
        {"1e2", QLNumber::TYPE_DOUBLE},
        {"true", QLNumber::TYPE_BOOL},
        {"2147483648", QLNumber::TYPE_UINT},
        {"4294967295", QLNumber::TYPE_UINT},
        {"4294967296", QLNumber::TYPE_INT64},
        {"-2147483649", QLNumber::TYPE_INT64},
        {"9223372036854775808", QLNumber::TYPE_UINT64},
        {"18446744073709551616", QLNumber::TYPE_DOUBLE},
        {"\"12\"", QLNumber::TYPE_INT},
        {"\"1.5\"", QLNumber::TYPE_DOUBLE},
    };
    for (const auto& c : cases) {
        QLJsonObject* object = parse(c.text);
        ASSERT_NE(object, nullptr) << c.text;
        QLNumber* number = object->numberValue();
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(number->valueType(), c.kind) << c.text;
    }
    // "-0" is an integer, so its sign is lost; "-0.0" is a double and keeps it.
    EXPECT_EQ(parse("-0")->numberValue()->intValue(), 0);
    EXPECT_EQ(parse("[]")->numberValue(), nullptr);
    EXPECT_EQ(parse("null")->numberValue(), nullptr);
}

TEST(QLJsonObject, TextsAndNamesStopAtTheirFirstZeroByte) {
    engine::AutoreleasePool pool;
    // The doubled backslash puts the JSON escape for a zero character into the text, so the zero
    // appears only after decoding. Both name and value are cut there.
    QLDictionary* dictionary = parse("{\"a\\u0000b\":\"x\\u0000y\"}")->dictionaryValue();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(QLDictionary::tryToGetStringValue(dictionary, "a")->getString(), "x");
}

TEST(QLJsonWriter, WritesNumbersBackAsTheirReadingKinds) {
    engine::AutoreleasePool pool;
    // JSON carries no integer width, so an unsigned or 64-bit 7 comes back as a plain int. Doubles
    // keep ".0" or an exponent so that they do not come back as integers. The float 0.1f is
    // written with the digits of its widened double, not as "0.1".
    struct Case { QLNumber* number; const char* text; int kindRead; } cases[] = {
        {QLNumber::create(7u), "7", QLNumber::TYPE_INT},
        {QLNumber::create(static_cast<int64_t>(7)), "7", QLNumber::TYPE_INT},
        {QLNumber::create(static_cast<uint64_t>(7)), "7", QLNumber::TYPE_INT},
        {QLNumber::create(3000000000u), "3000000000", QLNumber::TYPE_UINT},
        {QLNumber::create(0.1f), "0.10000000149011612", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(2.0), "2.0", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(0.0), "0.0", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(-0.0), "-0.0", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(1e21), "1e21", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(0.000001), "0.000001", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(1e-7), "1e-7", QLNumber::TYPE_DOUBLE},
        {QLNumber::create(true), "true", QLNumber::TYPE_BOOL},
        {QLNumber::create(static_cast<int64_t>(-5000000000LL)), "-5000000000", QLNumber::TYPE_INT64},
    };
    for (const auto& c : cases) {
        // The argument list of create ends at the nullptr, which is not an element.
        QLString* text = QLJson::writeJson(QLArray::create(c.number, nullptr));
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(text->getString(), std::string("[") + c.text + "]");
        QLNumber* back = parse(text->getString())->getObjectAtIndex(0)->numberValue();
        EXPECT_EQ(back->valueType(), c.kindRead) << c.text;
    }
    QLNumber* widened = parse("0.10000000149011612")->numberValue();
    EXPECT_EQ(widened->doubleValue(), static_cast<double>(0.1f));
    // Narrowing the widened value returns the original float, so a float survives saving even
    // though its kind becomes double.
    EXPECT_EQ(widened->floatValue(), 0.1f);
}

TEST(QLJsonWriter, DoublesReadBackExactlyAsWritten) {
    engine::AutoreleasePool pool;
    // Times, ratios and extremes whose shortest digits a quick decimal conversion misses by a unit
    // in the last place, so every save and load would move them.
    const double values[] = {
        1703849461.0807679, 1721955721.3770655, 0.09036688961543625, 0.9669097965746355,
        0.055921440906334319, 7.02847163924502e-31, -3.435240069936724e54, -2.8072779625818926e-95,
        1.3593527772110348e-244, 1.6402299349852067e25, std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
    };
    QLArray* array = QLArray::create();
    // The exact comparisons below are deliberate: a difference in the last bit must fail, so no
    // tolerance is used.
    for (double value : values) array->add(QLNumber::create(value));
    QLString* text = QLJson::writeJson(array);
    ASSERT_NE(text, nullptr);

    QLJsonObject* view = parse(text->getString());
    ASSERT_NE(view, nullptr);
    // Reads the same text without a view. Each value is then checked three ways: by lookup, in the
    // converted array and in this directly built one.
    engine::Ref* read = QLJsonReader::newRefFromBytes(text->getString().data(), text->getString().size());
    QLArray* readArray = engine::refCast<QLArray>(read);
    ASSERT_NE(readArray, nullptr);
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        const long index = static_cast<long>(i);
        EXPECT_EQ(view->getDoubleAtIndex(index), values[i]) << i;
        EXPECT_EQ(QLArray::tryToGetDoubleValue(view->arrayValue(), index), values[i]) << i;
        EXPECT_EQ(QLArray::tryToGetDoubleValue(readArray, index), values[i]) << i;
    }
    read->release();

    // Long digit strings round correctly too, and a number past the largest double is refused
    // rather than read as an infinity or as some unrelated value.
    struct Case { const char* text; bool parses; double value; } cases[] = {
        {"[1797693134862315708e290]", true, std::numeric_limits<double>::max()},
        {"[18446744073709551617]", true, 18446744073709551616.0},
        {"[0.100000000000000005551115123125782702118158340454101562500000000001]", true, 0.1},
        {"[1e-400]", true, 0.0},
        {"[123456789012345678901234567890e300]", false, 0},
        {"[1.7976931348623159e308]", false, 0},
        {"[-1e309]", false, 0},
    };
    // The first row has more digits than a double keeps and must round to the largest double,
    // while 1.7976931348623159e308 lies beyond it and is refused. 2^64 + 1 rounds to 2^64. Too
    // small is no error: 1e-400 reads as 0.
    for (const auto& c : cases) {
        QLJsonObject* parsed = parse(c.text);
        engine::Ref* converted = QLJsonReader::newRefFromBytes(c.text, std::strlen(c.text));
        EXPECT_EQ(parsed != nullptr, c.parses) << c.text;
        EXPECT_EQ(converted != nullptr, c.parses) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->getDoubleAtIndex(0), c.value) << c.text;
        }
        if (converted) {
            EXPECT_EQ(QLArray::tryToGetDoubleValue(engine::refCast<QLArray>(converted), 0), c.value) << c.text;
            converted->release();
        }
    }
    // Equality treats -0.0 and 0.0 as the same, so the sign bit is checked directly.
    EXPECT_TRUE(std::signbit(parse("[-0.0]")->getDoubleAtIndex(0)));
}

TEST(QLJsonWriter, WritesMembersInIterationOrderAndSkipsForeignValues) {
    engine::AutoreleasePool pool;
    QLDictionary* dictionary = QLDictionary::create();
    dictionary->setObjectForKey(QLNull::create(), "nothing");
    dictionary->setObjectForKey(QLNumber::create(true), "flag");
    dictionary->setObjectForKey(QLArray::create(), "list");
    // Captures nothing, so it converts to the plain function pointer the helper takes. The texts
    // are static because a reference to them is returned.
    auto valueText = [](const std::string& key) -> const std::string& {
        static const std::string texts[] = {"null", "true", "[]"};
        return key == "nothing" ? texts[0] : key == "flag" ? texts[1] : texts[2];
    };
    const std::string expected = expectedObjectText(dictionary, valueText);

    EXPECT_EQ(QLJson::writeJson(dictionary)->getString(), expected);
    {
        engine::LogCapture log;
        dictionary->setObjectForKey(QLCoder::create(), "foreign");
        // The unsupported value is left out together with its key, so the text must equal the one
        // written before it was added.
        EXPECT_EQ(QLJson::writeJson(dictionary)->getString(), expected);
        EXPECT_EQ(log.count("Warning: unsupport type to json string in dictionary! ignored!"), 1u);
    }
    {
        engine::LogCapture log;
        // The skipped middle element must not leave a stray comma or a null behind.
        QLArray* array = QLArray::create(QLNumber::create(1), QLCoder::create(), QLNumber::create(2), nullptr);
        EXPECT_EQ(QLJson::writeJson(array)->getString(), "[1,2]");
        EXPECT_EQ(log.count("Warning: unsupport type to json string in array! ignored!"), 1u);
    }
    QLData* data = QLJson::writeData(QLArray::create(QLString::create("ab"), nullptr));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->asString(), "[\"ab\"]");
    // The six bytes are the text alone; no terminating zero is counted.
    EXPECT_EQ(data->size(), 6u);
}

TEST(QLJsonWriter, EscapesOnlyWhatJsonRequires) {
    engine::AutoreleasePool pool;
    QLArray* array = QLArray::create(QLString::create("\"\t\x01/\xC3\xA9\\\x1f"), nullptr);
    // Quote, backslash and control characters are escaped, with upper-case hex digits where there
    // is no short form. The slash and the UTF-8 bytes of the accented letter pass unchanged.
    EXPECT_EQ(QLJson::writeJson(array)->getString(), "[\"\\\"\\t\\u0001/\xC3\xA9\\\\\\u001F\"]");
    QLArray* cut = QLArray::create(QLString::create(std::string("ab\0cd", 5)), nullptr);
    EXPECT_EQ(QLJson::writeJson(cut)->getString(), "[\"ab\"]");
}

TEST(QLJsonWriter, NonFiniteNumbersAreWrittenAsZeroWithAWarningNamingTheirKey) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("record.json");
    // Old content in the file shows that a later write replaces it.
    persistencetest::writeFile(path, "previous");
    const float floatInfinity = std::numeric_limits<float>::infinity();
    struct Case { const char* what; QLNumber* bad; } cases[] = {
        {"NaN", QLNumber::create(std::nan(""))},
        {"infinity", QLNumber::create(std::numeric_limits<double>::infinity())},
        {"minus infinity", QLNumber::create(-std::numeric_limits<double>::infinity())},
        {"float infinity", QLNumber::create(floatInfinity)},
    };
    for (const auto& c : cases) {
        QLDictionary* inner = QLDictionary::create();
        inner->setObjectForKey(c.bad, "x");
        QLDictionary* dictionary = QLDictionary::create();
        // Puts the bad number under a key and at an array index, because the warning names its
        // place differently. The plain 0.0 beside them has to stay silent.
        dictionary->setObjectForKey(QLArray::create(inner, c.bad, QLNumber::create(0.0), nullptr), "nested");
        dictionary->setObjectForKey(QLNumber::create(1), "ok");

        engine::LogCapture log;
        QLString* text = QLJson::writeJson(dictionary);
        ASSERT_NE(text, nullptr) << c.what;
        // The replacement is written "0.0", not "0", so the value still reads back as a double.
        EXPECT_NE(text->getString().find("\"nested\":[{\"x\":0.0},0.0,0.0]"), std::string::npos) << c.what;
        EXPECT_NE(text->getString().find("\"ok\":1"), std::string::npos) << c.what;
        EXPECT_EQ(log.count("non-finite number of key \"x\" written as 0"), 1u) << c.what;
        EXPECT_EQ(log.count("non-finite number at index 1 written as 0"), 1u) << c.what;
        EXPECT_EQ(log.count("non-finite"), 2u) << c.what << ": a real 0 is not reported";
        // Runs after the log counts, since writing the same numbers again may add further
        // warnings.
        EXPECT_TRUE(QLJson::writeFile(dictionary, path)) << c.what;
        EXPECT_EQ(persistencetest::readFile(path), text->getString()) << c.what;
    }
    // The casts choose the overload; a null root writes nothing and returns null or false.
    EXPECT_EQ(QLJson::writeJson(static_cast<QLDictionary*>(nullptr)), nullptr);
    EXPECT_FALSE(QLJson::writeFile(static_cast<QLArray*>(nullptr), path));
}

TEST(QLJsonWriter, WritesFilesAndParsedDocuments) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("out.json");
    QLDictionary* dictionary = QLDictionary::create();
    dictionary->setObjectForKey(QLString::create("v"), "k");
    ASSERT_TRUE(QLJson::writeFile(dictionary, path));
    EXPECT_EQ(persistencetest::readFile(path), "{\"k\":\"v\"}");

    QLJsonObject* parsed = parse(" [ 1 , {\"a\" : 2.5} ] ");
    // Spaces from the source text are dropped, while the number kinds stay: 1 remains an integer
    // and 2.5 a double.
    EXPECT_EQ(QLJson::writeJson(parsed)->getString(), "[1,{\"a\":2.5}]");
    QLData* data = QLData::create(std::string("old"));
    // Replaces the old bytes of the given buffer. The view passed is the second element, yet the
    // whole document is written.
    EXPECT_TRUE(QLJson::writeData(parsed->getObjectAtIndex(1), *data));
    EXPECT_EQ(data->asString(), "[1,{\"a\":2.5}]");
    // A view that never parsed anything has no document to write.
    EXPECT_EQ(QLJson::writeJson(QLJsonObject::create()), nullptr);
}

namespace {

// Same types, kinds, texts and members; dictionaries compared by key, not by iteration order.
bool sameTree(engine::Ref* a, engine::Ref* b) {
    // Two nulls match; a null never matches an object.
    if (!a || !b) return a == b;
    if (QLNumber* x = engine::refCast<QLNumber>(a)) {
        QLNumber* y = engine::refCast<QLNumber>(b);
        // Kinds are compared before values, so an int 1 and a double 1.0 are different trees.
        if (!y || x->valueType() != y->valueType()) return false;
        switch (x->valueType()) {
        // Values from 2^63 up do not fit int64Value, so this kind is compared unsigned. The kinds
        // left for the default all fit in a signed 64-bit integer.
        case QLNumber::TYPE_UINT64: return x->uint64Value() == y->uint64Value();
        case QLNumber::TYPE_FLOAT:
        case QLNumber::TYPE_DOUBLE: return x->doubleValue() == y->doubleValue();
        default: return x->int64Value() == y->int64Value();
        }
    }
    if (QLString* x = engine::refCast<QLString>(a)) {
        QLString* y = engine::refCast<QLString>(b);
        return y && x->getString() == y->getString();
    }
    if (engine::isKindOf<QLNull>(a)) return engine::isKindOf<QLNull>(b);
    if (QLArray* x = engine::refCast<QLArray>(a)) {
        QLArray* y = engine::refCast<QLArray>(b);
        if (!y || x->count() != y->count()) return false;
        for (long i = 0; i < x->count(); ++i) {
            if (!sameTree(x->at(i), y->at(i))) return false;
        }
        return true;
    }
    if (QLDictionary* x = engine::refCast<QLDictionary>(a)) {
        QLDictionary* y = engine::refCast<QLDictionary>(b);
        // Equal counts, together with a match in y for every key of x, leave no room for extra
        // keys in y.
        if (!y || x->count() != y->count()) return false;
        for (const auto& entry : *x) {
            if (!sameTree(entry.second, y->objectForKey(entry.first))) return false;
        }
        return true;
    }
    // Types outside JSON never match, not even an object compared with itself.
    return false;
}

} // namespace

TEST(QLJsonReader, ReadsContainersAsAConvertedViewWould) {
    engine::AutoreleasePool pool;
    const std::string cases[] = {
        "{\"a\":1,\"a\":2,\"b\":[null,true,-0,5.0,2147483648,4294967296,-2147483649,9223372036854775808,"
        "18446744073709551616,-2147483648],\"c\":{\"k\\u0000x\":\"v\\u0000w\",\"e\":{},\"l\":[]}}",
        "[[[[1]]],{\"\":\"\"},\"caf\\u00e9\",1e-7]",
        "{\"QLCK\":\"QLC\",\"QLVK\":{\"1\":37,\"2\":\"x\"}}",
        "  7 ",
        "\"text\"",
        "null",
        std::string(QLJsonDocument::kMaxNestingDepth, '[') + std::string(QLJsonDocument::kMaxNestingDepth, ']'),
    };
    for (const std::string& text : cases) {
        QLJsonObject* view = parse(text);
        ASSERT_NE(view, nullptr) << text;
        // The casts give the branches one common pointer type. The number accessor comes last
        // because it also covers booleans.
        engine::Ref* expected = view->isArray() ? static_cast<engine::Ref*>(view->arrayValue())
                                : view->isDictionary() ? static_cast<engine::Ref*>(view->dictionaryValue())
                                : view->isString() ? static_cast<engine::Ref*>(view->stringValue())
                                : view->isNull() ? static_cast<engine::Ref*>(view->nullValue())
                                : view->numberValue();
        engine::Ref* read = QLJsonReader::newRefFromBytes(text.data(), text.size());
        EXPECT_TRUE(sameTree(read, expected)) << text;
        // The reader's result belongs to the caller, while the converted tree is left to the pool.
        if (read) read->release();
    }
    const std::string refused[] = {
        "", "[1,]", "{} x", "[\"a", std::string(QLJsonDocument::kMaxNestingDepth + 1, '[') +
        std::string(QLJsonDocument::kMaxNestingDepth + 1, ']'), std::string(500000, '['),
        std::string("[\"a\0b\"]", 7),
    };
    for (const std::string& text : refused) {
        // Only the first 20 characters are printed, because one refused text is 500000 brackets
        // long.
        EXPECT_EQ(QLJsonReader::newRefFromBytes(text.data(), text.size()), nullptr) << text.substr(0, 20);
    }
    EXPECT_EQ(QLJsonReader::newRefFromData(nullptr), nullptr);
}
