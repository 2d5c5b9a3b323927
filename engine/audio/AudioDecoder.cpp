/*
 * Turns a sound file into interleaved float samples with libsndfile, reading from bytes already
 * loaded into memory. Both public entry points go through one read routine and record its outcome
 * as a sound asset; a flag decides whether samples are kept or only the format and length are
 * learned. The library reaches the bytes through a small set of callbacks sharing one source
 * object.
 */
#include "engine/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Frames read per call while decoding, and the block a probe must be able to read.
constexpr sf_count_t kDecodeBlockFrames = 4096;
// Refuse sound files that would decode to more than this many samples (about 23 minutes of
// 44.1 kHz stereo) instead of exhausting memory on a corrupt header.
constexpr long long kMaxDecodedSamples = 128LL * 1024 * 1024;

// Memory source for the library's virtual I/O, so bytes come through the file utilities.
struct MemorySource {
    // Borrowed, not owned: the vector must outlive the open sound file.
    const std::vector<unsigned char>* bytes;
    sf_count_t position;
};

sf_count_t sourceLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemorySource*>(user)->bytes->size());
}

// Positions from 0 to size are accepted, size itself meaning end of data; anything else returns -1
// and leaves the position unchanged.
sf_count_t sourceSeek(sf_count_t offset, int whence, void* user) {
    auto* source = static_cast<MemorySource*>(user);
    const sf_count_t size = static_cast<sf_count_t>(source->bytes->size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target = source->position + offset;
    else if (whence == SEEK_END) target = size + offset;
    if (target < 0 || target > size) return -1;
    source->position = target;
    return target;
}

// Returns fewer bytes than asked near the end and 0 at it. With 100 bytes, position 90 and count
// 64, it copies 10.
sf_count_t sourceRead(void* out, sf_count_t count, void* user) {
    auto* source = static_cast<MemorySource*>(user);
    const sf_count_t size = static_cast<sf_count_t>(source->bytes->size());
    const sf_count_t available = std::max<sf_count_t>(0, size - source->position);
    const sf_count_t n = std::min(count, available);
    if (n > 0) std::memcpy(out, source->bytes->data() + source->position, static_cast<size_t>(n));
    source->position += n;
    return n;
}

// Fills the write slot of the callback table; the file is opened for reading only, so it accepts
// nothing.
sf_count_t sourceWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t sourceTell(void* user) { return static_cast<MemorySource*>(user)->position; }

} // namespace

std::shared_ptr<AudioData> AudioDecoder::decode(const std::string& filename) {
    auto data = std::make_shared<AudioData>();
    const bool ok = read(filename, true, data.get());
    AssetRecord::record(AssetKind::Sound, filename, ok);
    if (!ok) return nullptr;
    return data;
}

bool AudioDecoder::probe(const std::string& filename, AudioData* data) {
    const bool ok = read(filename, false, data);
    AssetRecord::record(AssetKind::Sound, filename, ok);
    return ok;
}

// Failures before the file opens leave data untouched; later ones clear its samples and frames but
// keep the channels and rate from the header.
bool AudioDecoder::read(const std::string& filename, bool whole, AudioData* data) {
    if (filename.empty()) {
        log("AudioDecoder: empty audio file name");
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(filename);
    if (path.empty() || !files->isFileExist(path)) {
        log("AudioDecoder: audio file not found: %s", filename.c_str());
        return false;
    }
    const std::vector<unsigned char> bytes = files->getDataFromFile(path);
    if (bytes.empty()) {
        log("AudioDecoder: cannot read audio file: %s", filename.c_str());
        return false;
    }

    // The source and bytes are locals, so the file has to be closed before this function returns.
    MemorySource source{&bytes, 0};
    SF_VIRTUAL_IO io{sourceLength, sourceSeek, sourceRead, sourceWrite, sourceTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
    if (!file) {
        log("AudioDecoder: cannot decode audio file %s: %s", filename.c_str(), sf_strerror(nullptr));
        return false;
    }
    bool ok = info.channels > 0 && info.samplerate > 0;
    if (!ok) log("AudioDecoder: audio file %s has no channels", filename.c_str());

    data->channels = info.channels;
    data->sampleRate = info.samplerate;
    data->frames = 0;
    data->samples.clear();
    std::vector<float> block;
    // One frame holds a sample per channel, so a stereo block needs 4096 * 2 = 8192 floats.
    if (ok) block.resize(static_cast<size_t>(kDecodeBlockFrames) * info.channels);
    while (ok) {
        const sf_count_t got = sf_readf_float(file, block.data(), kDecodeBlockFrames);
        // Checked before the count, because a damaged file may also return zero frames and would
        // otherwise pass for a normal end.
        if (sf_error(file) != SF_ERR_NO_ERROR) {
            log("AudioDecoder: damaged audio file %s: %s", filename.c_str(), sf_strerror(file));
            ok = false;
            break;
        }
        if (got <= 0) break;
        data->frames += got;
        // A probe leaves before anything is appended, which keeps its samples empty.
        if (!whole) break;
        // Tested before appending, so the limit is never passed in memory. Full stereo blocks add
        // 8192 samples each: 16384 of them reach the limit exactly and are kept, one more is
        // refused.
        if (static_cast<long long>(data->samples.size()) + got * info.channels > kMaxDecodedSamples) {
            log("AudioDecoder: audio file too long to keep: %s", filename.c_str());
            ok = false;
            break;
        }
        data->samples.insert(data->samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    if (ok && data->frames == 0) {
        log("AudioDecoder: audio file %s holds no sound", filename.c_str());
        ok = false;
    }
    // A probe reads one block only; the header's length stands for the rest.
    if (ok && !whole && info.frames > data->frames) data->frames = info.frames;
    // Reached by every path once the file is open, since the loop leaves by break and not by
    // return.
    sf_close(file);
    if (!ok) {
        data->samples.clear();
        data->frames = 0;
    }
    return ok;
}

} // namespace engine
