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

// The iterative parser accepts the grammar of the default flags without recursing.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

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
        for (Frame& frame : m_frames) frame.container->release();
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
        m_frames.back().key = textOf(text, length);
        return true;
    }
    bool StartObject() { return open(new (std::nothrow) QLDictionary(), false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(new (std::nothrow) QLArray(), true); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Frame {
        engine::Ref* container;
        bool isArray;
        std::string key;
    };

    // Takes over the +1 of a new value.
    bool place(engine::Ref* value) {
        if (!value) return false;
        if (m_frames.empty()) {
            m_root = value;
            return true;
        }
        Frame& top = m_frames.back();
        if (top.isArray) {
            static_cast<QLArray*>(top.container)->add(value);
        } else {
            static_cast<QLDictionary*>(top.container)->setObjectForKey(value, top.key);
        }
        value->release();
        return true;
    }

    bool open(engine::Ref* container, bool isArray) {
        if (!container) return false;
        if (static_cast<int>(m_frames.size()) >= QLJsonDocument::kMaxNestingDepth) {
            container->release();
            return false;
        }
        m_frames.push_back(Frame{container, isArray, std::string()});
        return true;
    }

    bool close() {
        engine::Ref* container = m_frames.back().container;
        m_frames.pop_back();
        return place(container);
    }

    std::vector<Frame> m_frames;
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
