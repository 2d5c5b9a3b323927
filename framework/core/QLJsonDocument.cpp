/*
 * Parses JSON bytes into one RapidJSON tree and writes that tree back as text or data. The parse
 * overloads for strings and buffers end in the one taking bytes and a length, which runs the
 * reader through a handler that counts nesting while the tree is built. The root is stored only
 * after a complete parse, so a root that is not null means the whole text was accepted. Each new
 * parse first destroys the earlier tree, and with it whatever pointers were taken from
 * getJsonRoot().
 */
#include "framework/core/QLJsonDocument.h"

#include <new>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/Log.h"
#include "framework/core/QLData.h"
#include "framework/core/QLJsonReader.h"
#include "framework/core/QLJsonWriter.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

constexpr size_t kByteOrderMarkLength = 3;
constexpr unsigned char kByteOrderMark[kByteOrderMarkLength] = {0xEF, 0xBB, 0xBF};

// The iterative parser accepts the grammar of the default flags without recursing, and numbers
// handed over as their digits keep that grammar too; QLJsonReader converts them.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

// Forwards the parser's events to the document and stops the parse once the nesting passes
// the limit.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : m_document(document) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool b) { return m_document.Bool(b); }
    bool Int(int i) { return m_document.Int(i); }
    bool Uint(unsigned i) { return m_document.Uint(i); }
    bool Int64(int64_t i) { return m_document.Int64(i); }
    bool Uint64(uint64_t i) { return m_document.Uint64(i); }
    bool Double(double d) { return m_document.Double(d); }
    // With numbers parsed as strings, the reader delivers each one here as digits. Passing this
    // handler on lets the converted value arrive through the typed number events above.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        return QLJsonReader::sendNumber(text, length, *this);
    }
    bool String(const char* str, rapidjson::SizeType length, bool copy) {
        return m_document.String(str, length, copy);
    }
    bool Key(const char* str, rapidjson::SizeType length, bool copy) { return m_document.Key(str, length, copy); }
    // The depth is checked before the document hears of the new level; returning false makes the
    // reader stop with an error.
    bool StartObject() { return enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType count) {
        // Closing a level gives its depth back, so siblings do not add up: [[],[]] peaks at 2, not
        // 3.
        --m_depth;
        return m_document.EndObject(count);
    }
    bool StartArray() { return enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) {
        --m_depth;
        return m_document.EndArray(count);
    }

private:
    // With a limit of 1000, the 1000th open level passes and the 1001st is refused.
    bool enter() { return ++m_depth <= QLJsonDocument::kMaxNestingDepth; }

    rapidjson::Document& m_document;
    int m_depth = 0;
};

} // namespace

QLJsonDocument* QLJsonDocument::create(const std::string& text, bool skipByteOrderMark) {
    return engine::createAutoreleased<QLJsonDocument>(text, skipByteOrderMark);
}

QLJsonDocument::QLJsonDocument() : m_root(nullptr) {}

QLJsonDocument::~QLJsonDocument() { dropRoot(); }

void QLJsonDocument::dropRoot() {
    delete m_root;
    // Resetting the pointer lets a later parse or the destructor call this again without a double
    // delete.
    m_root = nullptr;
}

bool QLJsonDocument::parse(const std::string& text, bool skipByteOrderMark) {
    return parse(text.data(), text.size(), skipByteOrderMark);
}

bool QLJsonDocument::parse(QLData* data) {
    if (!data) return false;
    return parse(reinterpret_cast<const char*>(data->bytes()), data->size(), false);
}

bool QLJsonDocument::parse(const char* bytes, size_t length, bool skipByteOrderMark) {
    // The old tree goes before the input is checked, so even an empty or null input leaves the
    // document without a root.
    dropRoot();
    if (!bytes || length == 0) return false;
    // The length is tested before the three bytes are read. A text made of the mark alone shrinks
    // to length zero, which the reader then rejects as empty.
    if (skipByteOrderMark && length >= kByteOrderMarkLength &&
        static_cast<unsigned char>(bytes[0]) == kByteOrderMark[0] &&
        static_cast<unsigned char>(bytes[1]) == kByteOrderMark[1] &&
        static_cast<unsigned char>(bytes[2]) == kByteOrderMark[2]) {
        bytes += kByteOrderMarkLength;
        length -= kByteOrderMarkLength;
    }

    rapidjson::Document* document = new (std::nothrow) rapidjson::Document();
    if (!document) return false;
    // The memory stream answers a zero byte at the end of the buffer, so the parser stops at
    // the end of the bytes or at the first zero byte, whichever comes first.
    rapidjson::MemoryStream stream(bytes, length);
    rapidjson::Reader reader;
    bool parsed = false;
    // Populate returns the document and not the outcome, so the result is carried out in parsed.
    // The generator's own return value tells Populate whether to take the built root or discard
    // the partial one.
    auto generator = [&](rapidjson::Document& target) {
        DepthLimitedHandler handler(target);
        parsed = !reader.Parse<kParseFlags>(stream, handler).IsError();
        return parsed;
    };
    document->Populate(generator);
    if (!parsed) {
        delete document;
        return false;
    }
    m_root = document;
    return true;
}

const rapidjson::Value* QLJsonDocument::getJsonRoot() const { return m_root; }

QLString* QLJsonDocument::writeJson() const {
    std::string text;
    // Having no root is answered with null and no log line; only a writer failure is logged.
    if (!m_root) return nullptr;
    if (!QLJsonWriter::writeValueToString(*m_root, text)) {
        engine::log("Error: writer to json string failed!");
        return nullptr;
    }
    return QLString::create(text);
}

QLData* QLJsonDocument::writeData() const {
    if (!m_root) return nullptr;
    QLData* data = QLData::create();
    if (!data || !writeToData(*data)) return nullptr;
    return data;
}

bool QLJsonDocument::writeToData(QLData& data) const {
    if (!m_root) return false;
    if (!QLJsonWriter::writeValueToData(*m_root, data)) {
        engine::log("Error: writer to json data failed!");
        return false;
    }
    return true;
}

} // namespace quillo2d
