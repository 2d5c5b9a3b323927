/*
 * Exercises the conversion between property list files, engine values and QL containers in both
 * directions. Where the file format itself matters, an external interop command writes or reads
 * the file, so a mistake shared by the helper's own reader and writer cannot cancel itself out.
 * Tests open an autorelease pool before they create any QL object and keep their files in a
 * scratch folder. Results of the create functions are left to that pool, while results of the new
 * functions are released or deleted by the test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLPlistHelper.h"
#include "framework/core/QLString.h"
#include "PersistenceTestSupport.h"

using namespace quillo2d;

namespace {

// Swaps the shared resource root for one scope. Restoring in the destructor also covers the early
// return a failed ASSERT makes, so later tests do not inherit a scratch folder as their root.
class ResourceRootScope {
public:
    // The old root is read in the initializer list, before the body replaces it. Read any later,
    // it would be the new root, and the destructor would restore nothing.
    explicit ResourceRootScope(const std::string& root)
        : m_previous(engine::FileUtils::getInstance()->getResourceRoot()) {
        engine::FileUtils::getInstance()->setResourceRoot(root);
    }
    ~ResourceRootScope() { engine::FileUtils::getInstance()->setResourceRoot(m_previous); }

private:
    std::string m_previous;
};

// Answers -1 when the cast yields null, so an entry that is missing or of another class shows up
// as a failed comparison and not as a null dereference.
int kindOf(engine::Ref* ref) {
    QLNumber* number = engine::refCast<QLNumber>(ref);
    return number ? number->valueType() : -1;
}

} // namespace

TEST(QLPlistHelper, ReadsWhatAnIndependentWriterWrote) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    bool ran = false;
    // The single quotes keep the path one argument even if it holds spaces. Everything below needs
    // the file, so the test stops if the command did not run.
    persistencetest::runInterop("plist-write '" + folder.file("map.plist") + "'", &ran);
    ASSERT_TRUE(ran);

    // From here on a bare name such as map.plist resolves inside the scratch folder. The full path
    // used at the end of the test is accepted as well.
    ResourceRootScope root(folder.path());
    QLDictionary* map = QLPlistHelper::createDictionaryWithPlist("map.plist");
    ASSERT_NE(map, nullptr);
    // Eight is the number of top-level keys looked up below, so an extra or lost entry shows here.
    EXPECT_EQ(map->count(), 8);
    EXPECT_EQ(map->tryToGetStringValue("name")->getString(), "Main map");
    // The kind is checked apart from the value, because reading 42 as an int does not show which
    // number type was stored.
    EXPECT_EQ(kindOf(map->objectForKey("count")), QLNumber::TYPE_INT);
    EXPECT_EQ(map->tryToGetIntValue("count"), 42);
    EXPECT_EQ(map->tryToGetIntValue("negative"), -7);
    EXPECT_EQ(kindOf(map->objectForKey("ratio")), QLNumber::TYPE_DOUBLE);
    EXPECT_DOUBLE_EQ(map->tryToGetDoubleValue("ratio"), 0.25);
    EXPECT_EQ(kindOf(map->objectForKey("enabled")), QLNumber::TYPE_BOOL);
    EXPECT_TRUE(map->tryToGetBoolValue("enabled"));
    // The fallback passed is true, so a false answer has to come from the stored entry and not
    // from a missing key.
    EXPECT_FALSE(map->tryToGetBoolValue("hidden", true));

    QLArray* levels = map->tryToGetArrayValue("levels");
    ASSERT_NE(levels, nullptr);
    // Indexes up to 4 are read next, so a shorter array has to end the test here.
    ASSERT_EQ(levels->count(), 5);
    EXPECT_EQ(QLArray::tryToGetIntValue(levels, 2), 3);
    EXPECT_EQ(QLArray::tryToGetStringValue(levels, 3)->getString(), "four");
    EXPECT_DOUBLE_EQ(QLArray::tryToGetDictionaryValue(levels, 4)->tryToGetDoubleValue("deep"), 5.5);
    QLDictionary* pages = map->tryToGetDictionaryValue("pages");
    EXPECT_EQ(pages->tryToGetDictionaryValue("first")->tryToGetStringValue("range")->getString(), "1,20");
    EXPECT_TRUE(pages->tryToGetArrayValue("empty")->empty());

    // The root is a dictionary, so reading it as an array gives an empty one, not null.
    QLArray* asArray = QLPlistHelper::createArrayWithPlist(folder.file("map.plist"));
    ASSERT_NE(asArray, nullptr);
    EXPECT_TRUE(asArray->empty());
}

// Separates two outcomes callers must tell apart: a file that does not exist gives null, by
// relative name or full path, while a file whose root is the other container type gives an empty
// object.
TEST(QLPlistHelper, MissingFilesGiveNull) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    ResourceRootScope root(folder.path());
    EXPECT_EQ(QLPlistHelper::createDictionaryWithPlist("nowhere.plist"), nullptr);
    EXPECT_EQ(QLPlistHelper::createDictionaryWithPlist(folder.file("nowhere.plist")), nullptr);
    EXPECT_EQ(QLPlistHelper::newArrayWithPlist(folder.file("nowhere.plist")), nullptr);

    persistencetest::writeFile(folder.file("list.plist"),
                               "<plist version=\"1.0\"><array><integer>4</integer></array></plist>");
    // The new functions hand over a reference, so the result must be released by hand, unlike the
    // pooled objects from the create functions.
    QLDictionary* asDictionary = QLPlistHelper::newDictionaryWithPlist("list.plist");
    ASSERT_NE(asDictionary, nullptr);
    EXPECT_TRUE(asDictionary->empty());
    asDictionary->release();
    QLArray* list = QLPlistHelper::newArrayWithPlist("list.plist");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QLArray::tryToGetIntValue(list, 0), 4);
    list->release();
}

// Feeds nested engine values through the conversion. None values vanish from containers, and
// integer keys turn into decimal text keys.
TEST(QLPlistHelper, ConvertsEveryValueTag) {
    engine::AutoreleasePool pool;
    engine::ValueMapIntKey intKeys;
    intKeys.emplace(7, engine::Value(1));
    intKeys.emplace(-2, engine::Value("minus"));
    // A none value under a key is dropped together with its key, so the three entries here become
    // the two counted below.
    intKeys.emplace(3, engine::Value());
    engine::ValueVector vector;
    // A byte has to be read as unsigned: 200 taken as a signed 8-bit value would be -56.
    vector.push_back(engine::Value(static_cast<unsigned char>(200)));
    vector.push_back(engine::Value());
    // 4000000000 lies above the int maximum of 2147483647, so it survives only if the number stays
    // unsigned.
    vector.push_back(engine::Value(4000000000u));
    vector.push_back(engine::Value(1.5f));
    vector.push_back(engine::Value(engine::Value(intKeys)));

    // The returned reference belongs to the test, and the release near the end balances it. The
    // cast only changes the pointer's type.
    QLArray* array = engine::refCast<QLArray>(QLPlistHelper::newRefFromValue(engine::Value(vector)));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 4); // the none value is dropped and the next moves up
    EXPECT_EQ(kindOf(array->at(0)), QLNumber::TYPE_INT);
    EXPECT_EQ(QLArray::tryToGetIntValue(array, 0), 200);
    EXPECT_EQ(kindOf(array->at(1)), QLNumber::TYPE_UINT);
    EXPECT_EQ(QLArray::tryToGetUIntValue(array, 1), 4000000000u);
    EXPECT_EQ(kindOf(array->at(2)), QLNumber::TYPE_FLOAT);
    // The map sat at index 4 of the vector and moved to 3 when the none value at index 1 was
    // dropped.
    QLDictionary* keyed = QLArray::tryToGetDictionaryValue(array, 3);
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(keyed->count(), 2);
    EXPECT_EQ(keyed->tryToGetIntValue("7"), 1);
    EXPECT_EQ(keyed->tryToGetStringValue("-2")->getString(), "minus");
    array->release();
    // At the top level there is no container to drop it from, so a none value becomes a null
    // pointer, not a QLNull object.
    EXPECT_EQ(QLPlistHelper::newRefFromValue(engine::Value()), nullptr);
}

// Goes the other way, from QL objects to engine values and then to files, and pins down what gets
// dropped: QLNull, QLDictionaryInt and integers that are too wide.
TEST(QLPlistHelper, WritesWhatAPropertyListCanHold) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    // The trailing nullptr ends the argument list. QLNull is a real object, so it counts as an
    // element and does not end the list early.
    QLArray* numbers = QLArray::create(QLNumber::create(1), QLNull::create(), QLNumber::create(2), nullptr);
    // The converted containers and values are plain heap objects owned by the caller, hence
    // unique_ptr and not release().
    std::unique_ptr<engine::ValueVector> vector(QLPlistHelper::newValueVectorFromQLArray(numbers));
    ASSERT_TRUE(vector);
    ASSERT_EQ(vector->size(), 2u);
    EXPECT_EQ((*vector)[1].getType(), engine::Value::Type::INTEGER);
    EXPECT_EQ((*vector)[1].asInt(), 2);

    {
        // Wider than a property list integer: left out with a log line, not cut to 0.
        engine::LogCapture log;
        // The low 32 bits of 2^40 are all zero, so plain narrowing would silently store 0. The
        // cast comes before the shift because shifting a 32-bit int by 40 is undefined.
        std::unique_ptr<engine::Value> cut(QLPlistHelper::newValueFromQLNumber(QLNumber::create(static_cast<int64_t>(1) << 40)));
        EXPECT_FALSE(cut);
        EXPECT_TRUE(log.contains("leaves out 1099511627776"));
    }
    // Signedness and float width must survive the conversion. The 64-bit unsigned 9 fits, so it
    // takes the same UNSIGNED type as the 32-bit 5.
    struct Case { QLNumber* number; engine::Value::Type type; } cases[] = {
        {QLNumber::create(5u), engine::Value::Type::UNSIGNED},
        {QLNumber::create(static_cast<uint64_t>(9)), engine::Value::Type::UNSIGNED},
        {QLNumber::create(true), engine::Value::Type::BOOLEAN},
        {QLNumber::create(0.5f), engine::Value::Type::FLOAT},
        {QLNumber::create(0.5), engine::Value::Type::DOUBLE},
    };
    for (const auto& c : cases) {
        std::unique_ptr<engine::Value> value(QLPlistHelper::newValueFromQLNumber(c.number));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->getType(), c.type) << c.number->valueType();
    }
    EXPECT_EQ(QLPlistHelper::newValueFromQLNumber(nullptr), nullptr);
    EXPECT_EQ(QLPlistHelper::newValueMapFromQLDictionary(nullptr), nullptr);
    EXPECT_EQ(QLPlistHelper::newValueVectorFromQLArray(nullptr), nullptr);

    QLDictionary* dictionary = QLDictionary::create();
    dictionary->setObjectForKey(QLString::create("Main map"), "name");
    dictionary->setObjectForKey(QLNumber::create(42), "count");
    dictionary->setObjectForKey(QLNumber::create(0.25), "ratio");
    dictionary->setObjectForKey(QLNumber::create(false), "hidden");
    dictionary->setObjectForKey(numbers, "levels");
    // QLDictionaryInt and QLNull have no counterpart in the written file. Their entries are
    // skipped and the write still succeeds.
    dictionary->setObjectForKey(QLDictionaryInt::create(), "skipped");
    dictionary->setObjectForKey(QLNull::create(), "nothing");
    QLDictionary* inner = QLDictionary::create();
    inner->setObjectForKey(QLString::create("1,20"), "range");
    dictionary->setObjectForKey(inner, "page");

    const std::string path = folder.file("written.plist");
    ASSERT_TRUE(QLPlistHelper::writeDictionaryToFile(dictionary, path));
    bool ran = false;
    const std::string read = persistencetest::runInterop("plist-read '" + path + "'", &ran);
    ASSERT_TRUE(ran);
    // Comparing the whole text also catches stray keys. The keys appear in alphabetical order, not
    // in the order they were set, and levels has lost its null.
    EXPECT_EQ(read, "{\"count\": 42, \"hidden\": false, \"levels\": [1, 2], \"name\": \"Main map\", "
                    "\"page\": {\"range\": \"1,20\"}, \"ratio\": 0.25}\n");

    QLDictionary* back = QLPlistHelper::createDictionaryWithPlist(path);
    ASSERT_NE(back, nullptr);
    // Eight entries were set, and without "skipped" and "nothing" six remain.
    EXPECT_EQ(back->count(), 6);

    ASSERT_TRUE(QLPlistHelper::writeArrayToFile(numbers, folder.file("array.plist")));
    EXPECT_EQ(persistencetest::runInterop("plist-read '" + folder.file("array.plist") + "'", &ran), "[1, 2]\n");
    EXPECT_FALSE(QLPlistHelper::writeDictionaryToFile(nullptr, path));
    // Missing parent folders are not created; the write reports false.
    EXPECT_FALSE(QLPlistHelper::writeArrayToFile(numbers, folder.file("no/such/folder/array.plist")));
}

// Follows each number through a file and back. The value decides, not the declared type: a 64-bit
// -5 is kept, while an unsigned 3000000000 is left out because it exceeds 2147483647.
TEST(QLPlistHelper, NumbersWiderThanAPropertyListIntegerAreLeftOut) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    struct Case {
        const char* key;
        QLNumber* number;
        bool kept;
        // Means something only for kept rows. A double holds every 32-bit integer exactly, so one
        // column serves all number types.
        double readBack;
    } cases[] = {
        {"int max", QLNumber::create(INT32_MAX), true, 2147483647.0},
        {"int min", QLNumber::create(INT32_MIN), true, -2147483648.0},
        {"unsigned small", QLNumber::create(7u), true, 7},
        {"unsigned wide", QLNumber::create(3000000000u), false, 0},
        {"64-bit in range", QLNumber::create(static_cast<int64_t>(-5)), true, -5},
        {"64-bit 2^40", QLNumber::create(static_cast<int64_t>(1) << 40), false, 0},
        {"64-bit 2^63-1", QLNumber::create(INT64_MAX), false, 0},
        {"64-bit min", QLNumber::create(INT64_MIN), false, 0},
        {"unsigned 64-bit small", QLNumber::create(static_cast<uint64_t>(9)), true, 9},
        {"unsigned 64-bit 2^63", QLNumber::create(static_cast<uint64_t>(1) << 63), false, 0},
        {"float", QLNumber::create(2.5f), true, 2.5},
        {"double", QLNumber::create(1e300), true, 1e300},
    };
    QLDictionary* dictionary = QLDictionary::create();
    // Counted from the table, so a new row adjusts the expected number of log lines by itself.
    size_t leftOut = 0;
    for (const auto& c : cases) {
        dictionary->setObjectForKey(c.number, c.key);
        if (!c.kept) ++leftOut;
    }
    // Capturing starts right before the write, so messages from building the dictionary cannot
    // enter the count.
    engine::LogCapture log;
    const std::string path = folder.file("numbers.plist");
    ASSERT_TRUE(QLPlistHelper::writeDictionaryToFile(dictionary, path));
    EXPECT_EQ(log.count("wider than a property list integer"), leftOut);

    QLDictionary* back = QLPlistHelper::createDictionaryWithPlist(path);
    ASSERT_NE(back, nullptr);
    for (const auto& c : cases) {
        QLNumber* number = engine::refCast<QLNumber>(back->objectForKey(c.key));
        // Tests both ways: a kept number must come back, and a dropped one must leave no entry,
        // not even a 0.
        EXPECT_EQ(number != nullptr, c.kept) << c.key;
        if (number && c.kept) {
            EXPECT_DOUBLE_EQ(number->doubleValue(), c.readBack) << c.key;
        }
    }
}
