#include "framework/core/QLJsonReader.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "framework/core/QLArray.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJsonDocument.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

// The iterative parser accepts the grammar of the default flags without recursing, and numbers
// handed over as their digits keep that grammar too.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Digits of a number that fit this buffer are converted without an allocation.
constexpr size_t kNumberBufferSize = 64;
constexpr uint64_t kLargestNegativeInt = static_cast<uint64_t>(std::numeric_limits<int>::max()) + 1;
constexpr uint64_t kLargestNegativeInt64 = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;

// The C locale's conversion: a locale with a decimal comma must not cut "0.5" to 0.
double doubleFromDigits(const char* digits) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale ? ::strtod_l(digits, nullptr, cLocale) : std::strtod(digits, nullptr);
}

// Texts and names stop at their first zero byte.
std::string textOf(const char* text, rapidjson::SizeType length) {
    const void* zero = std::memchr(text, '\0', length);
    return std::string(text, zero ? static_cast<const char*>(zero) - text : length);
}

// Builds the containers as the parser reports the values. The parser reports a non-negative
// integer as unsigned and a negative one as signed, each in the narrowest width that holds it;
// the kinds follow the reading rule: int first, then unsigned int, int64, uint64.
class ContainerBuilder {
public:
    ContainerBuilder() = default;
    ContainerBuilder(const ContainerBuilder&) = delete;
    ContainerBuilder& operator=(const ContainerBuilder&) = delete;
    ~ContainerBuilder() {
        for (size_t i = 0; i < m_depth; ++i) {
            Frame& frame = m_frames[i];
            if (frame.dictionary) frame.dictionary->release();
            for (engine::Ref* element : frame.elements) element->release();
        }
        if (m_root) m_root->release();
    }

    engine::Ref* takeRoot() {
        engine::Ref* root = m_root;
        m_root = nullptr;
        return root;
    }

    bool Null() { return place(new (std::nothrow) QLNull()); }
    bool Bool(bool b) { return place(new (std::nothrow) QLNumber(b)); }
    bool Int(int i) { return place(new (std::nothrow) QLNumber(i)); }
    bool Uint(unsigned u) {
        if (u <= static_cast<unsigned>(std::numeric_limits<int>::max())) return place(new (std::nothrow) QLNumber(static_cast<int>(u)));
        return place(new (std::nothrow) QLNumber(u));
    }
    bool Int64(int64_t i) { return place(new (std::nothrow) QLNumber(i)); }
    bool Uint64(uint64_t u) {
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return place(new (std::nothrow) QLNumber(static_cast<int64_t>(u)));
        }
        return place(new (std::nothrow) QLNumber(u));
    }
    bool Double(double d) { return place(new (std::nothrow) QLNumber(d)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return QLJsonReader::sendNumber(text, length, *this);
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        return place(new (std::nothrow) QLString(textOf(text, length)));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        m_frames[m_depth - 1].key = textOf(text, length);
        return true;
    }
    bool StartObject() {
        QLDictionary* dictionary = new (std::nothrow) QLDictionary();
        if (!dictionary) return false;
        if (!open()) {
            dictionary->release();
            return false;
        }
        m_frames[m_depth - 1].dictionary = dictionary;
        return true;
    }
    bool EndObject(rapidjson::SizeType) {
        Frame& frame = m_frames[--m_depth];
        QLDictionary* dictionary = frame.dictionary;
        frame.dictionary = nullptr;
        return place(dictionary);
    }
    bool StartArray() { return open(); }
    // The elements wait in the frame, so the array is made once with room for all of them.
    bool EndArray(rapidjson::SizeType) {
        Frame& frame = m_frames[--m_depth];
        QLArray* array = new (std::nothrow) QLArray(static_cast<int>(frame.elements.size()));
        for (engine::Ref* element : frame.elements) {
            if (array) array->add(element);
            element->release();
        }
        frame.elements.clear();
        return place(array);
    }

private:
    // A dictionary frame holds its dictionary; an array frame its elements so far. Frames are
    // kept when closed, so their buffers serve the next container at that depth.
    struct Frame {
        QLDictionary* dictionary = nullptr;
        std::string key;
        std::vector<engine::Ref*> elements;
    };

    // Takes over the +1 of a new value.
    bool place(engine::Ref* value) {
        if (!value) return false;
        if (m_depth == 0) {
            m_root = value;
            return true;
        }
        Frame& top = m_frames[m_depth - 1];
        if (!top.dictionary) {
            top.elements.push_back(value);
            return true;
        }
        top.dictionary->setObjectForKey(value, top.key);
        value->release();
        return true;
    }

    bool open() {
        if (m_depth >= static_cast<size_t>(QLJsonDocument::kMaxNestingDepth)) return false;
        if (m_depth == m_frames.size()) m_frames.emplace_back();
        ++m_depth;
        return true;
    }

    std::vector<Frame> m_frames;
    size_t m_depth = 0;
    engine::Ref* m_root = nullptr;
};

} // namespace

bool QLJsonReader::readNumber(const char* text, size_t length, Number& number) {
    if (!text || length == 0) return false;
    const char* end = text + length;
    const bool minus = *text == '-';
    const char* digits = minus ? text + 1 : text;
    // The parser has checked the grammar: a fraction or an exponent is the only thing that is
    // not a digit.
    const bool integral = std::all_of(digits, end, [](char c) { return c >= '0' && c <= '9'; });
    if (integral) {
        uint64_t magnitude = 0;
        const std::from_chars_result read = std::from_chars(digits, end, magnitude);
        if (read.ec == std::errc() && read.ptr == end) {
            if (!minus) {
                number.kind = magnitude <= std::numeric_limits<unsigned>::max() ? Number::UINT : Number::UINT64;
                number.unsignedInteger = magnitude;
                return true;
            }
            if (magnitude <= kLargestNegativeInt64) {
                number.kind = magnitude <= kLargestNegativeInt ? Number::INT : Number::INT64;
                // Negated in unsigned arithmetic, so the most negative value has no overflow.
                number.integer = static_cast<int64_t>(~magnitude + 1);
                return true;
            }
        }
        // Beyond 64 bits: a double, as the parser would make it.
    }

    char buffer[kNumberBufferSize];
    std::string longDigits;
    const char* terminated = buffer;
    if (length < kNumberBufferSize) {
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    } else {
        longDigits.assign(text, length);
        terminated = longDigits.c_str();
    }
    const double real = doubleFromDigits(terminated);
    if (std::isinf(real)) return false;
    number.kind = Number::DOUBLE;
    number.real = real;
    return true;
}

engine::Ref* QLJsonReader::newRefFromBytes(const char* bytes, size_t length) {
    if (!bytes || length == 0) return nullptr;
    rapidjson::MemoryStream stream(bytes, length);
    rapidjson::Reader reader;
    ContainerBuilder builder;
    if (reader.Parse<kParseFlags>(stream, builder).IsError()) return nullptr;
    return builder.takeRoot();
}

engine::Ref* QLJsonReader::newRefFromData(QLData* data) {
    if (!data) return nullptr;
    return newRefFromBytes(reinterpret_cast<const char*>(data->bytes()), data->size());
}

} // namespace quillo2d
