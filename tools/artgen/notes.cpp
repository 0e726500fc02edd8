/*
 * Parses a line of notes into timed events. parseNotes splits it at blanks, cuts loudness and
 * length off each token with readAmount, and turns what is left into frequencies with
 * pitchFrequency. Times are counted in beats from the start of the line.
 */
#include "tools/artgen/notes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/artgen/recipe_error.h"

namespace artgen {
namespace {

// Accepts a plain number or a fraction, so "3/4" gives 0.75. `token` serves only the message.
double readAmount(const std::string& text, const std::string& token) {
    size_t slash = text.find('/');
    char* end = nullptr;
    if (slash != std::string::npos) {
        double top = std::strtod(text.substr(0, slash).c_str(), &end);
        double bottom = std::strtod(text.substr(slash + 1).c_str(), &end);
        if (bottom > 0 && top > 0) return top / bottom;
    } else {
        double value = std::strtod(text.c_str(), &end);
        // The end check refuses trailing characters, as in "2x".
        if (!text.empty() && *end == '\0' && value > 0) return value;
    }
    throw ValueError("note '" + token + "': '" + text + "' is not a positive number");
}

}  // namespace

double pitchFrequency(const std::string& pitch) {
    if (pitch.size() > 2 && pitch.compare(pitch.size() - 2, 2, "hz") == 0) {
        char* end = nullptr;
        double hz = std::strtod(pitch.c_str(), &end);
        // The number must stop exactly where "hz" begins, so "4x0hz" is refused.
        if (hz > 0 && end == pitch.c_str() + pitch.size() - 2) return hz;
        throw ValueError("'" + pitch + "' is not a frequency");
    }
    // Semitones above C, since octaves start at C; hence A is 9.
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G')
        throw ValueError("'" + pitch + "' is not a pitch like C4, F#5, Bb3 or 440hz");
    int semitone = kSemitone[pitch[0] - 'A'];
    size_t at = 1;
    if (pitch[at] == '#')
        ++semitone, ++at;
    else if (pitch[at] == 'b')
        --semitone, ++at;
    // Exactly one digit must remain, so "C#" and "C10" are both refused.
    if (at + 1 != pitch.size() || pitch[at] < '0' || pitch[at] > '9')
        throw ValueError("'" + pitch + "' is not a pitch like C4, F#5, Bb3 or 440hz");
    // C4 gives 5 * 12 + 0 = 60, about 261.6 Hz, and A4 gives 69, exactly 440 Hz. Cb4 gives 59, the
    // same as B3.
    int midi = (pitch[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

NoteLine parseNotes(const std::string& line, double defaultBeats) {
    NoteLine out;
    std::istringstream tokens(line);
    std::string token;
    double beat = 0;
    while (tokens >> token) {
        if (token == "|") continue;
        std::string body = token;
        double loudness = 1;
        if (size_t at = body.find('@'); at != std::string::npos) {
            loudness = readAmount(body.substr(at + 1), token);
            body = body.substr(0, at);
        }
        double beats = defaultBeats;
        if (size_t colon = body.find(':'); colon != std::string::npos) {
            beats = readAmount(body.substr(colon + 1), token);
            body = body.substr(0, colon);
        }
        // A rest adds no event but still moves the beat on below.
        if (body != "." && body != "r") {
            std::stringstream chord(body);
            std::string pitch;
            while (std::getline(chord, pitch, '+')) {
                try {
                    // All notes of a chord share one start, because the beat advances only after
                    // the loop.
                    out.events.push_back({beat, beats, pitchFrequency(pitch), loudness});
                } catch (const ValueError& fault) {
                    throw ValueError("note '" + token + "': " + fault.what());
                }
            }
        }
        beat += beats;
    }
    // Includes rests at the end, so the line keeps its full length.
    out.beats = beat;
    return out;
}

}  // namespace artgen
