/*
 * Turns the words of an `expect` line into an Expectation, and later compares that Expectation
 * with the host's variables, element states, events or sounds. Parsing settles the form: kind,
 * names and ranges are checked there, so checking can rely on a known field and a depth that fits.
 * Both halves report through a string, where empty means success and anything else is the message
 * to show. Event and sound checks also move the windows in ExpectMarks, so their results depend on
 * the order of the lines and the frame they run in, while the other kinds read only the host's
 * present state.
 */
#include "sim/expect.h"

#include <cmath>
#include <sstream>

#include "sim/catalogue.h"
#include "sim/host.h"
#include "sim/json.h"
#include "sim/numbers.h"

namespace sim {

namespace {

// "<value> [within <tolerance>]" from words[at] on.
std::string parse_value(const std::vector<std::string>& words, size_t at, Expectation* out) {
    // Either the value stands alone or exactly two words follow it. For `token airspeed 120 within
    // 2`, `at` is 2 and there are 5 words, which is at + 3; a lone `within` makes 4 and is
    // refused.
    if (words.size() != at + 1 && words.size() != at + 3) return "expected <value> [within <tolerance>]";
    if (!parse_number(words[at], &out->value)) return "bad value '" + words[at] + "'";
    out->has_value = true;
    if (words.size() == at + 3) {
        if (words[at + 1] != "within" || !parse_number(words[at + 2], &out->tolerance) ||
            out->tolerance < 0) {
            return "expected 'within <tolerance>' after the value, got '" + words[at + 1] + " " +
                   words[at + 2] + "'";
        }
    }
    return "";
}

// The names accepted here and the chain in check_state must stay in step: a name added only here
// would be read there as `drawn`.
bool is_state_field(const std::string& f) {
    static const char* const fields[] = {"value", "angle", "state",    "fraction", "x",
                                         "y",     "rotation", "drawn", "text"};
    for (const char* known : fields) {
        if (f == known) return true;
    }
    return false;
}

// The text after the first `skip` words of `rest`, without surrounding quotes.
std::string text_after(const std::string& rest, size_t skip) {
    // Works from the raw line because the split words have lost their spacing. Extraction skips
    // leading blanks, so for `state PFD 2 text "A  B"` and a skip of 4, getline picks up ` "A
    // B"`; trimming and unquoting leave `A  B` with both inner spaces.
    std::istringstream in(rest);
    std::string word;
    for (size_t i = 0; i < skip; ++i) in >> word;
    std::string text;
    std::getline(in, text);
    const size_t a = text.find_first_not_of(" \t");
    const size_t b = text.find_last_not_of(" \t\r");
    text = a == std::string::npos ? "" : text.substr(a, b - a + 1);
    // The size test keeps a single quote character from counting as its own partner. Only one
    // matching outer pair goes, so `''` states an empty text and blanks inside the quotes survive.
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return text;
}

std::string number_text(double v) {
    std::ostringstream s;
    // Ten significant digits instead of the stream's default six, which would print 1234567 as
    // 1.234567e+06 rounded to 1.23457e+06.
    s.precision(10);
    s << v;
    return s.str();
}

std::string wanted(const Expectation& e) {
    std::string text = number_text(e.value);
    if (e.tolerance > 0) text += " within " + number_text(e.tolerance);
    return text;
}

// The bound is inclusive: 118 holds for 120 within 2. With the default tolerance of 0 the match
// must be exact, and a NaN reading fails because its comparison is false.
bool near(double got, const Expectation& e) { return std::fabs(got - e.value) <= e.tolerance; }

// The reading's text comes from the caller, since an integer token is shown in hex and decimal
// while other readings show one number.
std::string check_number(const std::string& what, double got, const Expectation& e,
                         const std::string& got_text) {
    if (near(got, e)) return "";
    return "expected " + what + " " + wanted(e) + ", got " + got_text;
}

std::string check_state(const Expectation& e, Host& host) {
    GaugeInstance* g = host.gauge(e.name);
    const std::string what = e.name + " depth " + std::to_string(e.depth) + " " + e.field;
    if (g == nullptr) return "expected " + what + ", got no gauge '" + e.name + "' on the panel";
    // The sign is tested first, because a negative depth cast to size_t would turn into a huge
    // index.
    if (e.depth < 0 || static_cast<size_t>(e.depth) >= g->states.size()) {
        return "expected " + what + ", got no element at depth " + std::to_string(e.depth) + " (" +
               e.name + " has " + std::to_string(g->states.size()) + ")";
    }
    const ElementState& s = g->states[static_cast<size_t>(e.depth)];
    if (e.field == "text") {
        if (s.text == e.text) return "";
        return "expected " + what + " '" + e.text + "', got '" + s.text + "'";
    }
    // Every reading becomes a double so that one comparison serves them all; the last branch
    // stands for `drawn`, given as 1 or 0.
    const double got = e.field == "value"      ? s.value
                       : e.field == "angle"    ? s.angle
                       : e.field == "state"    ? s.icon_state
                       : e.field == "fraction" ? s.fraction_y
                       : e.field == "x"        ? s.offset_x
                       : e.field == "y"        ? s.offset_y
                       : e.field == "rotation" ? s.rotation
                                               : (s.drawn ? 1.0 : 0.0);
    return check_number(what, got, e, number_text(got));
}

std::string check_event(const Expectation& e, Host& host, ExpectMarks* marks) {
    const auto& events = host.events();
    // Taking the window also marks everything up to now as seen, whether or not the check holds.
    // If 3 events exist at frame 5, lines there look at 0 to 2; with 7 at frame 9, lines there
    // look at 3 to 6. Event and NoEvent share this mark.
    const size_t from = marks->events.start(host.frame(), events.size());
    std::vector<uint32_t> parameters;
    for (size_t i = from; i < events.size(); ++i) {
        if (events[i].id == e.id) parameters.push_back(events[i].parameter);
    }
    const std::string what = "event " + event_label(e.id);
    if (e.kind == Expectation::NoEvent) {
        if (parameters.empty()) return "";
        return "expected no " + what + ", got it " + std::to_string(parameters.size()) + " time" +
               (parameters.size() == 1 ? "" : "s");
    }
    if (parameters.empty()) return "expected " + what + ", got none";
    if (!e.has_value) return "";
    std::string got;
    for (uint32_t p : parameters) {
        // A parameter is 32 bits that a script may write signed or unsigned, so 0xFFFFFFFF meets
        // both -1 and 4294967295. One matching event in the window is enough; the message lists
        // the signed forms of all that were sent.
        if (near(static_cast<int32_t>(p), e) || near(p, e)) return "";
        got += (got.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(p));
    }
    return "expected " + what + " with parameter " + wanted(e) + ", got parameter " + got;
}

std::string check_sound(const Expectation& e, Host& host, ExpectMarks* marks) {
    const auto& sounds = host.sounds();
    const size_t from = marks->sounds.start(host.frame(), sounds.size());
    std::string got;
    for (size_t i = from; i < sounds.size(); ++i) {
        // File names are compared exactly, case included, and one match in the window suffices.
        if (sounds[i].file == e.name) return "";
        got += (got.empty() ? "" : ", ") + sounds[i].file;
    }
    return "expected sound " + e.name + ", got " + (got.empty() ? "none" : got);
}

}  // namespace

// Fills *out as it goes, so after a non-empty result it may be half written and should not be
// checked.
std::string parse_expectation(const std::vector<std::string>& words, const std::string& rest,
                              Expectation* out) {
    const std::string kinds = "token, named, state, event, no event or sound";
    if (words.empty()) return "expected: expect <what> ... (" + kinds + ")";
    const std::string& what = words[0];
    if (what == "token") {
        out->kind = Expectation::Token;
        if (words.size() < 3) return "expected: expect token <token> <value> [within <tolerance>]";
        if (!parse_token(words[1], &out->id)) return "unknown token '" + words[1] + "'";
        return parse_value(words, 2, out);
    }
    if (what == "named") {
        out->kind = Expectation::Named;
        if (words.size() < 3) return "expected: expect named <name> <value> [within <tolerance>]";
        out->name = words[1];
        return parse_value(words, 2, out);
    }
    if (what == "state") {
        out->kind = Expectation::State;
        if (words.size() < 5) return "expected: expect state <id> <depth> <field> <value>";
        out->name = words[1];
        double depth = 0;
        // Comparing with floor refuses fractions and also NaN, which is unequal to itself. The
        // upper bound refuses infinity and keeps the cast to int within range; whether the gauge
        // has such a depth is known only when the check runs.
        if (!parse_number(words[2], &depth) || depth < 0 || depth != std::floor(depth) || depth > 10000) {
            return "bad depth '" + words[2] + "'";
        }
        out->depth = static_cast<int>(depth);
        out->field = words[3];
        if (!is_state_field(out->field)) {
            return "unknown state field '" + out->field +
                   "' (value, angle, state, fraction, x, y, rotation, drawn, text)";
        }
        if (out->field == "text") {
            // The four words skipped are `state`, the id, the depth and `text`.
            out->text = text_after(rest, 4);
            return "";
        }
        return parse_value(words, 4, out);
    }
    // `no` followed by anything but `event` falls through to the unknown expectation message.
    if (what == "event" || (what == "no" && words.size() > 1 && words[1] == "event")) {
        const bool none = what == "no";
        out->kind = none ? Expectation::NoEvent : Expectation::Event;
        // `at` is the index of the event word: 1 in `event com1_swap 5`, 2 in `no event
        // com1_swap`. A parameter is allowed only in the first form, and has_value then tells
        // check_event to compare it.
        const size_t at = none ? 2 : 1;
        if (words.size() <= at || words.size() > at + (none ? 1 : 2)) {
            return none ? "expected: expect no event <event>" : "expected: expect event <event> [<parameter>]";
        }
        if (!parse_event(words[at], &out->id)) return "unknown event '" + words[at] + "'";
        if (words.size() == at + 2) {
            if (!parse_number(words[at + 1], &out->value)) return "bad parameter '" + words[at + 1] + "'";
            out->has_value = true;
        }
        return "";
    }
    if (what == "sound") {
        out->kind = Expectation::Sound;
        if (words.size() != 2) return "expected: expect sound <file>";
        out->name = words[1];
        return "";
    }
    return "unknown expectation '" + what + "' (" + kinds + ")";
}

std::string check_expectation(const Expectation& e, Host& host, ExpectMarks* marks) {
    switch (e.kind) {
        case Expectation::Token: {
            const std::string what = "token " + token_label(e.id);
            // Integer tokens are read through their own accessor, so the message can show the
            // exact bits beside the signed number.
            if (host.world().type_of(e.id) == TokenType::Integer) {
                const int32_t got = host.world().integer(e.id);
                // Integers are compared as written: 0x1895 as a bit pattern, -5 as a number.
                const double as_written = e.value > 0x7FFFFFFF ? static_cast<double>(static_cast<uint32_t>(got)) : got;
                return check_number(what, as_written, e, hex(static_cast<uint32_t>(got)) + " (" + std::to_string(got) + ")");
            }
            const double got = host.world().number(e.id);
            return check_number(what, got, e, number_text(got));
        }
        case Expectation::Named: {
            uint32_t got = 0;
            // A name with nothing published fails even when the expected value is 0, so an absent
            // variable is not mistaken for one that holds zero.
            if (!host.named(e.name, &got)) return "expected named " + e.name + " " + wanted(e) + ", got nothing published";
            return check_number("named " + e.name, got, e, std::to_string(got));
        }
        case Expectation::State: return check_state(e, host);
        case Expectation::Event:
        case Expectation::NoEvent: return check_event(e, host, marks);
        case Expectation::Sound: return check_sound(e, host, marks);
    }
    return "";
}

}  // namespace sim
