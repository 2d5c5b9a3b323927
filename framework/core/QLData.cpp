#include "framework/core/QLData.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Ref.h"

namespace quillo2d {

QLData* QLData::create() { return engine::newAutoreleased<QLData>(); }
QLData* QLData::create(const unsigned char* bytes, size_t length) { return engine::newAutoreleased<QLData>(bytes, length); }
QLData* QLData::create(const std::string& text) { return engine::newAutoreleased<QLData>(text); }

QLData* QLData::createWithFile(const std::string& path) {
    if (path.empty()) return nullptr;
    return engine::createInitialized<QLData>([&](QLData* data) { return data->readFromFile(path); });
}

QLData::QLData() : m_bytes(nullptr), m_length(0) {}

QLData::QLData(const unsigned char* bytes, size_t length) : m_bytes(nullptr), m_length(0) { setBytes(bytes, length); }

QLData::QLData(const std::string& text) : m_bytes(nullptr), m_length(0) { setString(text); }

QLData::~QLData() { clear(); }

bool QLData::readFromFile(const std::string& path) {
    if (path.empty()) return false;
    return engine::FileUtils::getInstance()->getContents(path, this) == engine::FileUtils::Status::OK;
}

// Relies on the engine's atomic write, which also always flushes and so covers the flush flag.
bool QLData::writeToFile(const std::string& path, bool /*flush*/) {
    if (path.empty()) return false;
    const bool written = engine::FileUtils::getInstance()->writeDataToFile(m_bytes, m_length, path);
    // No item goes out for an empty buffer: the file is left empty and that counts as failure.
    return written && !empty();
}

// The copy is made before the old block goes, so bytes taken from this buffer itself (a part
// of it kept, a header dropped) are still there to copy.
void QLData::setBytes(const unsigned char* bytes, size_t length) {
    unsigned char* block = (bytes && length > 0) ? static_cast<unsigned char*>(std::malloc(length)) : nullptr;
    if (block) std::memcpy(block, bytes, length);
    clear();
    if (!block) return;
    m_bytes = block;
    m_length = length;
}

void QLData::setString(const std::string& text) {
    setBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void QLData::clear() {
    std::free(m_bytes);
    m_bytes = nullptr;
    m_length = 0;
}

std::string QLData::asString() const {
    if (empty()) return std::string();
    return std::string(reinterpret_cast<const char*>(m_bytes), m_length);
}

void QLData::resize(size_t length) {
    if (length == m_length) return;
    if (length == 0) {
        clear();
        return;
    }
    void* block = std::realloc(m_bytes, length);
    if (!block) return;
    m_bytes = static_cast<unsigned char*>(block);
    m_length = length;
}

} // namespace quillo2d
