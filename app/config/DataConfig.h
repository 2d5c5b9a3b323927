#pragma once
// The one reader of the game's read-only configuration: the packed configuration with the
// product catalogue, the level packs and the map page files. Each file is read on first need and
// what it holds is kept for the rest of the run. Render thread only.
#include <map>

#include "app/records/IAPProductCfg.h"
#include "app/records/LevelCfg.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

class MapPageCfg;

namespace quillo2d {
class QLArray;
class QLDictionary;
class QLRange;
} // namespace quillo2d

constexpr int kGameLevelNumPerBinFile = 50;
constexpr int kMapPointPageNumPerFile = 30;

class DataConfig : public engine::Ref {
public:
    // Created empty on first use; installs itself as the level records' configuration loader.
    static DataConfig* sharedInstance();
    // Tests only: forgets everything read (the game never calls it).
    static void destroyInstance();

    // Reads "Config/Config.bin" into the product list; clears the developer flag.
    void decrypt();
    const engine::Vector<IAPProductCfg*>& getAllIAPProductCfgArray() const { return m_iapProductCfgs; }
    int getTotalLevelNum() const { return kGameTotalLevelNum; }
    // Null for a level outside 1..1500 (no file is touched) or one no file holds.
    LevelCfg* getLevelCfg(int level);
    // Null, with a warning, for a page no map file holds.
    MapPageCfg* getMapPageCfg(int page);
    MapPageCfg* getMapPageCfgWithLevel(int level);
    // The highest level the map file index covers, at least 1.
    int getTotalLevelNumFromMapConfig();

    bool isDevConfig() const { return m_isDevConfig; }
    void setIsDevConfig(bool dev) { m_isDevConfig = dev; }

    // The developer packers: the catalogue plist and the developer level files packed into the
    // writable folder's "Config.bin" and "LevelPackgae/LevelPack%d.bin". False when a write failed.
    bool encrypt();
    bool packageConfig(quillo2d::QLDictionary* config);
    bool packageLevelConfig();

    // Inner steps, each a file read.
    void parseIAPConfig(quillo2d::QLArray* products);
    LevelCfg* parseLevelFromPackageFile(int level);
    LevelCfg* parseLevelFromSingleFile(int level);
    quillo2d::QLDictionary* parseLevelDicFromSingleFile(int level);
    MapPageCfg* parseMapPageCfg(int page);
    MapPageCfg* parseMapPageCfg(int file, int level);
    int parseFileIDFromMapInfoCfg(int level);

private:
    DataConfig() = default;
    ~DataConfig() override;

    // Caches every page of the map file; answers the page asked for (by index, or by level when
    // page is negative).
    MapPageCfg* parseMapFile(int file, int page, int level);
    static quillo2d::QLArray* platformProducts(quillo2d::QLDictionary* iap);

    bool m_isDevConfig = false;
    engine::Map<int, LevelCfg*> m_levelCfgs;
    std::map<int, MapPageCfg*> m_mapPageCfgs;   // retained, in page order
    std::map<int, quillo2d::QLRange*> m_mapFileRanges; // retained, in file order
    engine::Vector<IAPProductCfg*> m_iapProductCfgs;
};
