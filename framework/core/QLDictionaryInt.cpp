/*
 * Gives the int-keyed dictionary its operations, with hashstore doing the work on m_data and the
 * macros at the end adding the typed reads. Writes of entries here end in setObjectForKey: a copy
 * reserves room, then merges through set, and set stores the entries one by one.
 */
#include "framework/core/QLDictionaryInt.h"

#include "framework/core/QLArray.h"
#include "framework/core/QLAutorelease.h"
#include "framework/core/QLHashStore.h"
#include "framework/core/QLNumber.h"
#include "framework/core/QLString.h"
#include "framework/core/QLTypedGetters.h"

namespace quillo2d {

QLDictionaryInt* QLDictionaryInt::create() { return newAutoreleased<QLDictionaryInt>(); }
QLDictionaryInt* QLDictionaryInt::create(int capacity) { return newAutoreleased<QLDictionaryInt>(capacity); }
QLDictionaryInt* QLDictionaryInt::create(QLDictionaryInt* other) { return newAutoreleased<QLDictionaryInt>(other); }

QLDictionaryInt::QLDictionaryInt() = default;

QLDictionaryInt::QLDictionaryInt(int capacity) {
    // Zero and negative capacities leave the map at its default size; -1 as a size_t would be the
    // largest value there is.
    if (capacity > 0) m_data.reserve(static_cast<size_t>(capacity));
}

QLDictionaryInt::QLDictionaryInt(QLDictionaryInt* other) {
    if (!other) return;
    m_data.reserve(other->m_data.size());
    set(other);
}

QLDictionaryInt::~QLDictionaryInt() { removeAllObjects(); }

void QLDictionaryInt::setObjectForKey(engine::Ref* value, const Key& key) { hashstore::set(m_data, value, key); }

void QLDictionaryInt::set(QLDictionaryInt* other) {
    // Storing into the same map that the loop walks could invalidate the loop's iterator.
    if (!other || other == this) return;
    for (const auto& entry : other->m_data) setObjectForKey(entry.second, entry.first);
}

engine::Ref* QLDictionaryInt::objectForKey(const Key& key) const { return hashstore::find(m_data, key); }

void QLDictionaryInt::removeObjectForKey(const Key& key) { hashstore::remove(m_data, key); }

void QLDictionaryInt::removeAllObjects() { hashstore::clear(m_data); }

engine::Ref* QLDictionaryInt::getRandomObject() const { return hashstore::randomValue(m_data); }

QL_TYPED_GETTERS_ALL(QL_TYPED_GETTERS_KEYED, QLDictionaryInt, const Key&, QLDictionaryInt)
QL_NUMBER_GETTERS_KEYED(QLDictionaryInt, const Key&)

} // namespace quillo2d
