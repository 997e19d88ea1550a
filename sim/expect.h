// Self-checking scenarios: an `expect` line states what should hold at that point of the run,
// and a run whose expectations do not all hold fails with "file:line: expected ..., got ...".
//
//   expect token <token> <value> [within <tolerance>]
//   expect named <name> <value> [within <tolerance>]
//   expect state <id> <depth> <field> <value> [within <tolerance>]
//          fields: value, angle, state, fraction, x, y, rotation, drawn (0 or 1), text (the
//          rest of the line, quotes optional)
//   expect event <event> [<parameter>]    sent since the frames before the last `expect event`
//                                         lines (or the start)
//   expect no event <event>               not sent since then
//   expect sound <file>                   played since the last `expect sound` lines
//
// Tokens and events are numbers or catalogued names (`airspeed`, `com1_swap`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

class Host;

struct Expectation {
    enum Kind { Token, Named, State, Event, NoEvent, Sound } kind = Token;
    uint32_t id = 0;     // token or event
    std::string name;    // named variable, gauge id or sound file
    int depth = 0;
    std::string field;   // state fields
    double value = 0;
    bool has_value = false;  // an event's parameter is optional
    std::string text;        // the text field
    double tolerance = 0;
};

// Parses the words after `expect` (`rest` is the line after `expect`, for texts with
// spaces); an empty string, or what is wrong.
std::string parse_expectation(const std::vector<std::string>& words, const std::string& rest,
                              Expectation* out);

// The events (or sounds) an expectation looks at: those since the last group of `expect
// event` (`expect sound`) lines, a group being the lines between the same two frames, which
// all look at the same ones.
struct ExpectWindow {
    size_t from = 0;      // where the current group's window starts
    size_t seen = 0;      // how far the last group looked
    int64_t frame = -1;   // the frame of the last group
    // The window [from, count) for a line at this frame.
    size_t start(int64_t now, size_t count) {
        if (now != frame) {
            from = seen;
            frame = now;
        }
        seen = count;
        return from;
    }
};

struct ExpectMarks {
    ExpectWindow events;
    ExpectWindow sounds;
};

// Checks an expectation against the host now: an empty string when it holds, else
// "expected ..., got ...".
std::string check_expectation(const Expectation& e, Host& host, ExpectMarks* marks);

}  // namespace sim
