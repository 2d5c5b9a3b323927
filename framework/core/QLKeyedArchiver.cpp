/*
 * Serialises containers to JSON, or takes plain text as it is, and stores the enciphered bytes in
 * a file; reading runs the same steps backwards. The archive methods fill a fresh buffer and hand
 * it to writeArchive, which enciphers before it writes. Each file reader loads a buffer and passes
 * it to its data counterpart, and the container readers share parseDeciphered and then cast to the
 * type asked for. Nothing is kept between calls, so the caller must supply the same key for
 * reading as for writing.
 */
#include "framework/core/QLKeyedArchiver.h"

#include "framework/core/QLArray.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLCoding.h"
#include "framework/core/QLData.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLEncryptRC4.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonReader.h"

namespace quillo2d {

namespace {

// The pointer itself is the verdict: a cast that yields null reports false just as a failed parse
// does.
template <typename T>
T* answer(T* result, bool* ok) {
    if (ok) *ok = result != nullptr;
    return result;
}

// The deciphered text parsed straight into containers: the archive is wanted only as
// containers, so no document is built on the way. Autoreleased, or null.
engine::Ref* parseDeciphered(QLData* data, const std::string& key) {
    // A null buffer ends here, so the file forms can pass on a failed load unchecked.
    if (!data) return nullptr;
    // RC4 is its own inverse, so running the same buffer through here twice under one key would
    // encipher it again.
    QLEncryptRC4::decrypt(data, key);
    return engine::autoreleased(QLJsonReader::newRefFromData(data));
}

} // namespace

// Relies on the engine's atomic write through the buffer's own; an empty buffer still empties
// the file and fails.
bool QLKeyedArchiver::writeArchive(QLData* data, const std::string& path, const std::string& key) {
    if (!data) return false;
    // Works in place. The archive methods pass a buffer made for the one call, so no caller data
    // is altered.
    QLEncryptRC4::encrypt(data, key);
    return data->writeToFile(path, true);
}

bool QLKeyedArchiver::archiveObjectToFile(QLCoding* object, const std::string& path, const std::string& key) {
    if (!object || path.empty()) return false;
    QLDictionary* wrapper = QLCoder::getEncodeObjectDictionary(object);
    QLData* data = QLData::create();
    // Serialising finishes before any file is touched, so a failure here leaves the old archive
    // alone.
    if (!wrapper || !data || !QLJson::writeData(wrapper, *data)) return false;
    return writeArchive(data, path, key);
}

bool QLKeyedArchiver::archiveDictionaryToFile(QLDictionary* dictionary, const std::string& path, const std::string& key) {
    if (!dictionary || path.empty()) return false;
    QLData* data = QLData::create();
    if (!data || !QLJson::writeData(dictionary, *data)) return false;
    return writeArchive(data, path, key);
}

bool QLKeyedArchiver::archiveArrayToFile(QLArray* array, const std::string& path, const std::string& key) {
    if (!array || path.empty()) return false;
    QLData* data = QLData::create();
    if (!data || !QLJson::writeData(array, *data)) return false;
    return writeArchive(data, path, key);
}

bool QLKeyedArchiver::archiveStringToFile(const std::string& text, const std::string& path, const std::string& key) {
    if (path.empty()) return false;
    // The text goes in raw, without JSON quoting, so it has to be read back with the string
    // readers.
    return writeArchive(QLData::create(text), path, key);
}

QLCoder* QLKeyedArchiver::unarchiveObjectWithFile(const std::string& path, const std::string& key, bool* ok) {
    return unarchiveObjectWithData(QLData::createWithFile(path), key, ok);
}

QLCoder* QLKeyedArchiver::unarchiveObjectWithData(QLData* data, const std::string& key, bool* ok) {
    QLDictionary* dictionary = engine::refCast<QLDictionary>(parseDeciphered(data, key));
    return answer(QLCoder::decodeDictionaryToObject(dictionary), ok);
}

QLDictionary* QLKeyedArchiver::unarchiveDictionaryWithFile(const std::string& path, const std::string& key, bool* ok) {
    return unarchiveDictionaryWithData(QLData::createWithFile(path), key, ok);
}

QLDictionary* QLKeyedArchiver::unarchiveDictionaryWithData(QLData* data, const std::string& key, bool* ok) {
    return answer(engine::refCast<QLDictionary>(parseDeciphered(data, key)), ok);
}

QLArray* QLKeyedArchiver::unarchiveArrayWithFile(const std::string& path, const std::string& key, bool* ok) {
    return unarchiveArrayWithData(QLData::createWithFile(path), key, ok);
}

QLArray* QLKeyedArchiver::unarchiveArrayWithData(QLData* data, const std::string& key, bool* ok) {
    return answer(engine::refCast<QLArray>(parseDeciphered(data, key)), ok);
}

std::string QLKeyedArchiver::unarchiveStringWithFile(const std::string& path, const std::string& key, bool* ok) {
    return unarchiveStringWithData(QLData::createWithFile(path), key, ok);
}

std::string QLKeyedArchiver::unarchiveStringWithData(QLData* data, const std::string& key, bool* ok) {
    // Plain text has no parse step to fail, so the flag reports just that there was a buffer. It
    // tells an empty text from an absent one.
    if (ok) *ok = data != nullptr;
    if (!data) return std::string();
    QLEncryptRC4::decrypt(data, key);
    return data->asString();
}

} // namespace quillo2d
