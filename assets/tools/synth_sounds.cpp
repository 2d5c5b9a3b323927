// Synthesises the game's sounds: short effects as 16-bit mono WAV, and the two music tracks as
// stereo MP3 loops. Everything comes from oscillators, filtered noise and the tool's own seeded
// generator, so two runs write the same bytes.
//
//   synth_sounds effects OUTPUT_ROOT      Sound/button.wav deal.wav turn.wav win.wav fail.wav
//   synth_sounds music main|game OUTPUT_ROOT   Sound/main.mp3 or Sound/game.mp3
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// libsndfile's MPEG encoder maps 0..1 onto its bit-rate range; two thirds gives about 128 kbit/s
// for 44.1 kHz stereo at a constant rate.
constexpr double kMp3CompressionLevel = 2.0 / 3.0;

// The tool's own generator (xorshift64*), so no library's distribution decides the noise.
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed ? seed : 1) {}
    // Uniform in [-1, 1).
    double next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        uint64_t value = m_state * 0x2545F4914F6CDD1Dull;
        return static_cast<double>(value >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
    int below(int n) { return static_cast<int>((next() + 1.0) * 0.5 * n) % n; }

private:
    uint64_t m_state;
};

// A two-pole band-pass (constant peak gain), enough to colour noise.
class BandPass {
public:
    BandPass(double low, double high) {
        double centre = std::sqrt(low * high);
        double q = centre / (high - low);
        double w = 2 * kPi * centre / kRate;
        double alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        m_b0 = alpha / a0;
        m_b2 = -alpha / a0;
        m_a1 = -2 * std::cos(w) / a0;
        m_a2 = (1 - alpha) / a0;
    }
    double process(double x) {
        double y = m_b0 * x + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b0 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
long long framesFor(double seconds) { return static_cast<long long>(std::llround(seconds * kRate)); }

// Attack then exponential decay with the given time constant.
double envelope(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    double gain = dbToGain(peakDb) / peak;
    for (float& s : samples) s = static_cast<float>(s * gain);
}

// The last 2 ms fade to silence, so a file never ends on a click.
void fadeTail(std::vector<float>& samples, int channels) {
    long long frames = static_cast<long long>(samples.size()) / channels;
    long long fade = std::min<long long>(frames, framesFor(0.002));
    for (long long i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / fade;
        for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * channels + c] *= static_cast<float>(g);
    }
}

bool writeFile(const std::string& path, int format, int channels, const std::vector<float>& samples) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = kRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "synth_sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        double level = kMp3CompressionLevel;
        sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    }
    sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    if (!ok) std::fprintf(stderr, "synth_sounds: short write to %s: %s\n", path.c_str(), sf_strerror(file));
    sf_close(file);
    return ok;
}

bool writeWav(const std::string& path, std::vector<float> samples, double peakDb) {
    normalise(samples, peakDb);
    fadeTail(samples, 1);
    return writeFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, samples);
}

std::vector<float> button() {
    const double length = 0.08;
    std::vector<float> out(framesFor(length));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = 900.0 * std::pow(600.0 / 900.0, t / length);
        phase += 2 * kPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * envelope(t, 0.005, 0.018));
    }
    return out;
}

std::vector<float> filteredNoise(double length, double low, double high, double attack, double decay,
                                 uint64_t seed) {
    std::vector<float> out(framesFor(length));
    Noise noise(seed);
    BandPass first(low, high), second(low, high);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(second.process(first.process(noise.next())) * envelope(t, attack, decay));
    }
    return out;
}

std::vector<float> deal() { return filteredNoise(0.10, 2000, 6000, 0.002, 0.060 / 3, 0xDEA1); }

std::vector<float> turn() {
    std::vector<float> out = filteredNoise(0.14, 1000, 3000, 0.003, 0.030, 0x7E2A);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(0.35 * peak * std::sin(2 * kPi * 180 * t) * envelope(t, 0.004, 0.03));
    }
    return out;
}

// A plucked string: a few harmonics, the higher ones dying sooner.
double pluck(double t, double f, double decay) {
    if (t < 0) return 0;
    double v = 0;
    for (int h = 1; h <= 5; ++h) {
        v += std::sin(2 * kPi * f * h * t) * std::exp(-t * h / decay) / h;
    }
    return v * std::min(1.0, t / 0.003);
}

std::vector<float> win() {
    const double length = 1.6;
    const int notes[] = {72, 76, 79, 84};
    std::vector<float> out(framesFor(length));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int n = 0; n < 4; ++n) v += pluck(t - 0.12 * n, noteFrequency(notes[n]), 0.55);
        // The chord struck again after the run, left to ring out.
        double chordAt = 0.12 * 4;
        for (int n = 0; n < 4; ++n) v += 0.6 * pluck(t - chordAt, noteFrequency(notes[n]), 0.45);
        out[i] = static_cast<float>(v);
    }
    return out;
}

std::vector<float> fail() {
    const double length = 1.0;
    std::vector<float> out(framesFor(length));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        int note = t < 0.4 ? 67 : 63;
        double local = t < 0.4 ? t : t - 0.4;
        double vibrato = 1.0 + 0.006 * std::sin(2 * kPi * 5.0 * t);
        phase += 2 * kPi * noteFrequency(note) * vibrato / kRate;
        // A square softened to its first odd harmonics.
        double v = std::sin(phase) + std::sin(3 * phase) / 3 * 0.6 + std::sin(5 * phase) / 5 * 0.3;
        double env = std::min(1.0, local / 0.01) * (t < 0.4 ? 1.0 : std::exp(-local / 0.25));
        out[i] = static_cast<float>(v * env);
    }
    return out;
}

// --- music ---

struct Song {
    double bpm;
    int bars;
    std::vector<std::vector<int>> chords; // one chord per two bars, repeated
    uint64_t seed;
    bool bells;
};

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(long long frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    // Adds a voice at time start (seconds) into a loop of this length, wrapping round the end.
    template <typename Voice>
    void add(double start, double duration, double pan, Voice voice) {
        long long frames = static_cast<long long>(left.size());
        long long first = framesFor(start);
        long long count = framesFor(duration);
        double gl = std::cos((pan + 1) * kPi / 4), gr = std::sin((pan + 1) * kPi / 4);
        for (long long i = 0; i < count; ++i) {
            double v = voice(static_cast<double>(i) / kRate);
            long long at = (first + i) % frames;
            left[at] += static_cast<float>(v * gl);
            right[at] += static_cast<float>(v * gr);
        }
    }
};

double bell(double t, double f) {
    double index = 2.2 * std::exp(-t / 0.5);
    double v = std::sin(2 * kPi * f * t + index * std::sin(2 * kPi * f * 3.5 * t));
    return v * std::min(1.0, t / 0.004) * std::exp(-t / 1.1);
}

double pad(double t, double f, double duration) {
    double rise = std::min(1.0, t / 0.6);
    double fall = std::min(1.0, std::max(0.0, (duration - t) / 0.8));
    double v = std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 1.003 * t) +
               0.25 * std::sin(2 * kPi * f * 2.0 * t);
    return v * rise * fall;
}

Stereo renderSong(const Song& song) {
    double beat = 60.0 / song.bpm;
    double bar = 4 * beat;
    double length = bar * song.bars;
    // The loop buffer is one pass long: every note that runs past the end wraps to the start,
    // which is what rendering the piece twice and keeping the second pass gives.
    Stereo out(framesFor(length));
    Noise rng(song.seed);
    const int pentatonic[] = {0, 2, 4, 7, 9};
    int previous = 2;
    for (int b = 0; b < song.bars; ++b) {
        const std::vector<int>& chord = song.chords[(b / 2) % song.chords.size()];
        double barStart = b * bar;
        if (b % 2 == 0) {
            for (size_t n = 0; n < chord.size(); ++n) {
                double f = noteFrequency(chord[n]);
                double pan = n == 0 ? 0.0 : (n % 2 ? -0.5 : 0.5);
                out.add(barStart, 2 * bar + 0.8, pan, [f](double t) { return 0.07 * pad(t, f, 2 * 2.4 + 0.8); });
            }
            double root = noteFrequency(chord[0] - 12);
            for (int k = 0; k < 8; k += song.bells ? 4 : 2) {
                out.add(barStart + k * beat, beat * 2, 0.0, [root](double t) { return 0.12 * pluck(t, root, 0.35); });
            }
        }
        // The tune: steps over the pentatonic scale above the chord's root, with rests.
        int steps = song.bells ? 4 : 8;
        double step = bar / steps;
        for (int s = 0; s < steps; ++s) {
            double rest = song.bells ? 0.45 : 0.25;
            if ((rng.next() + 1) / 2 < rest) continue;
            int move = rng.below(5) - 2;
            previous = std::clamp(previous + move, 0, 9);
            int midi = 72 + (previous / 5) * 12 + pentatonic[previous % 5] + (chord[0] % 12 > 6 ? -12 : 0) +
                       chord[0] % 12 - 0;
            double f = noteFrequency(std::min(midi, 91));
            double pan = std::sin(b * 0.7 + s) * 0.4;
            if (song.bells) {
                out.add(barStart + s * step, 4.0, pan, [f](double t) { return 0.16 * bell(t, f); });
            } else {
                out.add(barStart + s * step, 1.2, pan, [f](double t) { return 0.14 * pluck(t, f, 0.3); });
            }
        }
    }
    return out;
}

bool writeSong(const std::string& path, const Song& song) {
    Stereo track = renderSong(song);
    float peak = 0;
    for (size_t i = 0; i < track.left.size(); ++i) {
        peak = std::max({peak, std::fabs(track.left[i]), std::fabs(track.right[i])});
    }
    // Below -3 dBFS with room for the encoder's ripple.
    double gain = peak > 0 ? dbToGain(-4.0) / peak : 1.0;
    std::vector<float> interleaved(track.left.size() * 2);
    for (size_t i = 0; i < track.left.size(); ++i) {
        interleaved[2 * i] = static_cast<float>(track.left[i] * gain);
        interleaved[2 * i + 1] = static_cast<float>(track.right[i] * gain);
    }
    return writeFile(path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, interleaved);
}

Song mainSong() {
    // C, G, A minor, F: a bright round for the map.
    return Song{100.0, 32, {{48, 55, 64, 67}, {43, 55, 62, 71}, {45, 57, 64, 72}, {41, 57, 65, 69}}, 0x3A1Bu, false};
}

Song gameSong() {
    // A minor, F, C, G: slower and sparser, to stay behind the cards.
    return Song{84.0, 24, {{45, 57, 64, 72}, {41, 57, 65, 69}, {48, 55, 64, 67}, {43, 55, 62, 71}}, 0x6A3Eu, true};
}

} // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "effects" && argc == 3) {
        std::string root = std::string(argv[2]) + "/Sound/";
        bool ok = writeWav(root + "button.wav", button(), -6.0);
        ok = writeWav(root + "deal.wav", deal(), -9.0) && ok;
        ok = writeWav(root + "turn.wav", turn(), -10.0) && ok;
        ok = writeWav(root + "win.wav", win(), -6.0) && ok;
        ok = writeWav(root + "fail.wav", fail(), -8.0) && ok;
        return ok ? 0 : 1;
    }
    if (mode == "music" && argc == 4) {
        std::string which = argv[2];
        std::string path = std::string(argv[3]) + "/Sound/" + which + ".mp3";
        if (which == "main") return writeSong(path, mainSong()) ? 0 : 1;
        if (which == "game") return writeSong(path, gameSong()) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: synth_sounds effects ROOT | synth_sounds music main|game ROOT\n");
    return 2;
}
