/*
 * Builds a sound from a JSON description and writes it as a 16-bit WAV file. synthesise first
 * parses all tracks, then settles the length, renders each note to its own mono buffer, mixes
 * these into one or two channels, runs echo and reverb per channel, and finally scales the loudest
 * sample to the wanted peak. Random hiss is seeded from a note's position in the list, so the same
 * input gives the same samples whichever thread renders it. saveWav expects the interleaved
 * samples that synthesise returns.
 */
#include "tools/artgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "tools/artgen/notes.h"
#include "tools/artgen/parallel.h"
#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Noise has no pitch: renderNote takes its samples from the random source and leaves the
// oscillators out.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Times are in seconds. The values here are the defaults for most keys a recipe leaves out, so
// changing one changes existing sounds.
struct Instrument {
    Wave wave = Wave::Sine;
    std::vector<std::pair<double, double>> partials{{1, 1}};  // frequency ratio, amplitude
    double attack = 0.005, decay = 0.3, sustain = 0.6, release = 0.2;
    double glide = 1, glideTime = 0;  // frequency ratio reached at glideTime (0: the note's length)
    double vibratoRate = 0, vibratoCents = 0;
    std::vector<double> detune{0};  // cents, one voice each
    double lowpass = 0;             // Hz, 0 for none
    double damping = 0;             // higher partials fade faster
    double noise = 0;               // white noise mixed into the tone
    double gain = 1;
};

struct Track {
    Instrument instrument;
    std::vector<NoteEvent> notes;
    double beats = 0;  // the length of the note line, rests included
    double gain = 1, pan = 0;
};

// Both limits are allowed values, and the fallback is checked against them too. Several limits
// protect later arithmetic, such as the smallest attack and release, which are divisors in
// envelope.
double numberIn(const Json& object, const char* key, double fallback, double low, double high) {
    double value = fallback;
    if (object.contains(key)) {
        readNumber(object[key], key);  // refuses what is not a number
        value = object[key].get<double>();
    }
    if (value < low || value > high)
        throw ValueError(std::string("'") + key + "' must be from " + Json(low).dump() + " to " + Json(high).dump());
    return value;
}

Wave readWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    throw ValueError("'wave' must be sine, triangle, square, saw or noise, not '" + name + "'");
}

Instrument readInstrument(const Json& json) {
    checkKeys(json,
              {"wave", "partials", "attack", "decay", "sustain", "release", "glide", "glide_time", "vibrato", "detune",
               "lowpass", "damping", "noise", "gain", "note"},
              "the instrument");
    Instrument in;
    in.wave = readWave(stringOr(json, "wave", "sine"));
    if (json.contains("partials")) {
        // A given list replaces the default single partial instead of adding to it, and an empty
        // list is refused because a tone needs at least one.
        in.partials.clear();
        if (!json["partials"].is_array() || json["partials"].empty())
            throw ValueError("'partials' must be a list of [ratio, amplitude]");
        for (const Json& p : json["partials"]) {
            std::vector<float> pair = readNumbers(p, "partials", 2);
            in.partials.push_back({pair[0], pair[1]});
        }
    }
    in.attack = numberIn(json, "attack", in.attack, 0.001, 30);
    in.decay = numberIn(json, "decay", in.decay, 0, 30);
    in.sustain = numberIn(json, "sustain", in.sustain, 0, 1);
    in.release = numberIn(json, "release", in.release, 0.005, 30);
    in.glide = numberIn(json, "glide", 1, 0.05, 20);
    in.glideTime = numberIn(json, "glide_time", 0, 0, 30);
    if (json.contains("vibrato")) {
        std::vector<float> v = readNumbers(json["vibrato"], "vibrato", 2);
        in.vibratoRate = v[0], in.vibratoCents = v[1];
    }
    if (json.contains("detune")) {
        // As with the partials, the list replaces the default. A centred voice must be listed as 0
        // if it is wanted.
        in.detune.clear();
        if (!json["detune"].is_array() || json["detune"].empty()) throw ValueError("'detune' must be a list of cents");
        for (const Json& c : json["detune"]) in.detune.push_back(readNumber(c, "detune"));
    }
    in.lowpass = numberIn(json, "lowpass", 0, 0, 20000);
    in.damping = numberIn(json, "damping", 0, 0, 100);
    in.noise = numberIn(json, "noise", 0, 0, 1);
    in.gain = numberIn(json, "gain", 1, 0, 4);
    return in;
}

// A sine table with linear steps between entries: exact enough for these
// sounds and far faster than std::sin for every partial of every sample.
class SineTable {
  public:
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[i] = std::sin(kTwoPi * i / kSize);
    }
    // Takes a phase in cycles, from 0 up to but not including 1. The table has one entry more than
    // kSize so that the last step, from entry 4095, still has a neighbour to blend with.
    double operator()(double phase) const {
        double at = phase * kSize;
        int i = static_cast<int>(at);
        double t = at - i;
        return table_[i] + (table_[i + 1] - table_[i]) * t;
    }

  private:
    static constexpr int kSize = 4096;
    double table_[kSize + 1];
};

// One cycle is a phase of 0 to 1. The triangle starts at -1, crosses 0 at a quarter and peaks at 1
// in the middle; the saw climbs from -1 throughout.
double waveAt(Wave wave, double phase) {
    static const SineTable sine;
    switch (wave) {
        case Wave::Sine:
            return sine(phase);
        case Wave::Triangle:
            return 1 - 4 * std::abs(phase - 0.5);
        case Wave::Square:
            return phase < 0.5 ? 1 : -1;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// A small deterministic noise source: the same note gives the same hiss.
struct Lcg {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator. The 24 bits left,
        // divided by 2^23 and less 1, give values from -1 to just below 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// Climbs in a straight line to 1 during the attack, then falls towards the sustain level with
// decay as the time constant: a sustain of 0.6 stands at about 0.75 after one decay. A decay of 0
// drops to the sustain level at once.
double envelope(const Instrument& in, double t, double held) {
    double level = t < in.attack
                       ? t / in.attack
                       : in.sustain + (1 - in.sustain) * (in.decay > 0 ? std::exp(-(t - in.attack) / in.decay) : 0);
    if (t > held) {
        // The release multiplies whatever level the note has, so a note let go during its attack
        // fades without a jump. Squaring softens the end: halfway through the release the factor
        // is 0.25.
        double r = std::clamp(1 - (t - held) / in.release, 0.0, 1.0);
        level *= r * r;
    }
    return level;
}

// Renders one note, mono. Pitch, envelope and partial fades change slowly, so
// they are worked out every kControl samples and held in between.
std::vector<float> renderNote(const Instrument& in, const NoteEvent& note, double secondsPerBeat, uint32_t seed) {
    constexpr size_t kControl = 16;
    double held = note.beats * secondsPerBeat;
    // The buffer includes the release, so a note is longer than its written beats and overlaps
    // what follows.
    size_t count = static_cast<size_t>(std::ceil((held + in.release) * kSampleRate));
    std::vector<float> out(count, 0.0f);
    double glideTime = in.glideTime > 0 ? in.glideTime : held;
    // Dividing by the number of voices, and below by the sum of the partials' amplitudes, keeps
    // the loudness level when a recipe adds more of either.
    double voiceGain = 1.0 / static_cast<double>(in.detune.size());
    double partialSum = 0;
    for (const auto& p : in.partials) partialSum += std::abs(p.second);
    if (partialSum <= 0) partialSum = 1;
    Lcg noise{seed * 2654435761u + 1};
    std::vector<double> fades(in.partials.size(), 1.0);
    for (size_t v = 0; v < in.detune.size(); ++v) {
        // 1200 cents make an octave, so 1200 doubles the frequency and 100 raises it by a
        // semitone.
        double detune = std::pow(2.0, in.detune[v] / 1200.0);
        std::vector<double> phases(in.partials.size(), static_cast<double>(v) * 0.137);
        double step = 0, level = 0;
        for (size_t i = 0; i < count; ++i) {
            if (i % kControl == 0) {
                double t = static_cast<double>(i) / kSampleRate;
                double f = note.frequency * detune;
                // The pitch moves evenly in octaves, not in Hz, and stays at the final ratio once
                // glideTime has passed: a glide of 4 is at ratio 2 halfway.
                if (in.glide != 1) f *= std::pow(in.glide, std::min(t / glideTime, 1.0));
                if (in.vibratoCents > 0)
                    f *= std::pow(2.0, in.vibratoCents * std::sin(kTwoPi * in.vibratoRate * t) / 1200.0);
                step = f / kSampleRate;
                level = envelope(in, t, held) * voiceGain;
                // Damping grows with the distance above ratio 1: with damping 2, a partial at
                // ratio 3 falls to about 0.37 in a quarter of a second. Partials at ratio 1 or
                // below are not damped.
                for (size_t k = 0; k < in.partials.size(); ++k)
                    fades[k] =
                        in.damping > 0 ? std::exp(-in.damping * std::max(in.partials[k].first - 1, 0.0) * t) : 1.0;
            }
            double sample = 0;
            if (in.wave != Wave::Noise) {
                for (size_t k = 0; k < in.partials.size(); ++k) {
                    sample += in.partials[k].second * fades[k] * waveAt(in.wave, phases[k]);
                    // The phase is accumulated rather than computed from the time, so pitch
                    // changes from glide and vibrato cause no clicks. Taking off the floor keeps
                    // it within one cycle, as waveAt needs.
                    phases[k] += step * in.partials[k].first;
                    phases[k] -= std::floor(phases[k]);
                }
                sample /= partialSum;
            }
            if (in.wave == Wave::Noise || in.noise > 0) {
                double hiss = noise.next();
                // For a pitched wave this is a crossfade, so a noise of 1 leaves only hiss.
                sample = in.wave == Wave::Noise ? hiss : sample * (1 - in.noise) + hiss * in.noise;
            }
            out[i] += static_cast<float>(sample * level);
        }
    }
    if (in.lowpass > 0) {
        // A one-pole filter: each output moves a fraction alpha of the way towards the input, and
        // a lower cutoff makes that fraction smaller. It runs over the summed voices and is
        // applied before the gain.
        double alpha = 1 - std::exp(-kTwoPi * in.lowpass / kSampleRate);
        double y = 0;
        for (float& s : out) s = static_cast<float>(y += alpha * (s - y));
    }
    float gain = static_cast<float>(in.gain * note.loudness);
    for (float& s : out) s *= gain;
    return out;
}

// Feedback delay: each repeat `feedback` times the one before.
void echo(std::vector<float>& channel, int delay, double feedback, double mix) {
    std::vector<float> line(channel.size(), 0.0f);
    for (size_t i = static_cast<size_t>(delay); i < channel.size(); ++i)
        line[i] = static_cast<float>(channel[i - delay] + feedback * line[i - delay]);
    for (size_t i = 0; i < channel.size(); ++i) channel[i] += static_cast<float>(mix * line[i]);
}

// A small room: four damped combs in parallel, then two all-pass filters.
void reverb(std::vector<float>& channel, double room, double damp, double mix, int spread) {
    static const int kCombs[] = {1116, 1188, 1277, 1356};
    static const int kAllPasses[] = {556, 441};
    // Ranges from 0.7 to 0.98 for a room of 0 to 1. It has to stay below 1, or the combs would
    // never die away.
    double feedback = 0.7 + 0.28 * room;
    std::vector<float> wet(channel.size(), 0.0f);
    for (int length : kCombs) {
        std::vector<float> buffer(static_cast<size_t>(length + spread), 0.0f);
        size_t at = 0;
        double low = 0;
        for (size_t i = 0; i < channel.size(); ++i) {
            float out = buffer[at];
            // A low-pass inside the loop, so high tones fade faster with each pass. With damp at 1
            // nothing is fed back and each comb gives a single repeat.
            low = out * (1 - damp) + low * damp;
            // The small input factor keeps the sum of the four ringing combs from swamping the dry
            // sound.
            buffer[at] = static_cast<float>(channel[i] * 0.03 + low * feedback);
            wet[i] += out;
            if (++at == buffer.size()) at = 0;
        }
    }
    for (int length : kAllPasses) {
        std::vector<float> buffer(static_cast<size_t>(length + spread), 0.0f);
        size_t at = 0;
        for (float& s : wet) {
            float held = buffer[at];
            float out = held - s;
            buffer[at] = static_cast<float>(s + held * 0.5);
            s = out;
            if (++at == buffer.size()) at = 0;
        }
    }
    for (size_t i = 0; i < channel.size(); ++i) channel[i] += static_cast<float>(mix * wet[i]);
}

// Echo comes first, so its repeats also pass through the room. The reverb's spread is 0 for the
// first channel and 23 samples for the second.
void applyEffects(std::vector<float>& channel, const Json& sound, int channelIndex) {
    if (sound.contains("echo")) {
        const Json& e = sound["echo"];
        checkKeys(e, {"delay", "feedback", "mix"}, "'echo'");
        int delay = static_cast<int>(numberIn(e, "delay", 0.25, 0.01, 4) * kSampleRate);
        echo(channel, delay, numberIn(e, "feedback", 0.35, 0, 0.95), numberIn(e, "mix", 0.3, 0, 1));
    }
    if (sound.contains("reverb")) {
        const Json& r = sound["reverb"];
        checkKeys(r, {"room", "damp", "mix"}, "'reverb'");
        reverb(channel, numberIn(r, "room", 0.7, 0, 1), numberIn(r, "damp", 0.4, 0, 1), numberIn(r, "mix", 0.25, 0, 1),
               channelIndex * 23);
    }
}

// Estimates how long the effects ring on. Its fallbacks repeat those in applyEffects and must be
// changed together with them.
double effectTail(const Json& sound) {
    double tail = 0.01;
    if (sound.contains("echo")) {
        double delay = sound["echo"].value("delay", 0.25), feedback = sound["echo"].value("feedback", 0.35);
        // Counts the repeats until the echo has dropped to a thousandth: feedback 0.35 takes about
        // 6.6 more after the first, so a delay of 0.25 adds about 1.9 seconds.
        tail += delay * (1 + (feedback > 0.01 ? std::log(0.001) / std::log(feedback) : 0));
    }
    if (sound.contains("reverb")) tail += 0.4 + 1.6 * sound["reverb"].value("room", 0.7);
    return tail;
}

}  // namespace

Audio synthesise(const Json& sound) {
    double tempo = numberIn(sound, "tempo", 60, 10, 600);
    double secondsPerBeat = 60.0 / tempo;
    bool loop = boolOr(sound, "loop", false);
    Audio audio;
    audio.channels = boolOr(sound, "stereo", false) ? 2 : 1;
    double peak = numberIn(sound, "peak", 0.8, 0.05, 1);

    std::vector<Track> tracks;
    for (size_t i = 0; i < sound.at("tracks").size(); ++i) {
        const Json& json = sound["tracks"][i];
        try {
            checkKeys(json, {"instrument", "notes", "gain", "pan", "step", "note"}, "the track");
            Track track;
            track.instrument = readInstrument(json["instrument"]);
            if (!json.contains("notes") || !json["notes"].is_string()) throw ValueError("needs a 'notes' line");
            double step = numberIn(json, "step", 1, 1e-3, 64);
            NoteLine line = parseNotes(json["notes"].get<std::string>(), step);
            track.notes = std::move(line.events);
            track.beats = line.beats;
            track.gain = numberIn(json, "gain", 1, 0, 4);
            track.pan = numberIn(json, "pan", 0, -1, 1);
            tracks.push_back(std::move(track));
        } catch (const ValueError& fault) {
            throw ValueError("track " + std::to_string(i + 1) + ": " + fault.what());
        }
    }

    double seconds = 0;
    // A loop lasts as long as its longest note line, rests included, and gets no tail, because
    // releases and effects wrap into its start. Other sounds run until the last release has ended
    // and the effects have faded.
    if (loop) {
        for (const Track& t : tracks) seconds = std::max(seconds, t.beats * secondsPerBeat);
    } else {
        for (const Track& t : tracks)
            for (const NoteEvent& n : t.notes)
                seconds = std::max(seconds, (n.startBeat + n.beats) * secondsPerBeat + t.instrument.release);
        seconds += effectTail(sound);
    }
    // An explicit length overrides both: shorter cuts a plain sound off, longer adds silence at
    // its end.
    if (sound.contains("length")) seconds = numberIn(sound, "length", seconds, 0.01, 600);
    size_t frames = static_cast<size_t>(std::llround(seconds * kSampleRate));
    if (frames == 0) throw ValueError("the sound is empty");

    std::vector<std::vector<float>> channels(static_cast<size_t>(audio.channels), std::vector<float>(frames, 0.0f));
    // Notes are rendered on worker threads, then mixed in their written order.
    struct Placed {
        // Points into tracks, which must therefore not be changed or resized once the list of
        // placed notes is being filled.
        const Track* track;
        const NoteEvent* note;
        std::vector<float> samples;
    };
    std::vector<Placed> placed;
    for (const Track& track : tracks)
        for (const NoteEvent& note : track.notes) placed.push_back({&track, &note, {}});
    forEachRow(0, static_cast<int>(placed.size()), 1 << 16, [&](int i) {
        Placed& p = placed[static_cast<size_t>(i)];
        // Each call writes only its own entry, and the seed comes from the index, starting at 1.
        p.samples = renderNote(p.track->instrument, *p.note, secondsPerBeat, static_cast<uint32_t>(i + 1));
    });
    // Mixing on one thread in a fixed order matters because float sums depend on the order of
    // addition.
    for (const Placed& p : placed) {
        const Track& track = *p.track;
        // Equal-power panning: left and right lie on a quarter circle, scaled so that the centre
        // gives 1 on both sides. Fully left gives about 1.41 and 0. In mono the pan has no effect.
        double left = std::cos((track.pan + 1) * std::numbers::pi / 4),
               right = std::sin((track.pan + 1) * std::numbers::pi / 4);
        double pans[2] = {audio.channels == 1 ? 1.0 : left * std::numbers::sqrt2, right * std::numbers::sqrt2};
        size_t start = static_cast<size_t>(std::llround(p.note->startBeat * secondsPerBeat * kSampleRate));
        for (size_t c = 0; c < channels.size(); ++c) {
            float gain = static_cast<float>(track.gain * pans[c]);
            for (size_t i = 0; i < p.samples.size(); ++i) {
                size_t at = start + i;
                if (loop)
                    at %= frames;  // a loop's tails wrap round into its start
                else if (at >= frames)
                    break;
                channels[c][at] += p.samples[i] * gain;
            }
        }
    }

    forEachRow(0, static_cast<int>(channels.size()), 1 << 16, [&](int c) {
        std::vector<float>& channel = channels[static_cast<size_t>(c)];
        if (loop) {
            // Run the effects over two rounds and keep the second, so the echo and
            // the room are already ringing when the loop starts again.
            std::vector<float> twice(channel);
            twice.insert(twice.end(), channel.begin(), channel.end());
            applyEffects(twice, sound, c);
            std::copy(twice.begin() + static_cast<std::ptrdiff_t>(frames), twice.end(), channel.begin());
        } else {
            applyEffects(channel, sound, c);
            // Fades the last hundredth of a second down to exactly 0 on the final sample, so a cut
            // tail ends without a click. Loops skip this, as a fade would leave a dip at the seam.
            size_t fade = std::min(frames, static_cast<size_t>(0.01 * kSampleRate));
            for (size_t i = 0; i < fade; ++i)
                channel[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    });

    float loudest = 0;
    for (const auto& channel : channels)
        for (float s : channel) loudest = std::max(loudest, std::abs(s));
    // Also guards the division below.
    if (loudest <= 0) throw ValueError("the sound is silent");
    // One factor for all channels keeps the stereo balance. It comes last, so effects and
    // overlapping notes cannot push the result beyond the peak, and quiet sounds are raised to it.
    float scale = static_cast<float>(peak) / loudest;
    audio.samples.resize(frames * channels.size());
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < channels.size(); ++c) audio.samples[i * channels.size() + c] = channels[c][i] * scale;
    return audio;
}

// Creates missing parent directories and replaces an existing file. The whole file is assembled in
// memory and written in one go.
void saveWav(const Audio& audio, const std::string& file) {
    std::filesystem::path target(file);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file);
    std::vector<char> bytes;
    bytes.reserve(44 + audio.samples.size() * 2);
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xff));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* four) { bytes.insert(bytes.end(), four, four + 4); };
    uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    uint16_t channels = static_cast<uint16_t>(audio.channels);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36.
    tag("RIFF"), u32(36 + dataBytes), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(channels), u32(kSampleRate), u32(kSampleRate * channels * 2),
        u16(static_cast<uint16_t>(channels * 2)), u16(16);
    tag("data"), u32(dataBytes);
    // Clamping first prevents wrap-around in the 16-bit conversion. The range is symmetric: -1
    // becomes -32767 and 1 becomes 32767.
    for (float s : audio.samples)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace artgen
