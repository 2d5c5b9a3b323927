/*
 * Hands the constructor arguments on to LevelCfg, adding nothing.
 */
#include "tools/editors/EditLevelCfg.h"

EditLevelCfg::EditLevelCfg(int level) : LevelCfg(level) {}

EditLevelCfg::EditLevelCfg(int level, quillo2d::QLDictionary* cfg) : LevelCfg(level, cfg) {}
