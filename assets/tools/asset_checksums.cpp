// Lists the SHA-256 of every file in the resource folder, sorted by path, and for each
// enciphered file also of its deciphered content, so two builds can be compared byte for byte
// and a difference in an enciphered file can be told from a difference in its key.
//
//   asset_checksums RESOURCES_DIR OUTPUT_FILE
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/config/GameKeys.h"
#include "engine/base/Log.h"
#include "engine/media/TextureContainer.h"
#include "framework/core/QLData.h"
#include "framework/core/QLEncryptRC4.h"

namespace fs = std::filesystem;

namespace {

// Each digest byte becomes two lowercase hex digits, high nibble first, so 0x3f gives "3f" and a
// whole SHA-256 gives 64 characters.
std::string sha256(const unsigned char* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data, size, digest, &length, EVP_sha256(), nullptr);
    static const char* const kHex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xf];
    }
    return text;
}

// The length test has to come first: the sizes are unsigned, so for a text shorter than the ending
// the subtraction would wrap and compare() would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The packed configuration and level packs are RC4 under the game key.
bool isConfigCipher(const std::string& path) { return path.rfind("Config/", 0) == 0 && endsWith(path, ".bin"); }

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_checksums RESOURCES_DIR OUTPUT_FILE\n");
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<std::string> paths;
    std::error_code error;
    // increment(error) takes the place of ++ so that a folder that cannot be listed ends the loop
    // and is reported below instead of throwing.
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Paths are kept relative to the root and with forward slashes, so lists made from two
        // different folders can be compared and the "Config/" prefix test matches.
        if (it->is_regular_file()) paths.push_back(fs::relative(it->path(), root).generic_string());
    }
    if (error) {
        std::fprintf(stderr, "asset_checksums: cannot list %s: %s\n", root.c_str(), error.message().c_str());
        return 1;
    }
    // Directory iteration has no defined order; without the sort, two equal folders could give
    // different lists.
    std::sort(paths.begin(), paths.end());
    // decode() takes no key argument, so the build's key is set here, before the first container
    // is reached.
    engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                               kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    engine::setLogSink({});

    std::string out;
    int failures = 0;
    for (const std::string& path : paths) {
        std::ifstream in(root / path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // This line is for the file as stored, and it is added before any deciphering, so a
        // container that fails to decode still has its entry.
        out += sha256(bytes.data(), bytes.size()) + "  " + path + "\n";
        if (isConfigCipher(path)) {
            quillo2d::QLData* data = quillo2d::QLData::create(bytes.data(), bytes.size());
            data->retain();
            quillo2d::QLEncryptRC4::decrypt(data, kGameEncryptKey);
            // RC4 is a stream cipher and keeps the length, so the size of the stored bytes also
            // serves for the deciphered ones.
            out += sha256(data->getBytes(), bytes.size()) + "  " + path + " (deciphered)\n";
            data->release();
        } else if (endsWith(path, ".pvr.ccz") && engine::TextureContainer::isContainer(bytes.data(), bytes.size())) {
            std::vector<unsigned char> rgba;
            int width = 0, height = 0;
            if (engine::TextureContainer::decode(bytes.data(), bytes.size(), &rgba, &width, &height)) {
                out += sha256(rgba.data(), rgba.size()) + "  " + path + " (deciphered " + std::to_string(width) + "x" +
                       std::to_string(height) + ")\n";
            } else {
                std::fprintf(stderr, "asset_checksums: %s does not decode with this build's key\n", path.c_str());
                // A failed container is only counted. The loop goes on and the list is still
                // written, but the exit code becomes 1.
                ++failures;
            }
        }
    }
    const fs::path output = argv[2];
    // The list goes to a temporary name beside the output and is renamed at the end, so a run that
    // stops while writing leaves an earlier list untouched.
    const fs::path tmp = output.string() + ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // rename.
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << out;
        if (!file) {
            std::fprintf(stderr, "asset_checksums: cannot write %s\n", output.c_str());
            return 1;
        }
    }
    fs::rename(tmp, output, error);
    if (error) return 1;
    return failures == 0 ? 0 : 1;
}
