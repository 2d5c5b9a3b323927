#pragma once
// Writes and reads the archive files every save and packed configuration uses: the compact JSON
// of an object wrapper, a dictionary, an array or a plain text, enciphered whole with RC4 under
// the caller's key (not enciphered for an empty key). No header, version or checksum: a file
// that does not decipher and parse counts as absent.
#include <string>

namespace quillo2d {

class QLArray;
class QLCoder;
class QLCoding;
class QLData;
class QLDictionary;

class QLKeyedArchiver {
public:
    // Writes rely on the engine's atomic write: a failed one leaves the previous file as it was.
    static bool archiveObjectToFile(QLCoding* object, const std::string& path, const std::string& key);
    static bool archiveDictionaryToFile(QLDictionary* dictionary, const std::string& path, const std::string& key);
    static bool archiveArrayToFile(QLArray* array, const std::string& path, const std::string& key);
    // An empty text empties the file and answers false.
    static bool archiveStringToFile(const std::string& text, const std::string& path, const std::string& key);

    // The ok flag, when given, is set on every path. The data forms decipher the caller's own
    // buffer in place.
    static QLCoder* unarchiveObjectWithFile(const std::string& path, const std::string& key, bool* ok = nullptr);
    static QLCoder* unarchiveObjectWithData(QLData* data, const std::string& key, bool* ok = nullptr);
    // Wrappers inside stay plain dictionaries.
    static QLDictionary* unarchiveDictionaryWithFile(const std::string& path, const std::string& key, bool* ok = nullptr);
    static QLDictionary* unarchiveDictionaryWithData(QLData* data, const std::string& key, bool* ok = nullptr);
    static QLArray* unarchiveArrayWithFile(const std::string& path, const std::string& key, bool* ok = nullptr);
    static QLArray* unarchiveArrayWithData(QLData* data, const std::string& key, bool* ok = nullptr);
    static std::string unarchiveStringWithFile(const std::string& path, const std::string& key, bool* ok = nullptr);
    static std::string unarchiveStringWithData(QLData* data, const std::string& key, bool* ok = nullptr);

private:
    static bool writeArchive(QLData* data, const std::string& path, const std::string& key);
};

} // namespace quillo2d
