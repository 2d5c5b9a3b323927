#pragma once
// The host's uptime, asked of the Java side's boot clock through the JNI helper.
namespace quillo2d {

class QLDateBoot_Android {
public:
    static constexpr const char* kClassPath = "Quillo2D/Date/QLDateBoot";

    // Seconds since the device started; 0 when the Java side cannot be asked.
    static double getSystemRealUpTime();
};

} // namespace quillo2d
