/*
 * Writes samples to a mono 16-bit WAV file through libsndfile and reports whether all of them went
 * in.
 */
#include "support/ToneFile.h"

#include <sndfile.h>

namespace testsupport {

bool writeMonoWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // This call counts frames, which equal samples because there is one channel.
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    return written == static_cast<sf_count_t>(samples.size());
}

} // namespace testsupport
