#pragma once
// A level's deal as the deal editor holds it: the configuration plus whether it still is the
// shipped deal (read from the resources and not saved since) or the developer's edited one.
#include "app/records/LevelCfg.h"

class EditLevelCfg : public LevelCfg {
public:
    explicit EditLevelCfg(int level);
    EditLevelCfg(int level, quillo2d::QLDictionary* cfg);

    virtual bool getIsLoadFromBundle() const { return m_isLoadFromBundle; }
    virtual void setIsLoadFromBundle(bool fromBundle) { m_isLoadFromBundle = fromBundle; }
    void setLevelID(int level) { m_levelID = level; }

private:
    bool m_isLoadFromBundle = false;
};
