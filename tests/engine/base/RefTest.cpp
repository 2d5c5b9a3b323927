// Reference counts through the retaining containers and the autorelease pool.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace {

using engine::AutoreleasePool;
using engine::Ref;

// Counts its own destructions so a test sees exactly when the last reference went.
class Probe : public Ref {
public:
    // The counter is optional: with a null pointer the destruction goes uncounted. The int is
    // borrowed, so it must outlive the probe.
    explicit Probe(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed) ++*m_destroyed;
        if (m_onDestroy) m_onDestroy->autorelease();
    }
    // Returns its argument, so a test chooses through createAutoreleased<Probe>(ok) whether the
    // creation succeeds or fails.
    bool init(bool ok) { return ok; }
    // Autoreleased by this object's destructor: a pool drain meets a new object mid-drain.
    Ref* m_onDestroy = nullptr;

private:
    int* m_destroyed;
};

// Adds nothing but a second dynamic type, which lets the type tests at the end tell a subclass
// from its base.
class Derived : public Probe {};

// Follows the counts of two objects through four vectors. Each object starts at 1, the test's own
// reference, and every slot that holds it adds one, so each expected number is 1 plus the slots at
// that point.
TEST(EngineVector, RetainsEveryHeldReferenceAndReleasesOnRemoval) {
    int destroyed = 0;
    Probe* a = new Probe(&destroyed);
    Probe* b = new Probe(&destroyed);
    {
        engine::Vector<Probe*> v;
        v.pushBack(a);
        v.pushBack(nullptr); // never stored
        v.insert(0, a);      // one object twice: two references
        v.insert(5, b);      // past the end: ignored
        EXPECT_EQ(v.size(), 2u);
        EXPECT_EQ(a->getReferenceCount(), 3u);

        // A copy retains each slot again: a sits twice in v and twice in copy, so 3 + 2 = 5.
        engine::Vector<Probe*> copy(v);
        EXPECT_EQ(a->getReferenceCount(), 5u);
        engine::Vector<Probe*> assigned;
        assigned.pushBack(b);
        // Assignment gives up the old contents and retains the new ones: b falls from 2 to 1, and
        // a rises from 5 to 7.
        assigned = copy;
        EXPECT_EQ(b->getReferenceCount(), 1u);
        EXPECT_EQ(a->getReferenceCount(), 7u);
        assigned = assigned; // self-assignment keeps the counts
        EXPECT_EQ(a->getReferenceCount(), 7u);

        // Without a second argument only one occurrence goes, so v still holds a once for the
        // replace below.
        EXPECT_TRUE(v.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 6u);
        v.replace(0, b);
        EXPECT_EQ(a->getReferenceCount(), 5u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        v.replace(0, b); // replacing an object by itself must not free it
        EXPECT_EQ(b->getReferenceCount(), 2u);

        // From here the slots of a go away: copy gives up one of its two (5 to 4), then clearing
        // assigned gives up two (4 to 2).
        copy.erase(0);
        EXPECT_EQ(a->getReferenceCount(), 4u);
        assigned.clear();
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_TRUE(assigned.empty());

        // A move hands the slot over without touching the count: a stays at 2, the test's own
        // reference plus the one now in moved.
        engine::Vector<Probe*> moved(std::move(copy));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(moved.size(), 1u);
    }
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(EngineVector, OutOfRangeAnswersNullOrNothing) {
    engine::Vector<Probe*> v;
    EXPECT_EQ(v.at(0), nullptr);
    EXPECT_EQ(v.front(), nullptr);
    EXPECT_EQ(v.back(), nullptr);
    // These three calls have nothing to act on. They carry no expectation of their own; the test
    // only has to get past them with the vector still usable.
    v.erase(3);
    v.popBack();
    v.swap(0, 1);
    Probe* p = new Probe();
    v.pushBack(p);
    EXPECT_EQ(v.at(1), nullptr);
    EXPECT_EQ(v.getIndex(p), 0);
    EXPECT_FALSE(v.eraseObject(nullptr));
    v.clear();
    EXPECT_EQ(v.getIndex(p), -1);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
}

TEST(EngineVector, EraseAllReleasesEachOccurrence) {
    int destroyed = 0;
    Probe* p = new Probe(&destroyed);
    engine::Vector<Probe*> v;
    for (int i = 0; i < 3; ++i) v.pushBack(p);
    // Three slots plus the creation made 4, so 3 remain. The erase below takes all of them and
    // destroys the object, after which p must not be followed.
    p->release(); // the vector holds the only references
    EXPECT_TRUE(v.eraseObject(p, true));
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(destroyed, 1);
}

TEST(EngineMap, RetainsValuesUnderTextAndIntKeys) {
    int destroyed = 0;
    Probe* a = new Probe(&destroyed);
    Probe* b = new Probe(&destroyed);
    {
        engine::StringMap<Probe*> m;
        m.insert("a", a);
        m.insert("a", a); // same object again: still one reference
        m.insert("n", nullptr);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_FALSE(m.contains("n"));
        m.insert("a", b); // replacement releases the old value
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(m.at("a"), b);
        EXPECT_EQ(m.at("missing"), nullptr);

        engine::IntMap<Probe*> im;
        im.insert(7, a);
        im.insert(-2, b);
        // Now a is held by the test, im and copy (3), and b by the test, m, im and copy (4).
        engine::IntMap<Probe*> copy(im);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(b->getReferenceCount(), 4u);
        // The result tells whether the key was there, so the second erase of the same key answers
        // false and leaves the count alone.
        EXPECT_TRUE(copy.erase(7));
        EXPECT_FALSE(copy.erase(7));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        im.clear();
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 3u);
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(EngineAutoreleasePool, DrainReleasesOncePerAutorelease) {
    int destroyed = 0;
    AutoreleasePool pool;
    Probe* p = new Probe(&destroyed);
    // Creation and this retain make 2, and each autorelease below owes one release. The pool
    // therefore lists the same object twice, and the drain takes the count from 2 to 0.
    p->retain();
    p->autorelease();
    p->autorelease();
    EXPECT_TRUE(pool.contains(p));
    EXPECT_EQ(pool.size(), 2u);
    pool.drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(EngineAutoreleasePool, InnerPoolIsCurrentUntilItEnds) {
    int destroyed = 0;
    AutoreleasePool outer;
    Probe* kept = new Probe(&destroyed);
    // The object goes to the pool that is current at the time of the call, here outer. The inner
    // pool must neither take it over nor drain it.
    kept->autorelease();
    {
        AutoreleasePool inner;
        EXPECT_EQ(&AutoreleasePool::current(), &inner);
        (new Probe(&destroyed))->autorelease();
        EXPECT_TRUE(outer.contains(kept));
        EXPECT_EQ(outer.size(), 1u);
    }
    EXPECT_EQ(destroyed, 1); // the inner pool drained as it ended
    EXPECT_EQ(&AutoreleasePool::current(), &outer);
    outer.drain();
    EXPECT_EQ(destroyed, 2);
}

TEST(EngineAutoreleasePool, ObjectsAutoreleasedDuringADrainGoInTheSameDrain) {
    int destroyed = 0;
    AutoreleasePool pool;
    Probe* first = new Probe(&destroyed);
    // The second probe belongs to no pool until the destructor of first autoreleases it, in the
    // middle of the drain. A drain that walked only the entries present at its start would leave
    // it behind and count 1 instead of 2.
    first->m_onDestroy = new Probe(&destroyed);
    first->autorelease();
    pool.drain();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(EngineRef, CreateConventionAndTypeTests) {
    AutoreleasePool pool;
    // The single reference belongs to the pool, so the pointer is good only until the pool drains
    // or ends, unless someone retains it.
    Probe* ok = engine::createAutoreleased<Probe>(true);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getReferenceCount(), 1u);
    EXPECT_TRUE(pool.contains(ok));
    // A failed init gives null and leaves nothing in the pool, which still holds only ok.
    EXPECT_EQ(engine::createAutoreleased<Probe>(false), nullptr);
    EXPECT_EQ(pool.size(), 1u);

    Derived* d = engine::createAutoreleased<Derived>(true);
    Ref* asRef = d;
    EXPECT_TRUE(engine::isKindOf<Probe>(asRef));
    EXPECT_TRUE(engine::isKindOf<Derived>(asRef));
    // The cast hides the static type, so the answer has to come from the object itself, which is a
    // Probe and no Derived. A null pointer is of no kind.
    EXPECT_FALSE(engine::isKindOf<Derived>(static_cast<Ref*>(ok)));
    EXPECT_FALSE(engine::isKindOf<Probe>(static_cast<Ref*>(nullptr)));
    EXPECT_EQ(engine::refCast<Derived>(asRef), d);
    EXPECT_EQ(engine::refCast<Derived>(static_cast<Ref*>(ok)), nullptr);

    Probe* member = nullptr;
    // The first call takes the count from 1 to 2, and the second leaves it there. The pointer must
    // start as null or hold a retained object, since its old value is released.
    engine::assignRetained(member, ok);
    engine::assignRetained(member, ok); // self-assignment keeps it alive
    EXPECT_EQ(ok->getReferenceCount(), 2u);
    engine::safeRelease(member);
    EXPECT_EQ(member, nullptr);
    EXPECT_EQ(ok->getReferenceCount(), 1u);
}

} // namespace
