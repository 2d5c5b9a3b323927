#pragma once
// A four-part version a.b.c.d, read from text, compared part by part and persisted under "1" to
// "4"; the application record compares the stored version with the running one. A null version
// pointer and a text that is no version both stand for 0.0.0.0.
#include <cstdint>
#include <string>

#include "framework/core/QLCoding.h"

namespace quillo2d {

class QLVersion : public QLCoding {
public:
    static constexpr int kCodeCount = 4;

    static QLVersion* create(const std::string& text);                 // autoreleased
    static QLVersion* create(int32_t a, int32_t b, int32_t c, int32_t d); // autoreleased

    QLVersion();
    explicit QLVersion(const std::string& text);
    QLVersion(int32_t a, int32_t b, int32_t c, int32_t d);
    ~QLVersion() override = default;

    int32_t getVersionCode1() const { return m_codes[0]; }
    int32_t getVersionCode2() const { return m_codes[1]; }
    int32_t getVersionCode3() const { return m_codes[2]; }
    int32_t getVersionCode4() const { return m_codes[3]; }
    void setVersionCode1(int32_t code) { m_codes[0] = code; }
    void setVersionCode2(int32_t code) { m_codes[1] = code; }
    void setVersionCode3(int32_t code) { m_codes[2] = code; }
    void setVersionCode4(int32_t code) { m_codes[3] = code; }

    // Parts missing from the text keep their codes; parts after the fourth are ignored.
    void setVersion(const std::string& text);
    QLVersion& operator=(const std::string& text);
    QLVersion& operator=(const QLVersion& other);
    QLVersion& operator=(const QLVersion* other);

    bool isEqual(const QLVersion& other) const { return compare(other) == 0; }
    bool isEqual(const QLVersion* other) const;
    bool isEqual(const std::string& text) const { return isEqual(QLVersion(text)); }
    bool isHigherThan(const QLVersion& other) const { return compare(other) > 0; }
    bool isHigherThan(const QLVersion* other) const;
    bool isHigherThan(const std::string& text) const { return isHigherThan(QLVersion(text)); }
    bool isSmallerThan(const QLVersion& other) const { return compare(other) < 0; }
    bool isSmallerThan(const QLVersion* other) const;
    bool isSmallerThan(const std::string& text) const { return isSmallerThan(QLVersion(text)); }

    template <typename T>
    bool operator==(const T& other) const { return isEqual(other); }
    template <typename T>
    bool operator>(const T& other) const { return isHigherThan(other); }
    template <typename T>
    bool operator<(const T& other) const { return isSmallerThan(other); }
    template <typename T>
    bool operator>=(const T& other) const { return isEqual(other) || isHigherThan(other); }
    template <typename T>
    bool operator<=(const T& other) const { return isEqual(other) || isSmallerThan(other); }

    void encodeWithCoder(QLCoder* coder) override;
    void initWithCoder(QLCoder* coder) override;

private:
    // Negative, zero or positive as this version orders before, with or after the other.
    int compare(const QLVersion& other) const;

    int32_t m_codes[kCodeCount];
};

} // namespace quillo2d
