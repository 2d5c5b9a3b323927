/*
 * Carries out the text-keyed dictionary's operations over m_data by passing them to the shared
 * hashstore functions. Copying and merging take one path: the copy constructor calls set, which
 * stores each entry through setObjectForKey, so a copied value is stored just as a single one is.
 */
#include "framework/core/QLDictionary.h"

#include "framework/core/QLArray.h"
#include "framework/core/QLAutorelease.h"
#include "framework/core/QLHashStore.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "framework/core/QLTypedGetters.h"

namespace quillo2d {

QLDictionary* QLDictionary::create() { return newAutoreleased<QLDictionary>(); }
QLDictionary* QLDictionary::create(int capacity) { return newAutoreleased<QLDictionary>(capacity); }
QLDictionary* QLDictionary::create(QLDictionary* other) { return newAutoreleased<QLDictionary>(other); }

QLDictionary::QLDictionary() = default;

QLDictionary::QLDictionary(int capacity) {
    // A negative count cast to size_t would turn into an enormous request, so only a positive one
    // reaches reserve.
    if (capacity > 0) m_data.reserve(static_cast<size_t>(capacity));
}

QLDictionary::QLDictionary(QLDictionary* other) {
    if (!other) return;
    m_data.reserve(other->m_data.size());
    set(other);
}

QLDictionary::~QLDictionary() { removeAllObjects(); }

void QLDictionary::setObjectForKey(engine::Ref* value, const Key& key) { hashstore::set(m_data, value, key); }

void QLDictionary::set(QLDictionary* other) {
    // Merging a dictionary into itself would write to m_data while the loop is walking it.
    if (!other || other == this) return;
    for (const auto& entry : other->m_data) setObjectForKey(entry.second, entry.first);
}

engine::Ref* QLDictionary::objectForKey(const Key& key) const { return hashstore::find(m_data, key); }

void QLDictionary::removeObjectForKey(const Key& key) { hashstore::remove(m_data, key); }

void QLDictionary::removeAllObjects() { hashstore::clear(m_data); }

engine::Ref* QLDictionary::getRandomObject() const { return hashstore::randomValue(m_data); }

QL_TYPED_GETTERS_ALL(QL_TYPED_GETTERS_KEYED, QLDictionary, const Key&, QLDictionary)
QL_NUMBER_GETTERS_KEYED(QLDictionary, const Key&)

} // namespace quillo2d
