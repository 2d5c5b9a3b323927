/*
 * Generates the art, texts, fonts and effects that the game screens load, so no real assets are
 * needed. Two routes share the flat painter and the reference scale: buildResources writes files
 * below a scratch folder and returns its root, while installSpriteFrames puts textures straight
 * into the engine's caches without touching the disk. The tables at the top drive both, so a new
 * picture, frame or string is normally just a new row. Names in them have to match what the
 * screens ask for.
 */
#include "ScreenResources.h"

#include <webp/encode.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "support/ScratchFolder.h"

namespace screentest {

namespace {

// Scale from the 1620-wide reference layout to the 480-wide design, about 0.2963.
constexpr float kReference = 480.0f / 1620.0f;

// One sprite frame, held in memory only. It has no alpha because installSpriteFrames paints each
// one opaque.
struct Frame {
    const char* name;
    // Converted by points() before painting: a 30 x 44 digit becomes 9 x 13 pixels.
    float width, height; // reference units
    uint8_t r, g, b;
};

// Flat rectangles in colours a person can tell apart on a screenshot.
const Frame kFrames[] = {
    {"main/shadow_top.png", 1620, 240, 30, 40, 60},
    {"main/pause.png", 120, 120, 240, 240, 240},
    {"main/shadow_bottom.png", 1620, 311, 30, 40, 60},
    {"main/shadow_bottom_cut_line.png", 6, 311, 90, 100, 120},
    {"main/icon_settings.png", 130, 130, 160, 160, 170},
    {"main/icon_magic.png", 130, 130, 180, 90, 220},
    {"main/icon_shuffle.png", 130, 130, 90, 180, 220},
    {"main/icon_hint.png", 130, 130, 240, 210, 60},
    {"main/icon_undo.png", 130, 130, 90, 220, 120},
    {"main/icon_plus.png", 60, 60, 60, 200, 90},
    {"common/icon_red.png", 76, 76, 220, 40, 40},
    {"common/icon_red_0.png", 30, 44, 255, 255, 255},
    {"common/icon_red_1.png", 30, 44, 250, 250, 250},
    {"common/icon_red_2.png", 30, 44, 245, 245, 245},
    {"common/icon_red_3.png", 30, 44, 240, 240, 240},
    {"common/icon_red_4.png", 30, 44, 235, 235, 235},
    {"common/icon_red_5.png", 30, 44, 230, 230, 230},
    {"common/icon_red_6.png", 30, 44, 225, 225, 225},
    {"common/icon_red_7.png", 30, 44, 220, 220, 220},
    {"common/icon_red_8.png", 30, 44, 215, 215, 215},
    {"common/icon_red_9.png", 30, 44, 210, 210, 210},
    {"common/button1.png", 1064, 250, 80, 170, 40},
    {"common/button2_1.png", 620, 200, 80, 170, 40},
    {"common/button2_2.png", 620, 200, 240, 130, 40},
    {"common/close.png", 110, 110, 200, 60, 60},
    {"common/coins_num_bg.png", 400, 100, 200, 225, 245},
    {"common/coins.png", 100, 100, 250, 200, 30},
    {"common/bg1_1.png", 400, 400, 225, 240, 250},
    {"common/bg2.png", 900, 170, 40, 110, 190},
    {"common/loading.png", 80, 80, 200, 200, 200},
    {"win/new.png", 200, 200, 250, 80, 80},
    {"win/best_di.png", 992, 100, 120, 200, 230},
    {"win/coins.png", 100, 100, 250, 200, 30},
    {"win/button.png", 720, 230, 240, 130, 40},
    {"win/data_bg.png", 992, 120, 20, 70, 110},
    {"lose/light.png", 160, 160, 250, 240, 150},
    {"lose/prop.png", 120, 120, 180, 90, 220},
    {"lose/video.png", 100, 80, 250, 250, 250},
    {"prop/icon_magic.png", 300, 300, 180, 90, 220},
    {"prop/icon_shuffle.png", 300, 300, 90, 180, 220},
    {"prop/icon_hint.png", 300, 300, 240, 210, 60},
    {"prop/icon_undo.png", 300, 300, 90, 220, 120},
    {"prop/bg.png", 400, 260, 190, 215, 235},
    {"prop/icon_bg.png", 220, 220, 60, 120, 180},
    {"prop/button.png", 540, 200, 240, 130, 40},
    {"prop/button_gray.png", 540, 200, 150, 150, 150},
    {"prop/video.png", 100, 80, 250, 250, 250},
    {"prop/video_gray.png", 100, 80, 200, 200, 200},
    {"pause/icon_new_deal.png", 150, 150, 250, 250, 200},
    {"pause/icon_replay.png", 150, 150, 200, 250, 250},
    {"pause/icon_homepage.png", 150, 150, 250, 200, 250},
};

// One picture written to disk as WebP. Unlike Frame it carries an alpha, so overlays can let the
// screen below show through.
struct Picture {
    const char* name;
    float width, height; // reference units
    uint8_t r, g, b, a;
};

// Names are paths relative to the resource root, folders included. The 1620 x 2880 background
// comes out as 480 x 853 pixels.
const Picture kPictures[] = {
    {"GameLayer/Webp/BG.webp", 1620, 2880, 20, 110, 60, 255},
    {"GameLayer/Webp/LOSE_BG.webp", 1620, 520, 10, 30, 60, 230},
    {"GameLayer/Webp/LOSE_BG2.webp", 1620, 1300, 20, 60, 110, 240},
    {"GameLayer/Webp/WIN_BG.webp", 1620, 2880, 250, 215, 120, 230},
    {"GameLayer/Webp/PROP_LIGHT.webp", 600, 600, 255, 250, 200, 160},
};

// Paints a tightly packed RGBA image, four bytes per pixel, rows one after another with no
// padding. The callers rely on that layout when they pass the buffer on with only its width and
// height, or with a stride of width * 4.
std::vector<unsigned char> flat(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The cast comes first so the product is computed in size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A darker rim shows where each rectangle ends.
            bool rim = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Offset of the pixel's red byte: in an image 16 wide, x = 3 and y = 2 gives (2 * 16 +
            // 3) * 4 = 140.
            unsigned char* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Integer halving, so 225 becomes 112 on the rim. Alpha is left alone below, which
            // keeps the rim as translucent as the inside.
            p[0] = rim ? r / 2 : r;
            p[1] = rim ? g / 2 : g;
            p[2] = rim ? b / 2 : b;
            p[3] = a;
        }
    }
    return pixels;
}

// Reference units to whole pixels, rounded to nearest: 1620 gives 480, and the 6-wide cut line
// gives 1.78, so 2. The lower bound of 1 keeps a very thin item from becoming an empty image.
int points(float reference) { return std::max(1, static_cast<int>(std::lround(reference * kReference))); }

// Builds a property list with one flat dictionary of strings, in the order given. Keys and values
// go in unescaped, so an entry must not contain markup characters such as < or &.
std::string table(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const auto& e : entries) text += "<key>" + e.first + "</key><string>" + e.second + "</string>";
    return text + "</dict></plist>\n";
}

// One string table in three languages. The key sets are kept equal across them, so a test can
// switch language and still find each text.
struct Table {
    const char* name;
    std::vector<std::pair<std::string, std::string>> english, simplified, traditional;
};

// Built on the first call and shared afterwards; callers get a reference to the same list.
const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"TopNode",
         {{"Level", "Level"}, {"Score", "Score"}, {"Time", "Time"}, {"Moves", "Moves"}},
         {{"Level", "关卡"}, {"Score", "分数"}, {"Time", "时间"}, {"Moves", "步数"}},
         {{"Level", "關卡"}, {"Score", "分數"}, {"Time", "時間"}, {"Moves", "步數"}}},
        {"BottomNode",
         {{"Settings", "Settings"}, {"Magic", "Magic"}, {"Shuffle", "Shuffle"}, {"Hint", "Hint"}, {"Undo", "Undo"}},
         {{"Settings", "设置"}, {"Magic", "魔法"}, {"Shuffle", "洗牌"}, {"Hint", "提示"}, {"Undo", "撤销"}},
         {{"Settings", "設置"}, {"Magic", "魔法"}, {"Shuffle", "洗牌"}, {"Hint", "提示"}, {"Undo", "撤銷"}}},
        {"WinAutoLayer",
         {{"Auto", "Auto"}, {"Complete", "Complete"}, {"No", "No"}, {"Yes", "Yes"}},
         {{"Auto", "自动"}, {"Complete", "完成"}, {"No", "否"}, {"Yes", "是"}},
         {{"Auto", "自動"}, {"Complete", "完成"}, {"No", "否"}, {"Yes", "是"}}},
        {"WinLayer",
         {{"Best", "Best"}, {"Score", "Score"}, {"Time", "Time"}, {"Moves", "Moves"}, {"Bonus", "Bonus"},
          {"Continue", "Continue"}},
         {{"Best", "最佳"}, {"Score", "分数"}, {"Time", "时间"}, {"Moves", "步数"}, {"Bonus", "奖励"},
          {"Continue", "继续"}},
         {{"Best", "最佳"}, {"Score", "分數"}, {"Time", "時間"}, {"Moves", "步數"}, {"Bonus", "獎勵"},
          {"Continue", "繼續"}}},
        {"LoseLayer",
         {{"NoMove", "No more moves"}, {"NoCard", "Out of cards"}, {"Replay", "Replay"}, {"PlayOn", "Play on"},
          {"Free", "Free"}},
         {{"NoMove", "没有可走的牌"}, {"NoCard", "无牌可走"}, {"Replay", "重玩"}, {"PlayOn", "继续"}, {"Free", "免费"}},
         {{"NoMove", "沒有可走的牌"}, {"NoCard", "無牌可走"}, {"Replay", "重玩"}, {"PlayOn", "繼續"}, {"Free", "免費"}}},
        {"PropLayer",
         {{"Magic", "Magic"}, {"Shuffle", "Shuffle"}, {"Hint", "Hint"}, {"Undo", "Undo"},
          {"MagicDes", "Moves one card to a place where it helps."},
          {"ShuffleDes", "Shuffles the hidden cards."}, {"HintDes", "Shows the moves you can make."},
          {"UndoDes", "Takes back the last move."}, {"Loading", "Loading"}},
         {{"Magic", "魔法"}, {"Shuffle", "洗牌"}, {"Hint", "提示"}, {"Undo", "撤销"}, {"MagicDes", "把一张牌移到有用的位置。"},
          {"ShuffleDes", "重新洗乱暗牌。"}, {"HintDes", "显示可以走的牌。"}, {"UndoDes", "撤销上一步。"},
          {"Loading", "加载中"}},
         {{"Magic", "魔法"}, {"Shuffle", "洗牌"}, {"Hint", "提示"}, {"Undo", "撤銷"}, {"MagicDes", "把一張牌移到有用的位置。"},
          {"ShuffleDes", "重新洗亂暗牌。"}, {"HintDes", "顯示可以走的牌。"}, {"UndoDes", "撤銷上一步。"},
          {"Loading", "載入中"}}},
        {"MagicLayer", {{"NoValidMagicCard", "No card can be moved"}}, {{"NoValidMagicCard", "没有可移动的牌"}},
         {{"NoValidMagicCard", "沒有可移動的牌"}}},
        {"ShuffleLayer", {{"NoValidShuffle", "Nothing to shuffle"}}, {{"NoValidShuffle", "没有可洗的牌"}},
         {{"NoValidShuffle", "沒有可洗的牌"}}},
        {"PauseLayer",
         {{"Pause", "Pause"}, {"NewDeal", "New Deal"}, {"Replay", "Replay"}, {"Homepage", "Homepage"}},
         {{"Pause", "暂停"}, {"NewDeal", "新牌局"}, {"Replay", "重玩"}, {"Homepage", "主页"}},
         {{"Pause", "暫停"}, {"NewDeal", "新牌局"}, {"Replay", "重玩"}, {"Homepage", "主頁"}}},
    };
    return all;
}

// Encodes one flat picture and writes it to path. Lossless coding keeps the one-pixel rim and the
// flat colour exact, which lossy compression could smear.
void writeWebp(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<unsigned char> pixels = flat(width, height, r, g, b, a);
    uint8_t* output = nullptr;
    // The fourth argument is the row stride in bytes: a 480-wide picture has 1920. The library
    // allocates the output buffer and returns its length.
    size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &output);
    // The length is passed explicitly because the encoded bytes may contain zeros. The string
    // copies them, so the buffer can be freed right after.
    testsupport::writeFile(path, std::string(reinterpret_cast<const char*>(output), size));
    // The encoder's buffer belongs to libwebp's allocator and goes back through its own free
    // function.
    WebPFree(output);
}

// Writes an opaque flat picture through the engine's own image class. The effect textures use it.
void writePng(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<unsigned char> pixels = flat(width, height, r, g, b, 255);
    engine::Image* image = new engine::Image();
    image->initWithRawData(pixels.data(), width, height, false);
    // The parent folders are made before saving, since the effect folders may not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image->saveToFile(path);
    // Gives up the reference that new created; the file is already written by then.
    image->release();
}

// Copies a system font under the name the game loads. A failed copy, for instance where the font
// is not installed, is ignored and leaves the target absent, so text problems show up only later
// in the tests that draw it.
void copyFont(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(std::filesystem::path(to).parent_path());
    std::error_code ignored;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ignored);
}

// Writes the smallest set of files for the win and magic effects. The descriptions refer to
// textures and regions by name, so a rename has to be made in the picture, the atlas or plist, and
// the animation together.
void writeEffects(const std::string& root) {
    const std::string win = root + "GameLayer/Animations/WinEffect/";
    // One 16 x 8 texture holds two 8 x 8 regions side by side: ring from x = 0 and star from x =
    // 8.
    writePng(win + "WinEffect.png", 16, 8, 250, 240, 120);
    testsupport::writeFile(win + "WinEffect.atlas",
                           R"({ "texture": "WinEffect.png", "regions": { "ring": [0, 0, 8, 8], "star": [8, 0, 8, 8] } })");
    // The two animations use different slots: appearing grows the star from scale 0 to 20 in half
    // a second, and the loop holds the ring at scale 22 while its opacity falls from 255 to 128.
    // At scale 20 an 8-pixel region spans 160.
    testsupport::writeFile(win + "WinEffect.json", R"({
  "slots": ["ring", "star"],
  "animations": [
    { "name": "WinAppearEffect", "length": 0.5,
      "bones": { "star": [ {"time": 0, "image": "star", "scale": 0}, {"time": 0.5, "image": "star", "scale": 20} ] } },
    { "name": "WinLoopEffect", "length": 1.0,
      "bones": { "ring": [ {"time": 0, "image": "ring", "scale": 22, "opacity": 255},
                           {"time": 1.0, "image": "ring", "scale": 22, "opacity": 128} ] } }
  ]
})");
    writePng(win + "WinEffect/WinEffect_Lizi1.png", 8, 8, 255, 250, 180);
    // The numbers balance: 30 particles a second living one second each keep about 30 alive, which
    // is just maxParticles. An angle variance of 180 either way sends them in all directions. The
    // texture is named without a folder and is written beside this file.
    testsupport::writeFile(win + "WinEffect/WinEffect_Lizi1.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>30</integer><key>duration</key><real>-1</real>
<key>emissionRate</key><real>30</real><key>lifespan</key><real>1</real>
<key>angleVariance</key><real>180</real><key>speed</key><real>200</real>
<key>startSize</key><real>30</real><key>endSize</key><real>10</real>
<key>textureFileName</key><string>WinEffect_Lizi1.png</string>
</dict></plist>
)");
    const std::string magic = root + "GameLayer/Animations/MagicEffect/";
    writePng(magic + "MagicEffect0.png", 16, 8, 200, 120, 250);
    // Cuts the 16 x 8 sheet into two frames, written as {{x,y},{width,height}}. The bones in the
    // export file below look up these exact frame names.
    testsupport::writeFile(magic + "MagicEffect0.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>magic_glow.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
<key>magic_star.png</key><dict><key>frame</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>MagicEffect0.png</string></dict></dict></plist>
)");
    // A single run of 1.67 seconds, not looped: the glow grows from scale 1 to 8 while fading out,
    // and the star shrinks from 4 to 1. Both bones have their last key at the movement's length,
    // so they finish together.
    testsupport::writeFile(magic + "MagicEffect.ExportJson", R"({
  "spriteSheets": ["MagicEffect0.plist"],
  "armatures": [ { "name": "MagicEffect", "width": 60, "height": 60, "bones": ["glow", "star"],
    "movements": [ { "name": "MagicEffect", "length": 1.67, "loop": false,
      "bones": { "glow": [ {"time": 0, "image": "magic_glow.png", "x": 0, "y": 0, "scale": 1, "opacity": 255},
                           {"time": 1.67, "image": "magic_glow.png", "x": 0, "y": 0, "scale": 8, "opacity": 0} ],
                 "star": [ {"time": 0, "image": "magic_star.png", "x": 0, "y": 0, "scale": 4},
                           {"time": 1.67, "image": "magic_star.png", "x": 0, "y": 0, "scale": 1} ] } } ] } ]
})");
}

} // namespace

// Fills the scratch folder and returns its path. The folder object is created once per process and
// kept by a static pointer, so the path stays the same; calling again writes the same files over.
// Names are appended to the path directly, so it has to end with a separator.
std::string buildResources() {
    static testsupport::ScratchFolder* folder = new testsupport::ScratchFolder("game-screen-res");
    const std::string root = folder->path();
    for (const Picture& p : kPictures)
        writeWebp(root + p.name, points(p.width), points(p.height), p.r, p.g, p.b, p.a);
    for (const Table& t : tables()) {
        // Each table gets its own folder and four files, for example
        // Text/Game/TopNode/TopNode-Zh.plist for simplified Chinese.
        std::string base = root + "Text/Game/" + t.name + "/" + t.name;
        // The file without a language suffix has the same English text as the -En one.
        testsupport::writeFile(base + ".plist", table(t.english));
        testsupport::writeFile(base + "-En.plist", table(t.english));
        testsupport::writeFile(base + "-Zh.plist", table(t.simplified));
        testsupport::writeFile(base + "-Zht.plist", table(t.traditional));
    }
    copyFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", root + "Fonts/NotoSans-SemiCondensedBold.ttf");
    // One Chinese-capable font stands in under two names, so both Chinese languages have glyphs
    // for the tables above.
    copyFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", root + "Fonts/SourceHanSansCN-Regular1.ttf");
    copyFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", root + "Fonts/GenJyuuGothicX-Bold.ttf");
    writeEffects(root);
    return root;
}

// Makes one texture and one frame per table row. ScreenTest::SetUp calls this for each test, after
// the stage is up, because it needs the engine's caches.
void installSpriteFrames() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const Frame& f : kFrames) {
        int width = points(f.width);
        int height = points(f.height);
        // Lives until the end of this pass, so the pixels stay valid while the image and texture
        // are made from them.
        std::vector<unsigned char> pixels = flat(width, height, f.r, f.g, f.b, 255);
        engine::Image* image = new engine::Image();
        image->initWithRawData(pixels.data(), width, height, false);
        // The texture key gets a prefix so it can't be taken for a file path of the same name.
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(image, std::string("fixture:") + f.name);
        // The local reference is released once the texture exists; the frame below uses only the
        // texture.
        image->release();
        // The frame covers its whole texture, so its size equals the scaled size: pause.png, 120 x
        // 120, becomes 36 x 36. It is registered under the plain name, without the prefix, as that
        // is the name the screens look up.
        cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(
                                  texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
                              f.name);
    }
}

} // namespace screentest
