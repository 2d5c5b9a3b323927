#pragma once
// One sellable product: a catalogue entry and the price the store reported for it. Products are
// made from the catalogue only; the coder form (the id under "id") is never archived in this build.
#include <string>

#include "app/records/IAPProductCfg.h"
#include "framework/core/QLCoding.h"
#include "framework/core/QLString.h"

class IAPProduct : public quillo2d::QLCoding {
public:
    static IAPProduct* create();
    static IAPProduct* create(IAPProductCfg* cfg);
    IAPProduct() = default;
    explicit IAPProduct(IAPProductCfg* cfg);
    ~IAPProduct() override;

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    void initWithCoder(quillo2d::QLCoder* coder) override;

    IAPProductID getID() const { return m_id; }
    // A different id drops the cached catalogue entry.
    void setID(IAPProductID id);
    // Looked up by id when none is cached; a miss is not remembered.
    IAPProductCfg* getProductCfg();
    // Takes the entry and its id; null sets id 0.
    void setProductCfg(IAPProductCfg* cfg);

    std::string getProductIdentifier();
    std::string getProductName();
    float getPriceInUSD();
    bool isConsumable();

    quillo2d::QLString* getLocalizedPrice() const { return m_localizedPrice; }
    // Trims a trailing ".00" (or, when the text has no ".00" at all, a trailing ",00").
    void setLocalizedPrice(const std::string& price);
    std::string getRewardDescription() const { return std::string(); }

private:
    IAPProductID m_id{};
    IAPProductCfg* m_productCfg = nullptr;
    quillo2d::QLString* m_localizedPrice = nullptr;
};
