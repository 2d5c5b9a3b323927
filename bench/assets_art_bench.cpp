// Adding the game screen's sprite sheet at 1080P as the screen does on entry: the property list,
// the container read, deciphered, inflated and turned into a texture, and the frames made. In
// milliseconds, with the texture's size.
#include <benchmark/benchmark.h>

#include "app/config/GameKeys.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"

using namespace engine;

namespace {

constexpr const char* kSheet = "GameLayer/Plist/GameLayer.plist";
constexpr const char* kTexture = "GameLayer/Plist/GameLayer.pvr.ccz";

void BM_AddGameSheetAt1080P(benchmark::State& state) {
    FileUtils::getInstance()->setResourceRoot(KLONDIKE_RESOURCES_DIR);
    FileUtils::getInstance()->setSearchPaths({"1080P"});
    TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                       kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    Image::setPVRImagesHavePremultipliedAlpha(true);
    double pixels = 0;
    for (auto _ : state) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
        state.PauseTiming();
        Texture2D* texture = TextureCache::getInstance()->getTextureForKey(kTexture);
        if (!texture) {
            state.SkipWithError("the game sheet did not load");
            break;
        }
        pixels = double(texture->getPixelsWide()) * texture->getPixelsHigh();
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        TextureCache::getInstance()->removeTextureForKey(kTexture);
        AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["texture_megapixels"] = pixels / 1e6;
    TextureContainer::clearEncryptionKey();
}
BENCHMARK(BM_AddGameSheetAt1080P)->Unit(benchmark::kMillisecond);

} // namespace
