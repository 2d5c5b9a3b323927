#pragma once
// The framework's reference-counted byte buffer, the unit of whole-file input and output for the
// JSON layer and the archives. A non-zero length always comes with a malloc block of exactly
// that size; an empty buffer holds no block.
#include <cstddef>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLData : public engine::Ref, public engine::ResizableBuffer {
public:
    static QLData* create();
    static QLData* create(const unsigned char* bytes, size_t length);
    static QLData* create(const std::string& text);
    // Null for an empty path or a file that cannot be read.
    static QLData* createWithFile(const std::string& path);

    QLData();
    QLData(const unsigned char* bytes, size_t length);
    explicit QLData(const std::string& text);
    QLData(const QLData&) = delete;
    QLData& operator=(const QLData&) = delete;
    ~QLData() override;

    // A failed read leaves the contents unspecified: test the result before using the bytes.
    bool readFromFile(const std::string& path);
    // True only when every byte went out in one write; an empty buffer empties the file and
    // answers false.
    bool writeToFile(const std::string& path, bool flush);

    void setBytes(const unsigned char* bytes, size_t length);
    void setString(const std::string& text);
    void clear();
    bool empty() const { return m_bytes == nullptr || m_length == 0; }

    size_t size() const { return m_length; }
    unsigned char* bytes() const { return m_bytes; }
    unsigned char* getBytes() const { return m_bytes; }
    std::string asString() const;

    // Keeps the first bytes; a failed reallocation keeps block and length as they were.
    void resize(size_t length) override;
    void* buffer() const override { return m_bytes; }

private:
    unsigned char* m_bytes;
    size_t m_length;
};

} // namespace quillo2d
