// What goes on behind the instruments, as the viewer's inspector shows it: every simulation
// variable the placed gauges read (by token and name, with the gauges that read it), every
// named variable published or bound (and whether anyone publishes it), the failure systems the
// gauges' elements list and whether each is failed, the latest events with their names, and
// each gauge's elements as they stand. Plain code over the host, so that tests survey a host
// without a window; the viewer draws the survey and sends the edits.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/host.h"

namespace sim::viewer {

struct TokenRow {
    uint32_t token;
    std::string label;  // "0x3d airspeed"
    double value;
    std::vector<std::string> gauges;  // the gauges that read it, by id
};

struct NamedRow {
    std::string name;
    bool published;
    uint32_t value;   // 0 when not published
    size_t bindings;  // module bindings to the name
};

struct FailureRow {
    uint32_t system;
    bool failed;
    std::vector<std::string> gauges;  // whose elements list it
};

struct EventRow {
    int64_t frame;
    std::string label;  // "0x10065 com1_whole_up"
    uint32_t parameter;
    bool from_click;
};

struct GaugeRows {
    std::string id;
    std::vector<std::string> elements;  // one line an element, by depth
};

// What a click on the inspector picks: a failure system to fail or repair, or a variable to
// edit.
struct Pick {
    enum Kind { Failure, Token, Named } kind = Failure;
    uint32_t number = 0;  // the failure system, or the token
    std::string name;     // the named variable
};

// The edit in progress, and what the last one came to.
struct Edit {
    bool active = false;
    Pick target;          // the variable edited: a Token or a Named
    std::string text;     // typed so far
    std::string message;  // what the last edit set, or why it was refused
    bool refused = false;
};

struct Survey {
    std::vector<TokenRow> tokens;
    std::vector<NamedRow> named;
    std::vector<FailureRow> failures;
    std::vector<EventRow> events;  // the latest, each id and parameter once, oldest first
    std::vector<GaugeRows> gauges;
};

class Inspector {
  public:
    static constexpr size_t kEventsShown = 16;

    // Starts the host's tracing of the services gauges call, so that the tokens they refresh
    // themselves (beyond their elements' sources) are seen.
    explicit Inspector(Host& host);
    // After each frame: notes the tokens each gauge refreshed, and lets the trace go.
    void observe();
    Survey survey() const;

    // Edits, as a scenario's `set`, `publish` and `fail`/`repair` lines make them.
    void set_token(uint32_t token, double value);
    void set_named(const std::string& name, uint32_t value);
    // Fails the system, or repairs it when failed; true when it is failed now.
    bool toggle_failure(uint32_t system);

    // A click on a row: a failure system is failed or repaired at once; a variable is taken
    // for editing, its new value typed afresh. Returns what was done: "fail 20", "repair 20",
    // "edit 0x3d airspeed".
    std::string pick(const Pick& p);
    // Typing into the edit: a character more, or the last one taken back.
    void type(char c);
    void erase();
    // Enter: the text typed goes into the world as a scenario's `set` line (a finite number;
    // an integer token takes it truncated toward zero) or `publish` line (a 32-bit whole
    // number) would put it, and the edit ends. Text that is no such number is refused with the
    // reason, nothing set, and the edit stays open for another try. Returns the message.
    std::string commit();
    // Escape: the edit ends, nothing set.
    std::string cancel();
    const Edit& edit() const { return edit_; }

  private:
    static constexpr size_t kMostTyped = 40;
    std::string target_label() const;

    Host& host_;
    Edit edit_;
    std::map<std::string, std::set<uint32_t>> refreshed_;  // gauge id -> tokens
};

// One element's state as a line: "2 needle 0x1061 value 250 angle 123.5", "4 icon 0x1200
// state 1", "0 string \"118.950\"", with "hidden" or "failed (action 1)" where so.
std::string describe(const ElementState& e);

}  // namespace sim::viewer
