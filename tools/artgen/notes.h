// Note lines as sound recipes write them: "C5:1 E5:0.5 . G5+C6:2@0.7 | A5".
// A token is a pitch (or chord of pitches joined by "+", or a frequency such
// as "1800hz"), then ":beats" and "@loudness"; "." or "r" is a rest; "|" is a
// bar line that only helps the eye.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct NoteEvent {
    double startBeat = 0, beats = 0;
    double frequency = 0;
    double loudness = 1;
};

struct NoteLine {
    std::vector<NoteEvent> events;
    double beats = 0;  // the whole line, rests included
};

// Throws ValueError naming the token.
NoteLine parseNotes(const std::string& line, double defaultBeats);
double pitchFrequency(const std::string& pitch);

}  // namespace artgen
