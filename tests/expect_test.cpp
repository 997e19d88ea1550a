// Expectations a scenario states: how each is read, and what a failed one says it wanted and
// what it got.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/expect.h"
#include "tests/panel_fixture.h"

namespace {

// Splits at runs of whitespace only. Quotes mean nothing here, so '122.500' stays one word with
// its quotes on, and an empty line gives no words at all.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Hands over the line both as words and whole. The result is the problem found, or an empty string
// when the line could be read into e.
std::string parse(const std::string& line, sim::Expectation* e) {
    return sim::parse_expectation(words_of(line), line, e);
}

// Each row holds only the beginning of the message it wants, so a row may stop before the end of a
// longer text.
TEST(Expect, ABadExpectationIsRefusedSayingWhy) {
    struct Case {
        const char* line;
        const char* problem;
    } cases[] = {
        {"", "expected: expect <what>"},
        {"colour rcomm1 red", "unknown expectation 'colour'"},
        {"token", "expected: expect token <token> <value>"},
        {"token no_such_token 1", "unknown token 'no_such_token'"},
        {"token airspeed fast", "bad value 'fast'"},
        {"token airspeed 250 give 1", "expected 'within <tolerance>' after the value"},
        {"token airspeed 250 within -1", "expected 'within <tolerance>'"},
        {"token airspeed 250 within", "expected <value> [within <tolerance>]"},
        {"state rcomm1 two text 1", "bad depth 'two'"},
        {"state rcomm1 2 colour red", "unknown state field 'colour'"},
        {"event", "expected: expect event <event> [<parameter>]"},
        {"event com1_nowhere", "unknown event 'com1_nowhere'"},
        {"event com1_swap 1 2", "expected: expect event <event> [<parameter>]"},
        {"no event", "expected: expect no event <event>"},
        {"sound", "expected: expect sound <file>"},
    };
    for (const Case& c : cases) {
        // A fresh expectation for each row, so nothing read from one line is left for the next.
        sim::Expectation e;
        // rfind from position 0 can match only at the start, so 0 means the message begins with
        // the wanted text. The second parse runs only when the check fails, to print the whole
        // message.
        EXPECT_EQ(parse(c.line, &e).rfind(c.problem, 0), 0u) << c.line << ": " << parse(c.line, &e);
    }
}

class Expecting : public test::Panel {
protected:
    // An empty result means the line was read and holds. The prefix keeps a line that cannot be
    // read apart from an expectation that failed, so neither can pass for the other in a
    // comparison.
    std::string check(const std::string& line) {
        sim::Expectation e;
        const std::string problem = parse(line, &e);
        if (!problem.empty()) return "cannot read: " + problem;
        return sim::check_expectation(e, *host, &marks);
    }
    // Handed to every check of one test, so that event lines can tell which events earlier groups
    // have seen. Each test gets a fixture of its own and starts with new marks.
    sim::ExpectMarks marks;
};

// COM1 at 118.950 / 121.500, its whole-megahertz knob turned up once: what holds passes, what
// does not says what it wanted and what it got.
TEST_F(Expecting, EachKindPassesOrSaysWhatItGot) {
    place("tavel", "rcomm1");
    // The digits stand in hexadecimal without the leading 1: 0x1895 reads 118.950. The click below
    // takes the other frequency from 0x2150 to 0x2250, shown as 122.500.
    world().set(0x17, 0x1895);
    world().set(0x269, 0x2150);
    // 0.4 away from 250: inside a tolerance of 0.5, outside one of 0.3.
    world().set(0x3D, 249.6);
    host->set_named("weight", 7);
    frames(1);
    host->click(*host->gauge("rcomm1"), 232, 79, sim::Button::Left);
    // No event line has been checked yet, so the click is still seen after these two frames.
    frames(2);
    struct Case {
        const char* line;
        const char* result;  // "" when it holds
    } cases[] = {
        {"token com1_standby 0x2250", ""},
        {"token 0x269 0x2150", "expected token 0x269 com1_standby 8528, got 0x2250 (8784)"},
        {"token airspeed 250 within 0.5", ""},
        {"token airspeed 250 within 0.3", "expected token 0x3D airspeed 250 within 0.3, got 249.6"},
        {"named weight 7", ""},
        {"named weight 8", "expected named weight 8, got 7"},
        {"named nobody 0", "expected named nobody 0, got nothing published"},
        {"state rcomm1 3 text 118.950", ""},
        {"state rcomm1 2 text '122.500'", ""},
        {"state rcomm1 2 text 121.500", "expected rcomm1 depth 2 text '121.500', got '122.500'"},
        {"state rcomm1 0 drawn 1", ""},
        {"state rcomm1 9 drawn 1", "expected rcomm1 depth 9 drawn, got no element at depth 9 (rcomm1 has 4)"},
        {"state nosuch 0 drawn 1", "expected nosuch depth 0 drawn, got no gauge 'nosuch' on the panel"},
        {"no event com1_whole_down", ""},
        {"event com1_whole_up 2", "expected event 0x10065 com1_whole_up with parameter 2, got parameter 1"},
        {"event com1_whole_up", ""},  // lines between the same two frames see the same events
        {"event com1_swap", "expected event 0x10344 com1_swap, got none"},
        {"sound Sound\\comm1click.wav", "expected sound Sound\\comm1click.wav, got none"},
    };
    // No frame runs inside the loop, so the event rows form a single group, and their order does
    // not matter.
    for (const Case& c : cases) EXPECT_EQ(check(c.line), c.result) << c.line;
}

// Each group of event lines (those between the same two frames) looks at the events since the
// frames before the group before it: what it saw is not seen again.
TEST_F(Expecting, EventsAreLookedAtOnceByEachGroupOfLines) {
    place("tavel", "rcomm1");
    frames(1);
    host->click(*host->gauge("rcomm1"), 232, 79, sim::Button::Left);
    // Checked with no frame since the click: the event is already there to be seen.
    EXPECT_EQ(check("event 0x10065 1"), "");
    EXPECT_EQ(check("no event com1_whole_up"), "expected no event 0x10065 com1_whole_up, got it 1 time");
    // A frame ends the group; the next event line starts a new one.
    frames(1);
    EXPECT_EQ(check("no event com1_whole_up"), "") << "seen by the group before";
    host->click(*host->gauge("rcomm1"), 232, 79, sim::Button::Left);
    host->click(*host->gauge("rcomm1"), 232, 79, sim::Button::Left);
    // Two, not three: the click from the first group is not counted again.
    EXPECT_EQ(check("no event com1_whole_up"), "expected no event 0x10065 com1_whole_up, got it 2 times");
    EXPECT_EQ(check("event com1_whole_up"), "");
    frames(1);
    EXPECT_EQ(check("event com1_whole_up"), "expected event 0x10065 com1_whole_up, got none");
}

}  // namespace
