#include "framework/core/QLJsonReader.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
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

// The iterative parser accepts the grammar of the default flags without recursing. Full precision
// changes no grammar either: the quick decimal conversion misses many written doubles by a unit
// in the last place, and a saved time or ratio would then move on every save and load.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;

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
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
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
