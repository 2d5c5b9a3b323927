// The JNI helper against a real JVM running the Java stand-in and the test probe.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "support/JvmFixture.h"

namespace {

using engine::JniHelper;

// JNI class paths separate packages with slashes, not with the dots of Java source.
constexpr const char* kProbe = "testsupport/JniProbe";
constexpr const char* kBoot = "Quillo2D/Date/QLDateBoot";
// The probe's sample text, as UTF-8.
const std::string kSample = u8"Gr\u00fc\u00dfe \u4e16\u754c \U0001F0A1!";

class EngineJni : public ::testing::Test {
protected:
    void SetUp() override {
        m_env = testsupport::jvmEnv();
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks m_env before using it.
        ASSERT_NE(m_env, nullptr);
    }
    void TearDown() override {
        if (m_env) {
            EXPECT_FALSE(m_env->ExceptionCheck());
        }
    }
    JNIEnv* m_env = nullptr;
};

// The calls share static state on the Java side: reset comes first, then the uptime is set, and
// the two reads that follow account for the count of 2 at the end.
TEST_F(EngineJni, CallsTheBootClockWithItsSignature) {
    JniHelper::callStaticVoidMethod(kBoot, "reset", "()V");
    JniHelper::callStaticVoidMethod(kBoot, "setUptime", "(D)V", 1234.5);
    EXPECT_DOUBLE_EQ(JniHelper::callStaticDoubleMethod(kBoot, "getSystemRealUpTime", "()D"), 1234.5);
    EXPECT_DOUBLE_EQ(JniHelper::callStaticDoubleMethod(kBoot, "getSystemRealUpTime", "()D"), 1234.5);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kBoot, "callCount", "()I"), 2);
}

TEST_F(EngineJni, MissingClassesAndMethodsAnswerTheDefault) {
    // Each row makes the static method lookup fail for a different reason. The third names a
    // method that exists as ()D but asks for a String return, since JNI matches the name together
    // with the full signature.
    struct Case { const char* name; const char* cls; const char* method; const char* sig; } cases[] = {
        {"missing class", "testsupport/NoSuchClass", "sample", "()Ljava/lang/String;"},
        {"missing method", kProbe, "noSuchMethod", "()Ljava/lang/String;"},
        {"wrong signature", kBoot, "getSystemRealUpTime", "()Ljava/lang/String;"},
        {"malformed class path", "not a class", "sample", "()Ljava/lang/String;"},
    };
    for (const auto& c : cases) {
        engine::LogCapture capture;
        EXPECT_EQ(JniHelper::callStaticStringMethod(c.cls, c.method, c.sig), "") << c.name;
        EXPECT_FALSE(m_env->ExceptionCheck()) << c.name;
        EXPECT_EQ(capture.count("JniHelper"), 1u) << c.name;
        engine::JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.sig)) << c.name;
        EXPECT_FALSE(m_env->ExceptionCheck()) << c.name;
    }
    // The default follows the return type: 0.0 for a double, false for a boolean, an empty vector
    // for an int array.
    EXPECT_DOUBLE_EQ(JniHelper::callStaticDoubleMethod(kBoot, "getSystemRealUpTime", "(I)D", 1), 0.0);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "missing", "()Z"));
    EXPECT_TRUE(JniHelper::callStaticIntArrayMethod(kProbe, "missing", "()[I").empty());
    EXPECT_FALSE(m_env->ExceptionCheck());
}

TEST_F(EngineJni, AThrowingMethodAnswersTheDefaultWithTheExceptionCleared) {
    // One capture spans all three throwing calls, so the count of 3 means one entry mentioning an
    // exception for each.
    engine::LogCapture capture;
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "throwingInt", "()I"), 0);
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "throwingString", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(m_env->ExceptionCheck());
    JniHelper::callStaticVoidMethod(kProbe, "throwingVoid", "()V");
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_EQ(capture.count("exception"), 3u);
    // The next call works normally.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "sample", "()Ljava/lang/String;"), kSample);
}

// The sample mixes characters of one, two, three and four UTF-8 bytes. JNI's modified UTF-8 writes
// the four-byte one as two three-byte surrogates, so the two encodings cannot be treated as the
// same.
TEST_F(EngineJni, TextCrossesBothWaysIntact) {
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "sample", "()Ljava/lang/String;"), kSample);
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isSample", "(Ljava/lang/String;)Z", kSample));
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "isSample", "(Ljava/lang/String;)Z", std::string("x")));
    const char* sig = "(Ljava/lang/String;)Ljava/lang/String;";
    for (const std::string& text : {std::string(), std::string("plain"), kSample, std::string(1000, 'y')}) {
        EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", sig, text), text);
    }
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "echo", sig, "c string"), "c string");
    // A null Java string reads as empty; null arguments and environments are safe.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "join", "([Ljava/lang/String;)Ljava/lang/String;",
                                                static_cast<jobjectArray>(nullptr)),
              "");
    EXPECT_EQ(JniHelper::jstring2string(m_env, nullptr), "");
    EXPECT_EQ(JniHelper::jstring2string(nullptr, nullptr), "");
    EXPECT_EQ(JniHelper::newStringUTF(nullptr, "x"), nullptr);

    jstring s = JniHelper::newStringUTF(m_env, kSample);
    ASSERT_NE(s, nullptr);
    // Five units for the first word, two for the second, two for the surrogate pair, two spaces
    // and the exclamation mark make 12, against 20 bytes of UTF-8.
    EXPECT_EQ(m_env->GetStringLength(s), 12); // the four-byte character is one surrogate pair
    EXPECT_EQ(JniHelper::jstring2string(m_env, s), kSample);
    m_env->DeleteLocalRef(s);
}

TEST_F(EngineJni, StringArraysAndIntArrays) {
    const char* join = "([Ljava/lang/String;)Ljava/lang/String;";
    // The probe's join writes the element count, a colon and the elements with a bar between them.
    // The last bar here stands before the empty third element, which must not be dropped.
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "join", join, std::vector<std::string>{"a", kSample, ""}),
              "3:a|" + kSample + "|");
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "join", join, std::vector<std::string>{}), "0:");

    // The last two rows both give an empty vector, so a caller cannot tell a null array from one
    // without elements.
    struct Case { int from, count; std::vector<int> expected; } cases[] = {
        {5, 3, {5, 6, 7}},
        {-2, 1, {-2}},
        {0, 0, {}},
        {0, -1, {}}, // a null array
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JniHelper::callStaticIntArrayMethod(kProbe, "range", "(II)[I", c.from, c.count), c.expected)
            << c.from << "," << c.count;
    }

    jobjectArray array = JniHelper::newStringArray(m_env, {"x", "", kSample});
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(JniHelper::stringArrayToVector(m_env, array), (std::vector<std::string>{"x", "", kSample}));
    m_env->DeleteLocalRef(array);
    EXPECT_TRUE(JniHelper::intArrayToVector(m_env, nullptr).empty());
}

// Each number fills its own decimal place, 1 + 20 + 300 + 4000 = 4321, so one that is lost or read
// at the wrong width shows up in the digits. The flag adds 1000, giving 5321.
TEST_F(EngineJni, ArgumentsOfEveryKindPassThrough) {
    int a = 1;
    long long b = 20;
    float c = 300.0f;
    double d = 4000.0;
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "sum", "(IJFDZ)I", a, b, c, d, false), 4321);
    EXPECT_EQ(JniHelper::callStaticIntMethod(kProbe, "sum", "(IJFDZ)I", a, b, c, d, true), 4321 + 1000);
}

// The new thread has no attachment to the JVM, so the helper must make one. The probe remembers
// the calling Java thread and is asked about it after the join; a thread still attached would
// count as alive.
TEST_F(EngineJni, AThreadTheHelperAttachedIsDetachedWhenItEnds) {
    bool aliveInside = false;
    double uptime = -1.0;
    std::thread worker([&] {
        uptime = JniHelper::callStaticDoubleMethod(kBoot, "getSystemRealUpTime", "()D");
        aliveInside = JniHelper::callStaticBooleanMethod(kProbe, "rememberCaller", "()Z");
    });
    worker.join();
    EXPECT_GE(uptime, 0.0);
    // False is also the default of a failed call, so true here shows that the worker really
    // reached Java.
    EXPECT_TRUE(aliveInside);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "lastCallerAlive", "()Z"));
}

// The VM pointer is shared by the whole process, so it is saved first and put back at the end. The
// checks in between are EXPECT, not ASSERT: a fatal failure would return early and leave later
// tests without a VM.
TEST_F(EngineJni, WithoutAJavaVmEveryCallAnswersItsDefault) {
    JavaVM* vm = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    engine::LogCapture capture;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_EQ(JniHelper::callStaticStringMethod(kProbe, "sample", "()Ljava/lang/String;"), "");
    EXPECT_DOUBLE_EQ(JniHelper::callStaticDoubleMethod(kBoot, "getSystemRealUpTime", "()D"), 0.0);
    EXPECT_FALSE(JniHelper::callStaticBooleanMethod(kProbe, "isSample", "(Ljava/lang/String;)Z", kSample));
    EXPECT_TRUE(JniHelper::callStaticIntArrayMethod(kProbe, "range", "(II)[I", 0, 3).empty());
    JniHelper::callStaticVoidMethod(kBoot, "reset", "()V");
    EXPECT_TRUE(capture.lines().empty()); // the desktop host is not a fault to report
    JniHelper::setJavaVM(vm);
}

} // namespace
