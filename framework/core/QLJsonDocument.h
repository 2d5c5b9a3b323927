#pragma once
// Owns one parsed JSON document. Every view of the document (QLJsonObject) retains it, so the
// parsed tree lives exactly as long as something still looks at it.
#include <cstddef>
#include <string>

#include <rapidjson/fwd.h>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLData;
class QLString;

class QLJsonDocument : public engine::Ref {
public:
    // Deeper documents are refused at parse time: converting, releasing and writing the trees
    // recurses once per level, and a hostile save file must fail to parse rather than overflow
    // the stack.
    static constexpr int kMaxNestingDepth = 1000;

    static QLJsonDocument* create(const std::string& text, bool skipByteOrderMark);

    QLJsonDocument();
    ~QLJsonDocument() override;

    // Any root value is accepted, also a scalar. The text is parsed within its length, and a zero
    // byte ends it as the end of the text would.
    bool parse(const std::string& text, bool skipByteOrderMark);
    // The buffer's bytes as text, never skipping a byte-order mark; false for a null buffer.
    bool parse(QLData* data);
    bool parse(const char* bytes, size_t length, bool skipByteOrderMark);

    const rapidjson::Value* getJsonRoot() const;

    QLString* writeJson() const;
    QLData* writeData() const;
    bool writeToData(QLData& data) const;

private:
    bool init(const std::string& text, bool skipByteOrderMark) { return parse(text, skipByteOrderMark); }
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    void dropRoot();

    rapidjson::Document* m_root;
};

} // namespace quillo2d
