/*
 * Gathers a snapshot of the host for display and applies the user's edits to it. The constructor
 * turns service tracing on, and observe must run after each frame to move the traced refreshes
 * into a lasting set per gauge, which survey joins with the tokens found in the gauges' elements.
 * An edit runs from pick through type and erase to commit or cancel, all sharing one Edit record.
 * Changes go straight to the host and its world, so the next survey shows them.
 */
#include "sim/viewer/inspector.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "sim/catalogue.h"
#include "sim/inspect.h"
#include "sim/numbers.h"
#include "sim/scenario.h"

namespace sim::viewer {

namespace {

// Keeps the order of first insertion, so gauge ids are listed in the host's own order rather than
// sorted.
void add_once(std::vector<std::string>* list, const std::string& s) {
    if (std::find(list->begin(), list->end(), s) == list->end()) list->push_back(s);
}

// Every token the placed gauges read: their elements' sources and what they refreshed.
std::map<uint32_t, std::vector<std::string>> tokens_read(
    const Host& host, const std::map<std::string, std::set<uint32_t>>& refreshed) {
    std::map<uint32_t, std::vector<std::string>> read;
    for (const auto& g : host.gauges()) {
        // The set merges both sources, so a token found in an element and also refreshed by the
        // gauge counts once.
        std::set<uint32_t> tokens;
        for (const Element* e : g->chain) element_source_tokens(*e, &tokens);
        const auto seen = refreshed.find(g->id);
        if (seen != refreshed.end()) tokens.insert(seen->second.begin(), seen->second.end());
        for (const uint32_t t : tokens) add_once(&read[t], g->id);
    }
    return read;
}

std::map<uint32_t, std::vector<std::string>> failures_listed(const Host& host) {
    std::map<uint32_t, std::vector<std::string>> listed;
    for (const auto& g : host.gauges()) {
        for (const Element* e : g->chain) {
            // The failure list may be null, and a record with system 0 ends it; without that end
            // mark the loop would run past the array.
            for (const FailureRecord* f = e->failures; f != nullptr && f->system != 0; ++f) {
                add_once(&listed[f->system], g->id);
            }
        }
    }
    return listed;
}

// The latest events, each id and parameter once (at its latest frame): gauges send many events
// every frame, which would otherwise crowd out a click's.
std::vector<EventRow> latest_events(const RecordLog<EventRecord>& events) {
    std::vector<EventRow> rows;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    // Walks from the newest event back to the oldest still held. The index is unsigned, so it is
    // compared first and lowered afterwards, which keeps it from wrapping below zero. The limit
    // counts rows kept, not events looked at, so repeats don't use up places.
    for (size_t i = events.size(); i-- > events.first() && rows.size() < Inspector::kEventsShown;) {
        const EventRecord& e = events[i];
        if (!seen.insert({e.id, e.parameter}).second) continue;
        rows.push_back({e.frame, event_label(e.id), e.parameter, e.from_click});
    }
    // Rows were collected newest first; the survey promises oldest first.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

}  // namespace

std::string describe(const ElementState& e) {
    std::ostringstream s;
    s << e.depth << " " << element_kind_name(e.kind);
    // The stream must go back to decimal here, or whole numbers written later, such as the icon
    // state and the failure action, would come out in hexadecimal.
    if (e.kind != KindString) s << " 0x" << std::hex << e.bitmap_id << std::dec;
    switch (e.kind) {
        case KindNeedle: s << " value " << e.value << " angle " << e.angle; break;
        case KindString: s << " \"" << e.text << "\""; break;
        case KindIcon: s << " state " << e.icon_state; break;
        case KindMovingImage: s << " fraction " << e.fraction_x << "," << e.fraction_y; break;
        case KindSlider: s << " at " << e.offset_x << "," << e.offset_y; break;
        case KindSprite:
            s << " at " << e.offset_x << "," << e.offset_y << " turned " << e.rotation;
            break;
        default: break;
    }
    if (e.hidden) s << " hidden";
    if (e.failure_action >= 0) s << " failed (action " << e.failure_action << ")";
    // Said only when neither being hidden nor a failure already accounts for the element's
    // absence.
    if (!e.drawn && !e.hidden && e.failure_action < 0) s << " not drawn";
    return s.str();
}

// Only a reference is kept, so the host must outlive the inspector.
Inspector::Inspector(Host& host) : host_(host) { host_.trace_services(true); }

void Inspector::observe() {
    for (const ServiceCall& c : host_.service_calls()) {
        // Calls with a value of 0 or 1, or without a gauge name, are not recorded as token reads.
        if ((c.call == "refresh_var" || c.call == "init_var") && c.value > 1 && !c.gauge.empty()) {
            refreshed_[c.gauge].insert(c.value);
        }
    }
    // Cleared once noted, so that the next call sees only new entries. The tokens stay in
    // refreshed_, which only grows: a gauge that refreshed a token once remains listed as its
    // reader.
    host_.clear_service_calls();
}

Survey Inspector::survey() const {
    Survey s;
    for (const auto& [token, gauges] : tokens_read(host_, refreshed_)) {
        s.tokens.push_back({token, token_label(token), host_.world().number(token), gauges});
    }
    for (const std::string& name : host_.named_variables()) {
        uint32_t value = 0;
        const bool published = host_.named(name, &value);
        s.named.push_back({name, published, value, host_.named_bindings_to(name)});
    }
    for (const auto& [system, gauges] : failures_listed(host_)) {
        s.failures.push_back({system, host_.world().failed(system), gauges});
    }
    s.events = latest_events(host_.events());
    for (const auto& g : host_.gauges()) {
        GaugeRows rows{g->id, {}};
        for (const ElementState& e : g->states) rows.elements.push_back(describe(e));
        s.gauges.push_back(std::move(rows));
    }
    return s;
}

void Inspector::set_token(uint32_t token, double value) { host_.world().set(token, value); }

void Inspector::set_named(const std::string& name, uint32_t value) { host_.set_named(name, value); }

bool Inspector::toggle_failure(uint32_t system) {
    if (host_.world().failed(system)) {
        host_.world().repair(system);
        return false;
    }
    host_.world().fail(system);
    return true;
}

std::string Inspector::target_label() const {
    return edit_.target.kind == Pick::Named ? edit_.target.name : token_label(edit_.target.number);
}

std::string Inspector::pick(const Pick& p) {
    // A failure takes effect at once and leaves an edit in progress untouched, its typed text
    // included.
    if (p.kind == Pick::Failure) {
        return (toggle_failure(p.number) ? "fail " : "repair ") + std::to_string(p.number);
    }
    // Picking a variable replaces any open edit without committing it, and clears the old text,
    // message and refusal.
    edit_.active = true;
    edit_.target = p;
    edit_.text.clear();
    edit_.message.clear();
    edit_.refused = false;
    return "edit " + target_label();
}

void Inspector::type(char c) {
    // Characters are not checked until commit; those beyond the 40th are dropped silently.
    if (edit_.active && edit_.text.size() < kMostTyped) edit_.text += c;
}

void Inspector::erase() {
    if (edit_.active && !edit_.text.empty()) edit_.text.pop_back();
}

std::string Inspector::commit() {
    if (!edit_.active) return "";
    const std::string& t = edit_.text;
    double number = 0;
    uint32_t word = 0;
    const bool named = edit_.target.kind == Pick::Named;
    // A named variable takes a 32-bit whole number and a token a finite one, so each has its own
    // parser. Both run before anything is set, so a refusal leaves the world as it was.
    if (named ? !parse_uint(t, &word) : !parse_number(t, &number)) {
        edit_.refused = true;
        edit_.message = "refused '" + t + "' for " + target_label() +
                        (named ? ": not a 32-bit whole number" : ": not a finite number");
        return edit_.message;
    }
    std::ostringstream said;
    // The stream's default of six digits would show 1234567 as 1.23457e+06.
    said << std::setprecision(12);
    if (named) {
        set_named(edit_.target.name, word);
        said << "publish " << edit_.target.name << " " << word;
    } else {
        set_token(edit_.target.number, number);
        // Reports the value the world now holds, not the one typed: 12.7 set on an integer token
        // reads back as 12.
        said << "set " << target_label() << " " << host_.world().number(edit_.target.number);
    }
    edit_.active = false;
    edit_.refused = false;
    edit_.message = said.str();
    return edit_.message;
}

std::string Inspector::cancel() {
    if (!edit_.active) return "";
    edit_.active = false;
    edit_.refused = false;
    // The target outlives the end of the edit, so its label can still be formed here.
    edit_.message = "edit of " + target_label() + " cancelled";
    return edit_.message;
}

}  // namespace sim::viewer
