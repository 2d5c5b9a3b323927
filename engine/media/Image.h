#pragma once
// A decoded picture: 8-bit RGBA pixels, row 0 at the top, with its size and the kind of file it
// came from. Decoding touches no shared mutable engine state, so the framework's image worker
// may run it on its own thread; only the PVR settings (set once at launch) are read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, WEBP, PVR_CCZ, RAW };

    static constexpr int kBytesPerPixel = 4;
    // The most pixels a decoded file may hold, unless the application sets another budget.
    static constexpr size_t kDefaultPixelBudget = size_t(4096) * 4096;

    Image();

    // Resolves a relative name through the file utilities first.
    bool initWithImageFile(const std::string& path);
    // The full path is read with plain stdio: nothing shared is touched.
    bool initWithImageFileThreadSafe(const std::string& fullPath);
    // The kind is told by the bytes, not by a file name.
    bool initWithImageData(const unsigned char* data, size_t size);
    // Tightly packed RGBA rows, top row first.
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool premultipliedAlpha);

    const unsigned char* getData() const { return m_data.empty() ? nullptr : m_data.data(); }
    size_t getDataLen() const { return m_data.size(); }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Format getFileType() const { return m_fileType; }
    bool hasPremultipliedAlpha() const { return m_premultipliedAlpha; }
    const std::string& getFilePath() const { return m_filePath; }

    // Writes the pixels as a PNG file; false when there is nothing to write or the write fails.
    bool saveToFile(const std::string& fullPath) const;

    static Format detectFormat(const unsigned char* data, size_t size);

    // The pixel budget of every decoder, checked against the size a file's header claims before
    // anything is allocated for its pixels: a few bytes claiming a huge picture must not cost
    // its memory. Readable from any thread; zero puts the default back.
    static void setPixelBudget(size_t pixels);
    static size_t getPixelBudget();
    // Whether a picture of this size fits the budget (and the per-side limit).
    static bool fitsPixelBudget(long width, long height);

    // Launch settings: whether the pixels of the texture container are already multiplied by
    // their alpha.
    static void setPVRImagesHavePremultipliedAlpha(bool premultiplied);
    static bool getPVRImagesHavePremultipliedAlpha();

private:
    bool decodePng(const unsigned char* data, size_t size);
    bool decodeWebp(const unsigned char* data, size_t size);
    bool decodeContainer(const unsigned char* data, size_t size);
    void reset();

    std::vector<unsigned char> m_data;
    int m_width;
    int m_height;
    Format m_fileType;
    bool m_premultipliedAlpha;
    std::string m_filePath;
};

// Encodes tightly packed RGBA rows as a PNG file in memory; empty on failure.
std::vector<unsigned char> encodePng(const unsigned char* rgba, int width, int height);

} // namespace engine
