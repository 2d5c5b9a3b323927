/*
 * Drives a record through the whole save path and back, and checks that files which are damaged,
 * foreign or only partly written are refused. The usual round trip starts with sampleRecord: the
 * archiver calls encodeWithCoder on it, wraps the result as JSON, enciphers it with the key and
 * writes the file. Reading reverses this and yields a QLCoder, from which initWithCoder fills a
 * fresh Record. Each test opens an AutoreleasePool first, because the objects it creates are
 * autoreleased, and those that touch the disk work in a ScratchFolder of their own. FileSizeLimit
 * imitates a full disk, and the last two tests exchange files with an outside program.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLCoding.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLEncryptRC4.h"
#include "framework/core/QLJsonDocument.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "PersistenceTestSupport.h"

using namespace quillo2d;

namespace {

// Two tests search the captured log for this exact text, so it must stay a phrase that no ordinary
// message would contain.
const std::string kKey = "test-save-key";

// A saved record: a few typed fields and a nested record.
class Record : public QLCoding {
public:
    // The new record goes straight to the current pool, so the caller owns no reference and a pool
    // must be alive. Child records are made with plain new instead, because the parent keeps that
    // first reference itself.
    static Record* create() {
        Record* record = new Record();
        record->autorelease();
        return record;
    }
    // The child's own destructor does the same, so releasing the top record lets go of the whole
    // chain.
    ~Record() override { engine::safeRelease(m_child); }

    // A null child writes no key at all, so on reading an absent "child" means there was none. A
    // present child goes through encodeObjectForKey, which runs this same method on it and stores
    // the outcome as a nested wrapper. The key texts must match those in initWithCoder exactly.
    void encodeWithCoder(QLCoder* coder) override {
        if (!m_writes) return;
        coder->encodeIntForKey(m_level, "level");
        coder->encodeFloatForKey(m_speed, "speed");
        coder->encodeDoubleForKey(m_ratio, "ratio");
        coder->encodeBoolForKey(m_sound, "sound");
        coder->encodeInt64ForKey(m_coins, "coins");
        coder->encodeStringForKey(m_name, "name");
        if (m_child) coder->encodeObjectForKey(m_child, "child");
    }
    // Each field passes its present value as the default, so a key that is missing from the
    // archive leaves that field as it was. That is what lets an archive with fewer fields still be
    // read, and what lets a test preset a field to find out whether its key was there.
    void initWithCoder(QLCoder* coder) override {
        m_level = coder->decodeIntForKey("level", m_level);
        m_speed = coder->decodeFloatForKey("speed", m_speed);
        m_ratio = coder->decodeDoubleForKey("ratio", m_ratio);
        m_sound = coder->decodeBoolForKey("sound", m_sound);
        m_coins = coder->decodeInt64ForKey("coins", m_coins);
        QLString* name = coder->decodeStringForKey("name");
        if (name) m_name = name->getString();
        if (QLCoder* child = coder->decodeObjectForKey("child")) {
            // The child is read completely before the old one is released and replaced. The record
            // from new starts with one reference, which m_child takes over, so it needs no retain
            // here.
            Record* record = new Record();
            record->initWithCoder(child);
            engine::safeRelease(m_child);
            m_child = record;
        }
    }

    // When false, encodeWithCoder returns before its first key and the coder stays empty.
    bool m_writes = true;
    int m_level = 0;
    float m_speed = 0;
    double m_ratio = 0;
    bool m_sound = false;
    int64_t m_coins = 0;
    std::string m_name;
    // Owned: whoever assigns it hands over a reference, and the destructor gives it back.
    Record* m_child = nullptr;
};

// The values are picked to strain the format. 0.1f has no exact binary form, 5000000000 does not
// fit in 32 bits, and the quotes in the name have to be escaped in JSON. The child sets only its
// level and name, so its other fields travel as defaults.
Record* sampleRecord() {
    Record* record = Record::create();
    record->m_level = 37;
    record->m_speed = 0.1f;
    record->m_ratio = 2.5;
    record->m_sound = true;
    record->m_coins = 5000000000LL;
    record->m_name = "Player \"one\"";
    record->m_child = new Record();
    record->m_child->m_level = 4;
    record->m_child->m_name = "child";
    return record;
}

// Builds archives that the archiver would not write itself. The cipher changes its buffer in
// place, so the text is taken by value and the caller's string stays readable. The readers accept
// the result directly, so an archive is the enciphered JSON and nothing more.
std::string enciphered(std::string bytes, const std::string& key) {
    QLEncryptRC4::cipher(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), key);
    return bytes;
}

} // namespace

TEST(QLCoder, TypedValuesComeBackThroughAnArchive) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    Record* record = sampleRecord();
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(record, path, kKey));

    // Starts as false, so the assertion after the call holds only if the reader sets it.
    bool ok = false;
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(coder, nullptr);
    Record* back = Record::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->m_level, 37);
    // Exact equality is intended. Widening 0.1f to double loses nothing, the text keeps enough
    // digits to restore that double, and narrowing it gives the same float again.
    EXPECT_EQ(back->m_speed, 0.1f);
    EXPECT_EQ(back->m_ratio, 2.5);
    EXPECT_TRUE(back->m_sound);
    EXPECT_EQ(back->m_coins, 5000000000LL);
    EXPECT_EQ(back->m_name, "Player \"one\"");
    ASSERT_NE(back->m_child, nullptr);
    EXPECT_EQ(back->m_child->m_level, 4);
    EXPECT_EQ(back->m_child->m_name, "child");

    // Readings follow the JSON number kinds, and the number decoders take any kind.
    QLDictionary* fields = coder->getEncodeDic();
    EXPECT_EQ(engine::refCast<QLNumber>(fields->objectForKey("speed"))->valueType(), QLNumber::TYPE_DOUBLE);
    EXPECT_EQ(coder->decodeIntForKey("sound"), 1);
    EXPECT_EQ(coder->decodeIntForKey("name", -3), -3); // a text is never parsed
    EXPECT_EQ(coder->decodeIntForKey("absent", 9), 9);
    // Unlike the number decoders, these do not convert. "child" has already become a coder, so it
    // is no longer a dictionary, and the number under "level" is neither an object nor a text. A
    // mismatch gives null, just as a missing key does.
    EXPECT_EQ(coder->decodeDictionaryForKey("child"), nullptr);
    EXPECT_EQ(coder->decodeObjectForKey("level"), nullptr);
    EXPECT_EQ(coder->decodeStringForKey("level"), nullptr);
}

// JSON digits carry no width, so a 5 stored as a 64-bit integer comes back as TYPE_INT. Code that
// needs 64 bits should go through decodeInt64ForKey, which accepts either kind, and not rely on
// valueType.
TEST(QLCoder, SmallIntegersReadBackAsInt) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    QLDictionary* dictionary = QLDictionary::create();
    QLCoder* coder = QLCoder::create(dictionary);
    coder->encodeInt64ForKey(5, "coins");
    coder->encodeIntForKey(1, "twice");
    // A second value under the same key replaces the first, so "twice" reads back as 2.
    coder->encodeIntForKey(2, "twice");
    // The coder writes into the dictionary it was given and not into a copy. That is why archiving
    // the dictionary below saves what was encoded through the coder.
    EXPECT_EQ(coder->getEncodeDic(), dictionary);
    ASSERT_TRUE(QLKeyedArchiver::archiveDictionaryToFile(dictionary, folder.file("d.bin"), kKey));

    QLDictionary* back = QLKeyedArchiver::unarchiveDictionaryWithFile(folder.file("d.bin"), kKey);
    ASSERT_NE(back, nullptr);
    QLCoder* reader = QLCoder::create(back);
    EXPECT_EQ(engine::refCast<QLNumber>(back->objectForKey("coins"))->valueType(), QLNumber::TYPE_INT);
    EXPECT_EQ(reader->decodeInt64ForKey("coins"), 5);
    EXPECT_EQ(reader->decodeIntForKey("twice"), 2);
    // Without a dictionary the coder makes its own, so getEncodeDic can be used straight after
    // create.
    EXPECT_NE(QLCoder::create(nullptr)->getEncodeDic(), nullptr);
}

TEST(QLCoder, AnObjectThatWritesNothingIsAnEmptyWrapper) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    Record* silent = Record::create();
    silent->m_writes = false;
    // An empty key leaves the text unenciphered, which lets the file be compared as plain JSON.
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(silent, folder.file("empty.bin"), ""));
    // Members follow the dictionary's own iteration order.
    const std::string text = persistencetest::readFile(folder.file("empty.bin"));
    EXPECT_TRUE(text == "{\"QLCK\":\"QLC\",\"QLVK\":{}}" || text == "{\"QLVK\":{},\"QLCK\":\"QLC\"}") << text;

    bool ok = false;
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(folder.file("empty.bin"), "", &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(coder, nullptr);
    EXPECT_TRUE(coder->getEncodeDic()->empty());
    // An empty coder is a valid one: each decoder falls back to the given default, or to false or
    // null where none is given.
    EXPECT_EQ(coder->decodeFloatForKey("speed", 1.5f), 1.5f);
    EXPECT_FALSE(coder->decodeBoolForKey("sound"));
    EXPECT_EQ(coder->decodeArrayForKey("list"), nullptr);
}

// Encoding a container builds new containers and filters them on the way. The three dictionary
// entries become two because the null goes, and the three list elements become two for the same
// reason, while the record turns into a wrapper dictionary. One warning is logged for each value
// dropped.
TEST(QLCoder, EncodedCopiesLeaveOutWhatJsonCannotHold) {
    engine::AutoreleasePool pool;
    QLDictionary* source = QLDictionary::create();
    source->setObjectForKey(QLNumber::create(3), "n");
    source->setObjectForKey(QLNull::create(), "null");
    // The final nullptr ends the argument list and is not an element; the QLNull before it is a
    // real one.
    source->setObjectForKey(QLArray::create(QLNull::create(), QLString::create("s"), sampleRecord(), nullptr), "list");

    engine::LogCapture log;
    QLCoder* coder = QLCoder::create();
    coder->encodeDictionaryForKey(source, "dict");
    // Both counts are taken right after this one encode. The capture stays open while
    // encodeDictionaryToArray walks the same source again further down, so they must not move
    // below it.
    EXPECT_EQ(log.count("QLCoder unsupport object found in dictionary!"), 1u);
    EXPECT_EQ(log.count("QLCoder unsupport object found in array!"), 1u);

    QLDictionary* copy = coder->decodeDictionaryForKey("dict");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->count(), 2);
    // Only the containers are new. A change made to this number through the source would therefore
    // show in the copy too.
    EXPECT_EQ(copy->objectForKey("n"), source->objectForKey("n")); // numbers are shared
    QLArray* list = copy->tryToGetArrayValue("list");
    ASSERT_EQ(list->count(), 2);
    // The leading null was dropped, so the record has moved from index 2 to index 1.
    QLDictionary* wrapper = QLArray::tryToGetDictionaryValue(list, 1);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->tryToGetStringValue("QLCK")->getString(), "QLC");
    EXPECT_NE(wrapper->tryToGetDictionaryValue("QLVK"), nullptr);

    // Decoding turns the wrapper into a coder.
    QLDictionary* decoded = QLCoder::getDecodeDictionary(copy);
    QLArray* decodedList = decoded->tryToGetArrayValue("list");
    QLCoder* nested = engine::refCast<QLCoder>(decodedList->at(1));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->decodeIntForKey("level"), 37);

    QLArray* target = QLArray::create();
    // The encoded dictionary is appended as a single element. The null array adds nothing and a
    // null target is tolerated, so the count ends at 1.
    QLCoder::encodeDictionaryToArray(source, target);
    QLCoder::encodeArrayToArray(nullptr, target);
    QLCoder::encodeArrayForKey(list, "k", nullptr);
    EXPECT_EQ(target->count(), 1);
    // A null object or text writes no key, so a later read cannot tell it from a field that was
    // never encoded.
    coder->encodeObjectForKey(nullptr, "none");
    coder->encodeQLStringForKey(nullptr, "none");
    EXPECT_FALSE(coder->getEncodeDic()->contains("none"));
    EXPECT_EQ(QLCoder::decodeDictionaryToObject(nullptr), nullptr);
    EXPECT_EQ(QLCoder::getEncodeObjectDictionary(nullptr), nullptr);
}

// The file holds no separate check of the key. A wrong key is noticed only because the deciphered
// bytes do not form a valid wrapper, and that includes giving a key for a plain file or none for
// an enciphered one.
TEST(QLKeyedArchiver, KeysMustMatch) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    Record* record = sampleRecord();
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(record, folder.file("plain.bin"), ""));
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(record, folder.file("secret.bin"), kKey));
    EXPECT_EQ(persistencetest::readFile(folder.file("plain.bin")).front(), '{');

    struct Case { const char* file; std::string key; bool reads; } cases[] = {
        {"plain.bin", "", true},
        {"plain.bin", kKey, false},
        {"secret.bin", kKey, true},
        {"secret.bin", "", false},
        {"secret.bin", "other key", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a reader that leaves the flag alone fails
        // in every row.
        bool ok = !c.reads;
        QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(folder.file(c.file), c.key, &ok);
        EXPECT_EQ(ok, c.reads) << c.file << " / " << c.key;
        EXPECT_EQ(coder != nullptr, c.reads) << c.file << " / " << c.key;
    }
}

// An object archive needs a top-level dictionary with "QLCK" equal to "QLC" in that exact case and
// a dictionary under "QLVK". Each refused text breaks one of these conditions, and the last one
// hides a perfect wrapper inside an array.
TEST(QLKeyedArchiver, OnlyAnExactWrapperIsAnObject) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const char* refused[] = {
        "{\"QLCK\":\"qlc\",\"QLVK\":{}}",
        "{\"QLCK\":\"QLC\",\"QLVK\":[]}",
        "{\"QLCK\":\"QLC\"}",
        "{\"QLVK\":{}}",
        "{\"level\":3}",
        "[{\"QLCK\":\"QLC\",\"QLVK\":{}}]",
    };
    for (const char* text : refused) {
        persistencetest::writeFile(folder.file("top.bin"), enciphered(text, kKey));
        bool ok = true;
        EXPECT_EQ(QLKeyedArchiver::unarchiveObjectWithFile(folder.file("top.bin"), kKey, &ok), nullptr) << text;
        EXPECT_FALSE(ok) << text;
    }
    // Members beside the two required ones are ignored and do not cause a refusal.
    const std::string extra = "{\"QLCK\":\"QLC\",\"QLVK\":{\"a\":1},\"other\":true}";
    persistencetest::writeFile(folder.file("top.bin"), enciphered(extra, kKey));
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(folder.file("top.bin"), kKey);
    ASSERT_NE(coder, nullptr);
    EXPECT_EQ(coder->decodeIntForKey("a"), 1);

    // Inside a record, a near-wrapper stays a plain dictionary.
    const std::string nested = "{\"QLCK\":\"QLC\",\"QLVK\":{\"odd\":{\"QLCK\":\"qlc\",\"QLVK\":{}}}}";
    persistencetest::writeFile(folder.file("top.bin"), enciphered(nested, kKey));
    coder = QLKeyedArchiver::unarchiveObjectWithFile(folder.file("top.bin"), kKey);
    ASSERT_NE(coder, nullptr);
    EXPECT_EQ(coder->decodeObjectForKey("odd"), nullptr);
    EXPECT_NE(coder->decodeDictionaryForKey("odd"), nullptr);
}

TEST(QLKeyedArchiver, ContainerArchivesStayPlain) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    QLDictionary* dictionary = QLDictionary::create();
    dictionary->setObjectForKey(QLNumber::create(1), "kept");
    // A dictionary archive does not call encodeWithCoder on its values. The raw record reaches the
    // JSON writer, which skips it with a warning, and the save still reports success with one
    // entry fewer.
    dictionary->setObjectForKey(sampleRecord(), "record");
    {
        engine::LogCapture log;
        ASSERT_TRUE(QLKeyedArchiver::archiveDictionaryToFile(dictionary, folder.file("d.bin"), kKey));
        EXPECT_EQ(log.count("Warning: unsupport type to json string in dictionary! ignored!"), 1u);
    }
    QLDictionary* back = QLKeyedArchiver::unarchiveDictionaryWithFile(folder.file("d.bin"), kKey);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count(), 1);

    // Wrappers inside a dictionary or array archive are not turned into coders.
    QLArray* scores = QLArray::create();
    for (int level = 1; level <= 3; ++level) {
        QLDictionary* entry = QLDictionary::create();
        entry->setObjectForKey(QLNumber::create(level), "1");
        scores->add(entry);
    }
    // Encoded by hand, the record is an ordinary dictionary and so survives. The list then has
    // three entries plus this one, four in all.
    scores->add(QLCoder::getEncodeObjectDictionary(sampleRecord()));
    ASSERT_TRUE(QLKeyedArchiver::archiveArrayToFile(scores, folder.file("a.bin"), kKey));
    bool ok = false;
    QLArray* list = QLKeyedArchiver::unarchiveArrayWithFile(folder.file("a.bin"), kKey, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(QLArray::tryToGetDictionaryValue(list, 2)->tryToGetIntValue("1"), 3);
    EXPECT_TRUE(engine::isKindOf<QLDictionary>(list->at(3)));
    // Each reader insists on its own kind of top-level container. The flag is still true from the
    // array read, so the reader itself has to clear it.
    EXPECT_EQ(QLKeyedArchiver::unarchiveDictionaryWithFile(folder.file("a.bin"), kKey, &ok), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(QLKeyedArchiver::unarchiveArrayWithFile(folder.file("d.bin"), kKey, &ok), nullptr);
    EXPECT_FALSE(ok);
}

TEST(QLKeyedArchiver, TextArchives) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("t.bin");
    // The explicit length of 8 covers "line", the zero byte and "two". Without it the string would
    // end at the zero byte, and the check would not show that archives keep embedded zeros.
    ASSERT_TRUE(QLKeyedArchiver::archiveStringToFile(std::string("line\0two", 8), path, kKey));
    bool ok = false;
    EXPECT_EQ(QLKeyedArchiver::unarchiveStringWithFile(path, kKey, &ok), std::string("line\0two", 8));
    EXPECT_TRUE(ok);

    // For an empty text, false does not mean that the old file was kept: the earlier contents are
    // gone and a file of zero bytes is left. Callers cannot treat this result like the other
    // failures.
    EXPECT_FALSE(QLKeyedArchiver::archiveStringToFile("", path, kKey));
    EXPECT_TRUE(persistencetest::fileExists(path));
    EXPECT_EQ(persistencetest::readFile(path), "");
    // A failed read returns an empty text too, so the flag is what tells failure from content.
    EXPECT_EQ(QLKeyedArchiver::unarchiveStringWithFile(folder.file("missing.bin"), kKey, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QLKeyedArchiver::archiveStringToFile("text", "", kKey));
}

TEST(QLKeyedArchiver, ARecordWithANonFiniteFieldStillSaves) {
    // One NaN must not stop every later save of the record: it is saved as 0, the rest whole.
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    Record* record = sampleRecord();
    record->m_ratio = std::nan("");
    // The second bad value sits in the child, so the replacement has to reach nested records as
    // well. JSON has no notation for NaN or infinity.
    record->m_child->m_speed = std::numeric_limits<float>::infinity();
    {
        engine::LogCapture log;
        ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(record, path, kKey));
        EXPECT_EQ(log.count("non-finite number of key \"ratio\" written as 0"), 1u);
        EXPECT_EQ(log.count("non-finite number of key \"speed\" written as 0"), 1u);
        EXPECT_FALSE(log.contains(kKey));
    }
    bool ok = false;
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(coder, nullptr);
    Record* back = Record::create();
    // Preset to 7, because a missing key would leave the field alone. Reading 0.0 therefore proves
    // that the key was saved with a zero.
    back->m_ratio = 7;
    back->initWithCoder(coder);
    EXPECT_EQ(back->m_ratio, 0.0);
    EXPECT_EQ(back->m_level, 37);
    EXPECT_EQ(back->m_speed, 0.1f);
    EXPECT_TRUE(back->m_sound);
    EXPECT_EQ(back->m_coins, 5000000000LL);
    EXPECT_EQ(back->m_name, "Player \"one\"");
    ASSERT_NE(back->m_child, nullptr);
    EXPECT_EQ(back->m_child->m_speed, 0.0f);
    EXPECT_EQ(back->m_child->m_level, 4);
    EXPECT_EQ(back->m_child->m_name, "child");
}

// After each kind of refusal the earlier save must still be there byte for byte, since it may be
// the only good copy.
TEST(QLKeyedArchiver, FailedWritesKeepThePreviousFile) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    Record* record = sampleRecord();
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(record, path, kKey));
    const std::string previous = persistencetest::readFile(path);

    EXPECT_FALSE(QLKeyedArchiver::archiveObjectToFile(nullptr, path, kKey));
    EXPECT_FALSE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), "", kKey));
    EXPECT_FALSE(QLKeyedArchiver::archiveDictionaryToFile(nullptr, path, kKey));
    EXPECT_FALSE(QLKeyedArchiver::archiveArrayToFile(nullptr, path, kKey));
    // The parent folders do not exist, and the archiver does not create them.
    EXPECT_FALSE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), folder.file("no/folder/x.bin"), kKey));
    // A target that cannot be replaced stays as it was.
    ASSERT_EQ(::mkdir(folder.file("occupied").c_str(), 0755), 0);
    EXPECT_FALSE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), folder.file("occupied"), kKey));
    EXPECT_EQ(persistencetest::readFile(path), previous);
    bool ok = false;
    EXPECT_NE(QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok), nullptr);
    EXPECT_TRUE(ok);
}

// Files may not grow past a few bytes while it lives, as on a full disk: writes come back short
// instead of raising the signal that would end the process.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because the default action of SIGXFSZ ends
    // the process. With it ignored, a write past the limit returns an error that the archiver can
    // handle.
    explicit FileSizeLimit(rlim_t bytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        rlimit limited = m_previous;
        // Only the soft limit is lowered. The hard limit stays, and that is what allows a process
        // without privileges to raise the soft one again in the destructor.
        limited.rlim_cur = bytes;
        m_active = m_active && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the steps in reverse: the limit goes first, then the handler. The handler is restored
    // even when no limit was set, since the constructor replaces it in either case.
    ~FileSizeLimit() {
        if (m_active) ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    bool m_active = false;
    void (*m_previousHandler)(int) = nullptr;
};

TEST(QLKeyedArchiver, AShortWriteKeepsThePreviousFile) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), path, kKey));
    const std::string previous = persistencetest::readFile(path);
    Record* changed = sampleRecord();
    changed->m_level = 38;
    // Each flag starts with the value that would fail its check, so a call that never ran cannot
    // pass.
    bool limited = false, objectWritten = true, textWritten = true;
    {
        // Nothing is reported inside: a report sent to a redirected output would be cut as well.
        FileSizeLimit limit(16);
        limited = limit.active();
        objectWritten = QLKeyedArchiver::archiveObjectToFile(changed, path, kKey);
        textWritten = QLKeyedArchiver::archiveStringToFile(std::string(64, 'x'), path, kKey);
    }
    // Checked first, since without a working limit both writes would simply succeed and the
    // failures below would mislead.
    ASSERT_TRUE(limited);
    EXPECT_FALSE(objectWritten);
    EXPECT_FALSE(textWritten);
    EXPECT_EQ(persistencetest::readFile(path), previous);
    bool ok = false;
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok);
    ASSERT_TRUE(ok);
    // The attempted save carried level 38, so 37 shows that the old record is the one being read.
    EXPECT_EQ(coder->decodeIntForKey("level"), 37);
    // The cut temporary files are gone; only the save file is left.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.path().c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            // Skips names that begin with a dot, among them the "." and ".." entries that every
            // folder lists.
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        }
        ::closedir(dir);
    }
    EXPECT_EQ(names, std::vector<std::string>{"userdata.bin"});
}

TEST(QLKeyedArchiver, ASaveReplacesTheFileInsteadOfRewritingIt) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    ASSERT_TRUE(QLKeyedArchiver::archiveStringToFile("first", path, kKey));
    // A second name for the same bytes: a write in place would change them under that name too.
    ASSERT_EQ(::link(path.c_str(), folder.file("previous.bin").c_str()), 0);
    // The path now leads to a new file, while the old one stays reachable through its second name.
    // The two reads below therefore give different texts.
    ASSERT_TRUE(QLKeyedArchiver::archiveStringToFile("second", path, kKey));
    EXPECT_EQ(QLKeyedArchiver::unarchiveStringWithFile(path, kKey), "second");
    EXPECT_EQ(QLKeyedArchiver::unarchiveStringWithFile(folder.file("previous.bin"), kKey), "first");
}

// Every kind of damage must end the same way, with null and a cleared flag, from all three
// container readers. The log is captured from the start, so the last check covers the messages of
// every failure.
TEST(QLKeyedArchiver, BadFilesReadAsAbsent) {
    engine::AutoreleasePool pool;
    engine::LogCapture log;
    persistencetest::ScratchFolder folder;
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), folder.file("good.bin"), kKey));
    const std::string good = persistencetest::readFile(folder.file("good.bin"));

    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    engine::reseedSharedRandomEngine(20261226);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(engine::sharedRandomEngine()() & 0xFF);
    // This text is balanced and correctly wrapped, so depth is the only reason to refuse it. A
    // parser that recursed without a bound would run out of stack on 200000 nested arrays.
    std::string deep = "{\"QLCK\":\"QLC\",\"QLVK\":{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}}";

    struct Case { const char* name; std::string bytes; } cases[] = {
        {"half", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"noise", noise},
        {"empty", ""},
        {"deep", enciphered(deep, kKey)},
        {"unclosed", enciphered(std::string(100000, '['), kKey)},
        {"scalar", enciphered("7", kKey)},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(std::string(c.name) + ".bin");
        persistencetest::writeFile(path, c.bytes);
        // Set back to true before each reader, so that each one has to clear the flag itself.
        bool ok = true;
        EXPECT_EQ(QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok), nullptr) << c.name;
        EXPECT_FALSE(ok) << c.name;
        ok = true;
        EXPECT_EQ(QLKeyedArchiver::unarchiveDictionaryWithFile(path, kKey, &ok), nullptr) << c.name;
        EXPECT_FALSE(ok) << c.name;
        ok = true;
        EXPECT_EQ(QLKeyedArchiver::unarchiveArrayWithFile(path, kKey, &ok), nullptr) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
    bool ok = true;
    EXPECT_EQ(QLKeyedArchiver::unarchiveObjectWithFile(folder.file("missing.bin"), kKey, &ok), nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(QLKeyedArchiver::unarchiveObjectWithData(nullptr, kKey, &ok), nullptr);
    // The flag is optional; a caller that needs only the pointer may leave it out.
    EXPECT_EQ(QLKeyedArchiver::unarchiveObjectWithFile(folder.file("missing.bin"), kKey), nullptr);

    // The data form deciphers the caller's own buffer.
    QLData* data = QLData::create(good);
    // Deciphering happens in place, so afterwards the buffer holds plain JSON starting with a
    // brace. A caller that still needs the enciphered bytes must keep its own copy.
    EXPECT_NE(QLKeyedArchiver::unarchiveObjectWithData(data, kKey, &ok), nullptr);
    EXPECT_TRUE(ok);
    EXPECT_EQ(data->asString().front(), '{');
    // The key is the caller's secret: no failure names it.
    EXPECT_FALSE(log.contains(kKey));
}

TEST(QLKeyedArchiverInterop, IndependentReaderSeesTheWrapperAndValues) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("userdata.bin");
    ASSERT_TRUE(QLKeyedArchiver::archiveObjectToFile(sampleRecord(), path, kKey));

    bool ran = false;
    // The key travels as hex digits, so no byte of it can be misread by the shell, and the quotes
    // keep the path in one piece.
    const std::string read = persistencetest::runInterop("archive-read '" + path + "' " + persistencetest::toHex(kKey), &ran);
    ASSERT_TRUE(ran) << read;
    // The outside reader prints the members in alphabetical order, so the comparison does not
    // depend on the order in which the dictionary was written. Speed appears as
    // 0.10000000149011612, the double nearest to 0.1f. The child's untouched ratio and speed
    // appear as 0.0 and its coins as 0, so even a zero keeps its floating or integer form.
    EXPECT_EQ(read,
              "{\"QLCK\": \"QLC\", \"QLVK\": {"
              "\"child\": {\"QLCK\": \"QLC\", \"QLVK\": {\"coins\": 0, \"level\": 4, \"name\": \"child\", "
              "\"ratio\": 0.0, \"sound\": false, \"speed\": 0.0}}, "
              "\"coins\": 5000000000, \"level\": 37, \"name\": \"Player \\\"one\\\"\", \"ratio\": 2.5, "
              "\"sound\": true, \"speed\": 0.10000000149011612}}\n"
              "compact\n");
}

TEST(QLKeyedArchiverInterop, ReadsAnArchiveFromAnIndependentWriter) {
    engine::AutoreleasePool pool;
    persistencetest::ScratchFolder folder;
    const std::string path = folder.file("written.bin");
    // The record leaves out ratio and coins, which a reader has to tolerate, and adds "cards",
    // which Record does not know. The two escaped bytes are one accented letter in UTF-8 and must
    // come back unchanged.
    const std::string json =
        "{\"QLCK\":\"QLC\",\"QLVK\":{\"level\":12,\"speed\":0.5,\"name\":\"caf\xC3\xA9\",\"sound\":false,"
        "\"child\":{\"QLCK\":\"QLC\",\"QLVK\":{\"level\":3}},\"cards\":[1,2,52]}}";
    persistencetest::writeFile(folder.file("input.json"), json);
    bool ran = false;
    persistencetest::runInterop("archive-write '" + path + "' " + persistencetest::toHex(kKey) + " < '" + folder.file("input.json") + "'", &ran);
    ASSERT_TRUE(ran);

    bool ok = false;
    QLCoder* coder = QLKeyedArchiver::unarchiveObjectWithFile(path, kKey, &ok);
    ASSERT_TRUE(ok);
    Record* record = Record::create();
    record->initWithCoder(coder);
    EXPECT_EQ(record->m_level, 12);
    EXPECT_EQ(record->m_speed, 0.5f);
    EXPECT_EQ(record->m_name, "caf\xC3\xA9");
    EXPECT_FALSE(record->m_sound);
    ASSERT_NE(record->m_child, nullptr);
    EXPECT_EQ(record->m_child->m_level, 3);
    // Read from the coder directly, since initWithCoder does not ask for this key.
    QLArray* cards = coder->decodeArrayForKey("cards");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(QLArray::tryToGetIntValue(cards, 2), 52);
}
