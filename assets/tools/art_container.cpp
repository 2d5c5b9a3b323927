// Wraps a drawn sheet texture into the game's texture container: premultiplied pixels,
// compressed, enciphered under the build's texture key (taken from the generated key header, so
// the key never passes through a command line or a log). The nonce is derived from the file's
// resource path and its pixels, so a rebuild writes the same bytes and two different pictures
// never share a key stream.
//
//     art_container TEXTURE.png RESOURCES_DIR RELATIVE_PATH
#include <openssl/evp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/TextureContainer.h"

namespace {

bool deriveNonce(const std::string& path, const std::vector<unsigned char>& pixels, engine::TextureNonce* nonce) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
              EVP_DigestUpdate(ctx, path.data(), path.size()) == 1 &&
              EVP_DigestUpdate(ctx, pixels.data(), pixels.size()) == 1 &&
              EVP_DigestFinal_ex(ctx, digest, &length) == 1 && length >= engine::TextureNonce::kSize;
    EVP_MD_CTX_free(ctx);
    if (ok) std::copy(digest, digest + engine::TextureNonce::kSize, nonce->bytes);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: art_container TEXTURE.png RESOURCES_DIR RELATIVE_PATH\n");
        return 2;
    }
    const std::string source = argv[1];
    const std::string relative = argv[3];
    const std::string target = std::string(argv[2]) + "/" + relative;

    engine::Image* image = new engine::Image();
    if (!image->initWithImageFileThreadSafe(source)) {
        std::fprintf(stderr, "art_container: cannot read %s\n", source.c_str());
        return 1;
    }
    std::vector<unsigned char> pixels(image->getData(), image->getData() + image->getDataLen());
    const int width = image->getWidth(), height = image->getHeight();
    image->release();
    // The game declares its containers premultiplied, so the multiplication happens here once.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (int k = 0; k < 3; ++k) pixels[i + k] = static_cast<unsigned char>((pixels[i + k] * alpha + 127) / 255);
    }

    engine::TextureNonce nonce;
    if (!deriveNonce(relative, pixels, &nonce)) {
        std::fprintf(stderr, "art_container: cannot derive the nonce of %s\n", relative.c_str());
        return 1;
    }
    const size_t slash = target.find_last_of('/');
    engine::FileUtils::getInstance()->createDirectory(target.substr(0, slash));
    engine::TextureKey key;
    key.parts[0] = kGameTexturePvrSecretKey1;
    key.parts[1] = kGameTexturePvrSecretKey2;
    key.parts[2] = kGameTexturePvrSecretKey3;
    key.parts[3] = kGameTexturePvrSecretKey4;
    const engine::TextureKey* cipher = kGameTextureEncryptionEnable ? &key : nullptr;
    const bool written = engine::TextureContainer::writeFile(target, pixels.data(), width, height, cipher, &nonce);
    key = engine::TextureKey();
    if (!written) {
        std::fprintf(stderr, "art_container: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
