/*
 * Turns property-list XML into a Value tree and back through tinyxml2. Parsing first rewrites
 * blank text, then picks a root element and descends through readValue and readDict, which call
 * each other and pass the nesting depth along. Writing goes the other way: writeValue builds
 * elements inside one XMLDocument and hands dictionaries to writeMapEntries for sorting. A nested
 * element that cannot be read is dropped on its own, while a failure at the root makes the whole
 * result none.
 */
#include "engine/base/Plist.h"

#include <algorithm>
#include <cstdlib>
#include <tinyxml2.h>

#include "engine/base/Value.h"

namespace engine {
namespace plist {

namespace {
using tinyxml2::XMLElement;

// GetText answers null for an element such as <string/>, and building a std::string from null is
// undefined, so null becomes "".
const char* textOf(const XMLElement* e) {
    const char* t = e->GetText();
    return t ? t : "";
}

// Element trees are walked with an explicit depth bound so a hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 512;

bool readValue(const XMLElement* e, Value& out, int depth);

// Pairs each key element with the element right after it. A value that cannot be read costs only
// its own entry, so the answer is true in every case. When a key is repeated, the last readable
// value wins.
bool readDict(const XMLElement* dict, ValueMap& out, int depth) {
    for (const XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        // An element found where a key is expected is stepped over, and pairing resumes at the
        // next key.
        if (std::string(key->Name()) != "key") continue;
        const XMLElement* valueElement = key->NextSiblingElement();
        if (!valueElement) break;
        // A key without a value must not swallow the next key.
        if (std::string(valueElement->Name()) == "key") continue;
        Value value;
        if (readValue(valueElement, value, depth + 1)) out[textOf(key)] = std::move(value);
        // Jumps over the value so the loop's own step lands on the next key, even when the value
        // was refused. With key a, date, key b, integer 1, the result holds only b.
        key = valueElement;
    }
    return true;
}

bool readValue(const XMLElement* e, Value& out, int depth) {
    // The root is depth 0, so depths 0 to 512 are read and an element at 513 is refused, which its
    // parent treats like an unknown element.
    if (depth > kMaxDepth) return false;
    std::string name = e->Name();
    if (name == "dict") {
        ValueMap map;
        // The depth goes in unchanged because readDict adds the one level for its values itself.
        readDict(e, map, depth);
        out = Value(std::move(map));
    } else if (name == "array") {
        ValueVector vector;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value value;
            // A refused item leaves no gap: later items move down one index.
            if (readValue(c, value, depth + 1)) vector.push_back(std::move(value));
        }
        out = Value(std::move(vector));
    } else if (name == "string") {
        out = Value(std::string(textOf(e)));
    } else if (name == "integer") {
        // Reading stops at the first character that is not part of the number, so "12abc" gives 12
        // and empty text gives 0.
        out = Value(static_cast<int>(std::strtol(textOf(e), nullptr, 10)));
    } else if (name == "real") {
        out = Value(std::atof(textOf(e)));
    } else if (name == "true") {
        out = Value(true);
    } else if (name == "false") {
        out = Value(false);
    } else {
        // Any other element name leaves out untouched and tells the caller to skip it.
        return false;
    }
    return true;
}

// The XML parser drops text made only of white space, so a string "  " would read as "". Such
// text is wrapped as character data first, which the parser keeps as it is.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Makes one pass for each element name, the second working on the output of the first. "<string>
// </string>" becomes "<string><![CDATA[  ]]></string>". Only opening tags without attributes
// match.
std::string keepBlankText(const std::string& text) {
    static const char* const kTextElements[] = {"string", "key"};
    std::string result;
    const std::string* source = &text;
    for (const char* name : kTextElements) {
        const std::string open = std::string("<") + name + ">";
        const std::string close = std::string("</") + name + ">";
        std::string out;
        size_t copied = 0;
        for (size_t at = source->find(open); at != std::string::npos; at = source->find(open, at + 1)) {
            size_t begin = at + open.size();
            size_t end = begin;
            while (end < source->size() && isXmlSpace((*source)[end])) ++end;
            // Leaves alone an empty element and one whose text holds anything but blanks. end may
            // equal the text size here, a position compare accepts.
            if (end == begin || source->compare(end, close.size(), close) != 0) continue;
            // Copies everything since the last match, up to and including the opening tag. The
            // closing tag stays behind copied and goes out with the next append.
            out.append(*source, copied, begin - copied);
            out += "<![CDATA[";
            out.append(*source, begin, end - begin);
            out += "]]>";
            copied = end;
        }
        // A match moves copied past an opening tag, so 0 means this pass changed nothing and
        // source can stay as it is.
        if (copied == 0) continue;
        out.append(*source, copied, std::string::npos);
        result.swap(out);
        source = &result;
    }
    return source == &text ? text : result;
}

void writeValue(tinyxml2::XMLDocument& doc, XMLElement* parent, const Value& value);

// The entries point into the caller's map, which must stay unchanged during the call. Sorting is
// needed because an unordered_map has no fixed order. Integer keys arrive as text and sort as
// text, so "10" comes before "9".
void writeMapEntries(tinyxml2::XMLDocument& doc, XMLElement* dict, std::vector<std::pair<std::string, const Value*>> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : entries) {
        // writeValue adds no element for none, so the key has to be left out too or it would stand
        // without a value.
        if (entry.second->isNull()) continue;
        XMLElement* key = doc.NewElement("key");
        key->SetText(entry.first.c_str());
        dict->InsertEndChild(key);
        writeValue(doc, dict, *entry.second);
    }
}

void writeValue(tinyxml2::XMLDocument& doc, XMLElement* parent, const Value& value) {
    XMLElement* e = nullptr;
    switch (value.getType()) {
    // A none inside an array vanishes, and the items after it move up one place.
    case Value::Type::NONE: return;
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        // The format has one integer element, so a byte reads back as an INTEGER.
        e = doc.NewElement("integer");
        e->SetText(value.asInt());
        break;
    case Value::Type::UNSIGNED:
        e = doc.NewElement("integer");
        e->SetText(value.asUnsignedInt());
        break;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        e = doc.NewElement("real");
        // asString gives the shortest text that keeps the number, so a float 0.1 is written as
        // 0.1. It reads back as a DOUBLE.
        e->SetText(value.asString().c_str());
        break;
    case Value::Type::BOOLEAN: e = doc.NewElement(value.asBool() ? "true" : "false"); break;
    case Value::Type::STRING:
        e = doc.NewElement("string");
        e->SetText(value.asString().c_str());
        break;
    case Value::Type::VECTOR:
        e = doc.NewElement("array");
        for (const Value& v : value.asValueVector()) writeValue(doc, e, v);
        break;
    case Value::Type::MAP: {
        e = doc.NewElement("dict");
        std::vector<std::pair<std::string, const Value*>> entries;
        for (const auto& entry : value.asValueMap()) entries.emplace_back(entry.first, &entry.second);
        writeMapEntries(doc, e, std::move(entries));
        break;
    }
    case Value::Type::INT_KEY_MAP: {
        e = doc.NewElement("dict");
        std::vector<std::pair<std::string, const Value*>> entries;
        // Keys become decimal text, so this map reads back as a MAP with string keys.
        for (const auto& entry : value.asIntKeyMap()) entries.emplace_back(std::to_string(entry.first), &entry.second);
        writeMapEntries(doc, e, std::move(entries));
        break;
    }
    }
    parent->InsertEndChild(e);
}
} // namespace

Value parse(const std::string& text) {
    if (text.empty()) return Value();
    tinyxml2::XMLDocument doc;
    const std::string kept = keepBlankText(text);
    if (doc.Parse(kept.data(), kept.size()) != tinyxml2::XML_SUCCESS) return Value();
    const XMLElement* plist = doc.FirstChildElement("plist");
    // The plist wrapper is optional: without it the document's first element is taken as the root.
    const XMLElement* root = plist ? plist->FirstChildElement() : doc.FirstChildElement();
    if (!root) return Value();
    std::string name = root->Name();
    // readValue would accept a lone string or number, so scalar roots are turned away here.
    if (name != "dict" && name != "array") return Value();
    Value result;
    if (!readValue(root, result, 0)) return Value();
    return result;
}

std::string write(const Value& root) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    XMLElement* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    // A none root leaves the plist element empty, which parse answers with none again.
    writeValue(doc, plist, root);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStr points into the printer's own buffer, so the text is copied out before the printer
    // goes.
    return std::string(printer.CStr());
}

} // namespace plist
} // namespace engine
