/*
 * Pins down how the containers convert stored values on reading, how many references they hold,
 * and how their random choices use the shared generator. Values are created into a local
 * autorelease pool, so each starts with one reference, and every place that stores it adds one.
 * The getter table runs through four forms of access, so a changed conversion has to hold for all
 * of them. The random test replays the same seed in a second generator, which makes the number of
 * draws part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Map.h"
#include "engine/base/Random.h"
#include "engine/base/Vector.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLDictionaryInt.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLDictionaryInt;
using quillo2d::QLNull;
using quillo2d::QLNumber;
using quillo2d::QLString;

namespace {

// What every scalar getter answers for one stored value, with the defaults 7 and true.
struct Scalars {
    int i;
    unsigned int u;
    int64_t i64;
    uint64_t u64;
    float f;
    double d;
    bool b;
};

// Holds a factory, not a stored object, so that each form gets a new value created inside the
// test's pool.
struct GetterCase {
    const char* name;
    std::function<engine::Ref*()> make; // null: nothing stored
    Scalars expected;
};

// The getters are called with these same fallbacks; 7 sets a missing value apart from the 0 that
// unreadable text converts to.
const Scalars kDefaults{7, 7u, 7, 7u, 7.0f, 7.0, true};

// A number is read from the front of a text: 12abc gives 12 and abc gives 0. As a bool, the empty
// text and FALSE are false, while abc is true although its number is 0. Null and array values
// count as missing and give the default, not 0.
std::vector<GetterCase> getterCases() {
    return {
        {"int number", [] { return QLNumber::create(42); }, {42, 42u, 42, 42u, 42.0f, 42.0, true}},
        {"double number", [] { return QLNumber::create(2.5); }, {2, 2u, 2, 2u, 2.5f, 2.5, true}},
        {"zero number", [] { return QLNumber::create(0); }, {0, 0u, 0, 0u, 0.0f, 0.0, false}},
        {"text 12abc", [] { return QLString::create("12abc"); }, {12, 12u, 12, 12u, 12.0f, 12.0, true}},
        {"letters", [] { return QLString::create("abc"); }, {0, 0u, 0, 0u, 0.0f, 0.0, true}},
        {"empty text", [] { return QLString::create(""); }, {0, 0u, 0, 0u, 0.0f, 0.0, false}},
        {"text false", [] { return QLString::create("FALSE"); }, {0, 0u, 0, 0u, 0.0f, 0.0, false}},
        // The 64-bit unsigned reading of a text goes through 32 bits.
        {"text -1", [] { return QLString::create("-1"); }, {-1, 4294967295u, -1, 4294967295u, -1.0f, -1.0, true}},
        {"null value", [] { return QLNull::create(); }, kDefaults},
        {"array", [] { return QLArray::create(); }, kDefaults},
        {"absent", nullptr, kDefaults},
    };
}

// Runs every scalar getter of one form; `read` stores the value and answers the getter's lookups.
template <typename Reader>
void expectScalars(const GetterCase& c, const std::string& form, Reader read) {
    // Without a factory a null reaches the form's store, which ignores it, so the lookup finds
    // nothing.
    const Scalars got = read(c.make ? c.make() : nullptr);
    const std::string name = form + ": " + c.name;
    EXPECT_EQ(got.i, c.expected.i) << name;
    EXPECT_EQ(got.u, c.expected.u) << name;
    EXPECT_EQ(got.i64, c.expected.i64) << name;
    EXPECT_EQ(got.u64, c.expected.u64) << name;
    EXPECT_EQ(got.f, c.expected.f) << name;
    EXPECT_EQ(got.d, c.expected.d) << name;
    EXPECT_EQ(got.b, c.expected.b) << name;
}

} // namespace

TEST(QLContainers, ScalarGettersConvertNumbersAndTextElseDefault) {
    engine::AutoreleasePool pool;
    engine::LogCapture log;
    for (const GetterCase& c : getterCases()) {
        expectScalars(c, "dictionary member", [](engine::Ref* value) {
            QLDictionary* d = QLDictionary::create();
            d->set(value, "k");
            return Scalars{d->tryToGetIntValue("k", 7), d->tryToGetUIntValue("k", 7u),
                           d->tryToGetInt64Value("k", int64_t(7)), d->tryToGetUInt64Value("k", uint64_t(7)),
                           d->tryToGetFloatValue("k", 7.0f), d->tryToGetDoubleValue("k", 7.0),
                           d->tryToGetBoolValue("k", true)};
        });
        // The static form takes the container as its first argument, which lets it answer for a
        // null one; the int dictionary and the array below mix both forms in one lambda.
        expectScalars(c, "dictionary static", [](engine::Ref* value) {
            QLDictionary* d = QLDictionary::create();
            d->set(value, "k");
            return Scalars{QLDictionary::tryToGetIntValue(d, "k", 7), QLDictionary::tryToGetUIntValue(d, "k", 7u),
                           QLDictionary::tryToGetInt64Value(d, "k", 7), QLDictionary::tryToGetUInt64Value(d, "k", 7),
                           QLDictionary::tryToGetFloatValue(d, "k", 7.0f), QLDictionary::tryToGetDoubleValue(d, "k", 7.0),
                           QLDictionary::tryToGetBoolValue(d, "k", true)};
        });
        expectScalars(c, "int dictionary", [](engine::Ref* value) {
            QLDictionaryInt* d = QLDictionaryInt::create();
            d->set(value, -3);
            return Scalars{d->tryToGetIntValue(-3, 7), d->tryToGetUIntValue(-3, 7u),
                           QLDictionaryInt::tryToGetInt64Value(d, -3, 7), d->tryToGetUInt64Value(-3, uint64_t(7)),
                           d->tryToGetFloatValue(-3, 7.0f), QLDictionaryInt::tryToGetDoubleValue(d, -3, 7.0),
                           d->tryToGetBoolValue(-3, true)};
        });
        expectScalars(c, "array", [](engine::Ref* value) {
            QLArray* a = QLArray::create();
            a->add(value);
            // The literal 0 would also convert to a null pointer and so bring the static overloads
            // into play; a long variable can only be an index.
            const long i = 0;
            return Scalars{a->tryToGetIntValue(i, 7), a->tryToGetUIntValue(i, 7u), a->tryToGetInt64Value(i, int64_t(7)),
                           QLArray::tryToGetUInt64Value(a, i, 7), a->tryToGetFloatValue(i, 7.0f),
                           QLArray::tryToGetDoubleValue(a, i, 7.0), a->tryToGetBoolValue(i, true)};
        });
    }
    // Reading a double 2.5 as an integer fits, so no conversion warned.
    EXPECT_TRUE(log.lines().empty());
}

// A missing container is treated like a missing value: the caller's default comes back, or 0 when
// none was given.
TEST(QLContainers, GettersOnNullContainersAndBadIndexesGiveTheDefault) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(QLDictionary::tryToGetIntValue(nullptr, "k", 7), 7);
    EXPECT_EQ(QLDictionary::tryToGetIntValue(nullptr, "k"), 0);
    EXPECT_EQ(QLDictionaryInt::tryToGetFloatValue(nullptr, 1, 2.5f), 2.5f);
    EXPECT_EQ(QLArray::tryToGetBoolValue(nullptr, 0, true), true);
    EXPECT_EQ(QLArray::tryToGetStringValue(nullptr, 0), nullptr);

    QLDictionary* d = QLDictionary::create();
    EXPECT_EQ(d->tryToGetIntValue("absent"), 0);
    EXPECT_EQ(d->tryToGetIntValue("absent", -9), -9);

    // The null ends the argument list, leaving two elements: index 2 is the first past the end,
    // and -1 does not count from the back.
    QLArray* a = QLArray::create(QLNumber::create(5), QLNumber::create(6), nullptr);
    for (long index : {-1L, 2L, 100L}) {
        EXPECT_EQ(a->tryToGetIntValue(index, 7), 7) << index;
        EXPECT_EQ(QLArray::tryToGetIntValue(a, index), 0) << index;
        EXPECT_EQ(a->objectAtIndex(index), nullptr) << index;
    }
    EXPECT_EQ(a->tryToGetIntValue(1L, 7), 6);
}

// Object getters return the stored object itself when its class fits, and otherwise the fallback,
// or null without one. The number getter can also convert text, but only when its last argument is
// true.
TEST(QLContainers, ObjectGettersMatchTheClass) {
    engine::AutoreleasePool pool;
    QLNumber* number = QLNumber::create(3);
    QLString* text = QLString::create("2e3");
    QLString* empty = QLString::create("");
    QLDictionary* child = QLDictionary::create();
    QLDictionaryInt* intChild = QLDictionaryInt::create();
    QLArray* list = QLArray::create();
    QLNumber* fallbackNumber = QLNumber::create(-1);
    QLString* fallbackText = QLString::create("fallback");

    QLDictionary* d = QLDictionary::create();
    d->set(number, "number");
    d->set(text, "text");
    d->set(empty, "empty");
    d->set(child, "child");
    d->set(intChild, "intChild");
    d->set(list, "list");

    EXPECT_EQ(d->tryToGetNumberValue("number", false), number);
    EXPECT_EQ(d->tryToGetNumberValue("text", fallbackNumber, false), fallbackNumber);
    QLNumber* converted = d->tryToGetNumberValue("text", fallbackNumber, true);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->valueType(), QLNumber::TYPE_DOUBLE);
    EXPECT_EQ(converted->doubleValue(), 2000.0);
    EXPECT_EQ(converted->getReferenceCount(), 1u); // autoreleased, not held by the dictionary
    // Empty text does convert: it gives an int 0, not null.
    QLNumber* zero = QLDictionary::tryToGetNumberValue(d, "empty", true);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->valueType(), QLNumber::TYPE_INT);
    EXPECT_EQ(zero->intValue(), 0);
    EXPECT_EQ(d->tryToGetNumberValue("list", true), nullptr);

    EXPECT_EQ(d->tryToGetStringValue("text"), text);
    EXPECT_EQ(d->tryToGetStringValue("number", fallbackText), fallbackText); // numbers are not turned into text
    EXPECT_EQ(d->tryToGetDictionaryValue("child"), child);
    // The two dictionary classes do not stand in for each other, in either direction; byInt below
    // checks the reverse.
    EXPECT_EQ(d->tryToGetDictionaryValue("intChild"), nullptr);
    EXPECT_EQ(d->tryToGetArrayValue("list"), list);
    EXPECT_EQ(d->tryToGetArrayValue("child"), nullptr);
    EXPECT_EQ(d->tryToGetIntValue("child", 4), 4);

    QLDictionaryInt* byInt = QLDictionaryInt::create();
    byInt->set(intChild, 1);
    byInt->set(child, 2);
    EXPECT_EQ(byInt->tryToGetDictionaryValue(1), intChild);
    EXPECT_EQ(byInt->tryToGetDictionaryValue(2), nullptr);

    QLArray* a = QLArray::create(text, child, nullptr);
    EXPECT_EQ(a->tryToGetNumberValue(0L, nullptr, false), nullptr);
    EXPECT_EQ(QLArray::tryToGetNumberValue(a, 0, true)->intValue(), 2000);
    EXPECT_EQ(QLArray::tryToGetDictionaryValue(a, 1), child);
}

// The contents in turn: a b c after the insert at the end, c b c after the replacement, b c after
// the remove, c b after the swap and b c after the reverse.
TEST(QLContainers, ArrayEditsKeepOneReferencePerElement) {
    engine::AutoreleasePool pool;
    QLNumber* a = QLNumber::create(1);
    QLNumber* b = QLNumber::create(2);
    QLNumber* c = QLNumber::create(3);
    QLArray* array = QLArray::create();
    array->add(a);
    array->add(nullptr);
    array->add(b);
    EXPECT_EQ(array->count(), 2);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    array->insert(2, c); // at count: appends
    EXPECT_EQ(array->getIndex(c), 2);
    // With three elements, -1 and 4 are out of range for an insert. The null values, the replace
    // at 3 and the swap with 3 are refused as well, so the list still reads a b c.
    for (long index : {-1L, 4L}) array->insert(index, c);
    array->insert(0, nullptr);
    array->replace(1, nullptr);
    array->replace(3, c);
    array->swap(0, array->count());
    EXPECT_EQ(array->count(), 3);
    EXPECT_EQ(c->getReferenceCount(), 2u);
    EXPECT_EQ(array->at(0), a);

    // Old and new element are the same object here, so releasing the old one before retaining the
    // new one could destroy it if the array held the last reference.
    array->replace(0, a); // with itself
    EXPECT_EQ(a->getReferenceCount(), 2u);
    array->replace(0, c);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(c->getReferenceCount(), 3u);

    array->remove(c); // only the first of the two
    EXPECT_EQ(array->count(), 2);
    EXPECT_EQ((*array)[0], b);
    EXPECT_EQ(array->getIndex(c), 1);
    EXPECT_EQ(array->getIndex(nullptr), -1);
    EXPECT_FALSE(array->contains(a));
    array->swap(0, 1);
    EXPECT_EQ(array->at(0), c);
    array->reverse();
    EXPECT_EQ(array->at(0), b);

    {
        QLArray copy(array);
        EXPECT_EQ(b->getReferenceCount(), 3u);
        // Appending an array to itself must stop at the two elements it had at the start; a loop
        // up to the growing count would not come to an end.
        copy.addObjectsFromArray(&copy);
        EXPECT_EQ(copy.count(), 4);
    }
    EXPECT_EQ(b->getReferenceCount(), 2u);

    array->removeLast();
    // removeLast took c, and index 5 is out of range and changes nothing, so c is back to the
    // pool's reference.
    array->removeAtIndex(5);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    array->clear();
    EXPECT_TRUE(array->empty());
    EXPECT_EQ(b->getReferenceCount(), 1u);
    array->removeLast();
}

TEST(QLContainers, ArrayCreationFromListsAndEngineVectors) {
    engine::AutoreleasePool pool;
    QLNumber* a = QLNumber::create(1);
    QLString* b = QLString::create("b");
    // The first null ends the list, so the a after it is not taken.
    QLArray* listed = QLArray::create(a, b, nullptr, a);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->count(), 2);

    engine::Vector<QLNumber*> vector;
    vector.pushBack(a);
    vector.pushBack(a);
    QLArray* fromVector = QLArray::create(vector);
    EXPECT_EQ(fromVector->count(), 2);
    EXPECT_EQ(a->getReferenceCount(), 6u); // own + listed + vector twice + array twice
    fromVector->add(vector);
    EXPECT_EQ(fromVector->count(), 4);

    // The cast picks the overload that copies an array; a null source gives an empty array, not
    // null. The 16 on the next line is not stored as an element either.
    EXPECT_TRUE(QLArray::create(static_cast<QLArray*>(nullptr))->empty());
    EXPECT_TRUE(QLArray::create(16)->empty());
}

TEST(QLContainers, DictionaryStoresKeepOneReferencePerValue) {
    engine::AutoreleasePool pool;
    QLNumber* a = QLNumber::create(1);
    QLNumber* b = QLNumber::create(2);
    QLDictionary* d = QLDictionary::create();
    // These are three names for one store: putting the same value under the same key again must
    // not add a second reference.
    d->setObjectForKey(a, "x");
    d->set(a, "x");
    d->insert(a, "x");
    EXPECT_EQ(a->getReferenceCount(), 2u);
    d->set(nullptr, "x");
    EXPECT_EQ(d->at("x"), a);
    d->set(b, "x");
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ((*d)["x"], b);
    EXPECT_EQ(d->objectForKey("y"), nullptr);

    d->set(a, "y");
    QLDictionary* other = QLDictionary::create();
    other->set(a, "x");
    other->set(b, "z");
    // Merging overwrites x with a and adds z, while y stays: three keys, with a under two of them.
    // The null dictionary that follows changes nothing.
    d->set(other);
    d->set(static_cast<QLDictionary*>(nullptr));
    EXPECT_EQ(d->count(), 3);
    EXPECT_EQ(d->at("x"), a);
    long seen = 0;
    for (const auto& entry : *d) seen += entry.second == a ? 1 : 0;
    EXPECT_EQ(seen, 2);

    d->remove("x");
    d->removeObjectForKey("absent");
    EXPECT_FALSE(d->contains("x"));
    EXPECT_EQ(a->getReferenceCount(), 3u); // own, d["y"], other["x"]
    d->clear();
    EXPECT_TRUE(d->empty());
    EXPECT_EQ(a->getReferenceCount(), 2u);

    engine::StringMap<QLNumber*> map;
    map.insert("m", b);
    QLDictionary* fromMap = QLDictionary::create(map);
    EXPECT_EQ(fromMap->at("m"), b);
    QLDictionaryInt* byInt = QLDictionaryInt::create();
    engine::IntMap<QLNumber*> intMap;
    intMap.insert(4, a);
    byInt->set(intMap);
    byInt->set(b, 4);
    EXPECT_EQ(byInt->at(4), b);
    byInt->removeAllObjects();
    EXPECT_EQ(byInt->size(), 0);

    // A key read from the dictionary itself, whose entry the store replaces.
    QLDictionary* single = QLDictionary::create();
    single->set(a, "only");
    // The key argument refers into the entry being replaced, so the store must not use it after
    // that entry is dropped.
    single->set(b, single->begin()->first);
    EXPECT_EQ(single->count(), 1);
    EXPECT_EQ(single->at("only"), b);
}

// Copies are shallow: the three references are the pool's, the source's and the copy's, and an
// element added to the list through one dictionary shows in the other.
TEST(QLContainers, DictionaryCopiesShareTheirValues) {
    engine::AutoreleasePool pool;
    QLArray* nested = QLArray::create();
    QLDictionary* source = QLDictionary::create();
    source->set(nested, "list");
    QLDictionary* copy = QLDictionary::create(source);
    EXPECT_EQ(nested->getReferenceCount(), 3u);
    copy->tryToGetArrayValue("list")->add(QLNumber::create(9));
    EXPECT_EQ(source->tryToGetArrayValue("list")->count(), 1);
    EXPECT_TRUE(QLDictionary::create(static_cast<QLDictionary*>(nullptr))->empty());
    QLDictionaryInt* intSource = QLDictionaryInt::create(8);
    intSource->set(nested, 1);
    EXPECT_EQ(QLDictionaryInt::create(intSource)->at(1), nested);
}

TEST(QLContainers, RandomOrderAndChoiceFollowTheSharedGenerator) {
    engine::AutoreleasePool pool;
    constexpr uint32_t kSeed = 77;
    std::vector<QLNumber*> numbers;
    QLArray* array = QLArray::create();
    for (int i = 0; i < 6; ++i) {
        numbers.push_back(QLNumber::create(i));
        array->add(numbers.back());
    }

    // Both generators start from one seed, so they stay in step only while the containers draw
    // exactly as often, and over the same ranges, as the reference.
    engine::reseedSharedRandomEngine(kSeed);
    std::mt19937 reference(kSeed);
    array->randomSwapObjects();
    std::vector<QLNumber*> scratch = numbers;
    // The shuffle draws without putting back: each pick is removed before the next, so six
    // elements take ranges 0..5 down to 0..1, five draws. The last element is placed without a
    // draw, which is why a single-element array leaves the generator untouched.
    for (long i = 0; i < array->count(); ++i) {
        const int last = static_cast<int>(scratch.size()) - 1;
        const int pick = last == 0 ? 0 : std::uniform_int_distribution<int>(0, last)(reference);
        EXPECT_EQ(array->at(i), scratch[pick]) << i;
        scratch.erase(scratch.begin() + pick);
    }
    for (QLNumber* n : numbers) EXPECT_EQ(n->getReferenceCount(), 2u);

    QLArray* single = QLArray::create(numbers[0], nullptr);
    single->randomSwapObjects();
    EXPECT_EQ(QLArray::create()->getRandomObject(), nullptr);
    EXPECT_EQ(QLDictionary::create()->getRandomObject(), nullptr);
    // Each side takes one raw number here, so the two remain in step for the choices below.
    EXPECT_EQ(engine::sharedRandomEngine()(), reference()); // nothing drawn above

    EXPECT_EQ(array->getRandomObject(), array->at(std::uniform_int_distribution<long>(0, 5)(reference)));
    QLDictionaryInt* byInt = QLDictionaryInt::create();
    for (int i = 0; i < 6; ++i) byInt->set(numbers[i], i * 10);
    std::vector<engine::Ref*> order;
    // The choice is a position in iteration order, not a key; the keys 0, 10 and so on up to 50
    // would expose a mix-up.
    for (const auto& entry : *byInt) order.push_back(entry.second);
    EXPECT_EQ(byInt->getRandomObject(), order[std::uniform_int_distribution<long>(0, 5)(reference)]);
}
