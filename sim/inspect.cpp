/*
 * Describes a module and its gauges by turning what a Host holds into a flat list of records, then
 * prints that list as text or JSON. inspect() drives it: it loads the module, places the gauges
 * with service tracing on, and has a Describer append records for each gauge, its elements, mouse
 * areas and bitmaps. With a trace requested it also runs a frame and clicks the areas, which
 * changes the host, so those steps come after the static description. Printing is last, so a
 * failed request writes nothing to the output.
 */
#include "sim/inspect.h"

#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>
#include <variant>
#include <vector>

#include "sim/bitmaps.h"
#include "sim/catalogue.h"
#include "sim/host.h"
#include "sim/json.h"

namespace sim {

namespace {

// One thing described: a module, a gauge, an element, a mouse area, a bitmap, a read ... Its
// fields print as one JSON line or as one line of text.
struct Record {
    using Value = std::variant<std::string, int64_t, double, bool, std::vector<std::string>>;
    // Printed first on the text line, and as the "record" field in JSON.
    std::string what;   // module, gauge, element, area, bitmap, token, named, event, sound
    std::string title;  // the thing's own name or number
    // Nesting depth for the text form only, two spaces a level; JSON output leaves it out.
    int indent = 0;
    std::vector<std::pair<std::string, Value>> fields;

    // Keeps fields in call order and returns the record so calls can be chained. Callers wrap
    // literals in std::string and cast counts to int64_t, which fixes the variant's alternative;
    // under the first C++17 rules a bare literal could become a bool.
    Record& add(const std::string& key, Value v) {
        fields.emplace_back(key, std::move(v));
        return *this;
    }
};

// Tries the alternatives one by one and takes what is left to be the list, so a type added to
// Value needs its own branch here or the last std::get throws. An empty list gives an empty
// string.
std::string text_of(const Record::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "yes" : "no";
    if (const auto* d = std::get_if<double>(&v)) {
        std::ostringstream s;
        s << *d;
        return s.str();
    }
    std::string joined;
    for (const std::string& s : std::get<std::vector<std::string>>(v)) {
        joined += (joined.empty() ? "" : "; ") + s;
    }
    return joined;
}

// Writes one line such as "  bitmap 0x10: size 64x32". A record at indent 0 gets a blank line
// before it, which separates the groups.
void print_text(std::ostream& out, const Record& r) {
    if (r.indent == 0) out << "\n";
    out << std::string(static_cast<size_t>(r.indent) * 2, ' ') << r.what << " " << r.title;
    const char* sep = ": ";
    for (const auto& [key, value] : r.fields) {
        const std::string text = text_of(value);
        // Empty values are dropped before the separator changes, so the first field that does
        // print still follows the colon.
        if (text.empty()) continue;
        out << sep << key << " " << text;
        sep = ", ";
    }
    out << "\n";
}

// Unlike the text form, this keeps empty fields, as "" or [], so tools see the same keys whatever
// the values. The line is closed by the destructor of j on return.
void print_json(std::ostream& out, const Record& r) {
    JsonLine j(out);
    j.field("record", r.what).field("name", r.title);
    for (const auto& field : r.fields) {
        const char* key = field.first.c_str();
        // The visitor passes the held type on to overload resolution, so each alternative of Value
        // needs a matching JsonLine::field.
        std::visit([&](const auto& v) { j.field(key, v); }, field.second);
    }
}

// The kind is used as an index, so the order of the names has to follow the numbering of the
// kinds. Values from 7 up give "unknown" and don't read past the table.
const char* kind_name(uint32_t k) {
    static const char* const names[] = {"static_image", "needle",       "string", "slider",
                                        "icon",         "moving_image", "sprite"};
    return k < 7 ? names[k] : "unknown";
}

// Starts with the raw hex so that bits without a word remain visible. With words for 0x1 and 0x4,
// flags of 0xD give "0xD" and those two words, and 0x8 shows only in the number.
std::string flag_words(uint32_t flags, const std::vector<std::pair<uint32_t, const char*>>& words) {
    std::string text = hex(flags);
    for (const auto& [bit, word] : words) {
        if (flags & bit) text += std::string(" ") + word;
    }
    return text;
}

std::string image_flags(uint32_t flags) {
    return flag_words(flags, {{ImageTransparent, "transparent"},
                              {ImageEraseFirst, "erase"},
                              {ImageLit, "lit"},
                              {ImageHidden, "hidden"}});
}

std::string mouse_flags(uint32_t flags) {
    return flag_words(flags, {{MouseLeft, "left"}, {MouseRight, "right"}, {MouseRepeat, "repeat"}});
}

// Walks an array that ends at an entry whose system is 0; a null pointer gives an empty list. An
// action outside the four named ones is shown as its number.
std::vector<std::string> failure_list(const FailureRecord* f) {
    static const char* const actions[] = {"freeze", "hide", "zero", "blank"};
    std::vector<std::string> list;
    for (; f != nullptr && f->system != 0; ++f) {
        // The pointer taken from the temporary to_string result is valid here because the
        // temporary lives until the whole push_back expression ends.
        list.push_back("system " + std::to_string(f->system) + " " +
                       (f->action < 4 ? actions[f->action] : std::to_string(f->action).c_str()));
    }
    return list;
}

// Token 0 means no source and gives an empty label. Token 1 is still labelled here, although
// element_source_tokens leaves it out.
std::string source_label(const ModuleVar& v) { return v.token == 0 ? "" : token_label(v.token); }

// What an element reads: its channels' source tokens, and whether a callback computes them.
void add_channels(Record& r, const Element* e) {
    // Joins up to three parts with single spaces: source label, the word "callback", and the extra
    // text. A slider axis with both a source and a callback at scale 2 reads "<label> callback
    // scale 2"; with neither, just "scale 2".
    auto channel = [&](const std::string& name, const ModuleVar& src, ElementCallback cb,
                       const std::string& extra) {
        std::string text = source_label(src);
        if (cb.of_element != nullptr) text += std::string(text.empty() ? "" : " ") + "callback";
        if (!extra.empty()) text += (text.empty() ? "" : " ") + extra;
        r.add(name, text);
    };
    auto num = [](const char* what, double v) {
        std::ostringstream s;
        s << what << " " << v;
        return s.str();
    };
    // The kind decides which structure the element pointer is cast to, so each case must pair a
    // kind with its own element type.
    switch (e->kind) {
        case KindNeedle: {
            const auto* n = reinterpret_cast<const NeedleElement*>(e);
            channel("value", n->source, n->callback, "");
            r.add("table_points", static_cast<int64_t>(n->point_count));
            r.add("degrees_per_frame", n->max_degrees_per_frame);
            break;
        }
        case KindIcon: {
            const auto* i = reinterpret_cast<const IconElement*>(e);
            channel("state", i->source, i->callback, "");
            r.add("states", static_cast<int64_t>(i->state_count));
            break;
        }
        case KindString: {
            const auto* s = reinterpret_cast<const StringElement*>(e);
            r.add("text", std::string(s->callback.of_element ? "callback" : ""));
            r.add("box", std::to_string(s->size.width) + "x" + std::to_string(s->size.height));
            // The length is bounded by the size of the field, so a name that fills it without a
            // terminator is not read past its end.
            r.add("font", std::string(s->font, strnlen(s->font, sizeof s->font)));
            r.add("max_chars", static_cast<int64_t>(s->max_chars));
            break;
        }
        case KindSlider: {
            const auto* s = reinterpret_cast<const SliderElement*>(e);
            channel("x", s->x.source, s->x.callback, num("scale", s->x.scale));
            channel("y", s->y.source, s->y.callback, num("scale", s->y.scale));
            break;
        }
        case KindMovingImage: {
            const auto* m = reinterpret_cast<const MovingImageElement*>(e);
            // The second call brings its own leading space, so limits of 0 and 50 join as "limits
            // 0 to 50".
            channel("x", m->x.source, m->x.callback,
                    num("limits", m->x.min) + num(" to", m->x.max));
            channel("y", m->y.source, m->y.callback,
                    num("limits", m->y.min) + num(" to", m->y.max));
            break;
        }
        case KindSprite: {
            const auto* s = reinterpret_cast<const SpriteElement*>(e);
            channel("x", s->offset_x.source, s->offset_x.callback, num("scale", s->offset_x.scale));
            channel("y", s->offset_y.source, s->offset_y.callback, num("scale", s->offset_y.scale));
            channel("rotation", s->rotation.source, s->rotation.callback,
                    num("scale", s->rotation.scale));
            break;
        }
        // Kinds without channels add no fields here.
        default: break;
    }
}

// The bitmaps an element draws: an icon one per state (a version-610 icon three).
std::vector<uint32_t> bitmaps_of(const Element* e, bool v610) {
    // A negative id means the element has no bitmap; testing it first keeps it from turning into a
    // huge unsigned id.
    if (e->bitmap_id < 0) return {};
    const auto id = static_cast<uint32_t>(e->bitmap_id);
    if (e->kind != KindIcon) return {id};
    std::vector<uint32_t> ids;
    const auto* icon = reinterpret_cast<const IconElement*>(e);
    // With a base id of 0x20 and three states this gives 0x20, 0x21, 0x22, or 0x20, 0x23, 0x26 for
    // version 610, where only the first of each state's three is listed.
    for (uint32_t k = 0; k < icon->state_count; ++k) ids.push_back(id + (v610 ? 3 * k : k));
    return ids;
}

std::string size_text(const Bitmap& b) { return std::to_string(b.width) + "x" + std::to_string(b.height); }

// Appends records in the order its methods are called and prints nothing itself. It holds
// references to the host and the list, so both must outlive it. named_seen() has to be filled
// before frame(), which reports only the names found there.
class Describer {
public:
    Describer(Host& host, std::vector<Record>& records) : host_(host), records_(records) {}

    void module(const LoadedModule& m) {
        const ModuleLinkage& l = *m.linkage;
        Record r{"module", m.name, 0, {}};
        r.add("file", m.path).add("module_id", static_cast<int64_t>(l.module_id));
        r.add("linkage_version", hex(l.version)).add("flags", hex(l.flags));
        r.add("gauges", m.gauge_names());
        records_.push_back(std::move(r));
    }

    // Adds the gauge's own record first, then its elements, areas and bitmaps at indent 1, so the
    // text output nests them beneath it.
    void gauge(const GaugeInstance& g) {
        const GaugeHeader& h = *g.header;
        Record r{"gauge", h.name ? h.name : "", 0, {}};
        r.add("version", static_cast<int64_t>(h.version));
        Bitmap root;
        // The gauge takes its size from the bitmap of the first element in the chain. The tests
        // run left to right, so an empty chain or a negative id never reaches load_bitmap, and
        // root is used only after a successful load.
        const bool sized = !g.chain.empty() && g.chain[0]->bitmap_id >= 0 &&
                           load_bitmap(*g.module, static_cast<uint32_t>(g.chain[0]->bitmap_id), &root);
        r.add("size", sized ? size_text(root) : std::string("100x100 (no root bitmap)"));
        r.add("width_mm", static_cast<int64_t>(h.width_mm));
        r.add("elements", static_cast<int64_t>(g.chain.size()));
        if (g.v610()) r.add("query", static_cast<int64_t>(g.query_result));
        if (h.user_data != 0) r.add("user_data", hex(h.user_data));
        records_.push_back(std::move(r));
        for (size_t d = 0; d < g.chain.size(); ++d) element(g, static_cast<int>(d));
        areas(g);
        bitmaps(g);
    }

    // depth is both the index into the chain and the element's printed name, so it must be below
    // the chain's size.
    void element(const GaugeInstance& g, int depth) {
        const Element* e = g.chain[static_cast<size_t>(depth)];
        Record r{"element", std::to_string(depth), 1, {}};
        r.add("kind", std::string(kind_name(e->kind)));
        r.add("bitmap", e->bitmap_id < 0 ? std::string("") : hex(static_cast<uint32_t>(e->bitmap_id)));
        r.add("at", std::to_string(e->position.x) + "," + std::to_string(e->position.y));
        r.add("flags", image_flags(e->image_flags));
        add_channels(r, e);
        r.add("failures", failure_list(e->failures));
        records_.push_back(std::move(r));
    }

    void areas(const GaugeInstance& g) {
        static const std::map<int32_t, const char*> cursors = {
            {CursorNone, "none"}, {CursorIncrease, "increase"}, {CursorDecrease, "decrease"},
            {CursorPush, "push"}};
        // Areas are numbered as scripts click them (`click <id> area <n>`): the table's start,
        // which covers the whole gauge, is no area of its own.
        int n = 0;
        // The table has no stored length: the walk stops at the end marker, and a null table gives
        // no records.
        for (const MouseRect* a = g.mouse_rects; a != nullptr && a->kind != MouseTableEnd; ++a) {
            const bool start = a->kind == MouseTableStart;
            // n advances only for entries other than the start, so a start followed by two areas
            // prints as "start", "0", "1".
            Record r{start ? "table" : "area", start ? "start" : std::to_string(n++), 1, {}};
            if (start) {
                r.add("covers", std::string("the whole gauge"));
            } else {
                r.add("rect", std::to_string(a->x) + "," + std::to_string(a->y) + " " +
                                  std::to_string(a->width) + "x" + std::to_string(a->height));
                r.add("buttons", mouse_flags(a->mouse_flags));
            }
            auto cursor = cursors.find(a->cursor);
            // A cursor value missing from the map is shown as its number.
            r.add("cursor", cursor != cursors.end() ? std::string(cursor->second) : std::to_string(a->cursor));
            r.add("help_id", a->help_id ? hex(a->help_id) : std::string(""));
            if (a->kind == MouseArea) {
                // An area with a function is reported as calling it, and its event id is then not
                // shown.
                r.add("sends", a->function ? std::string("calls its function") : event_label(a->event_id));
            }
            records_.push_back(std::move(r));
        }
    }

    void bitmaps(const GaugeInstance& g) {
        // The set lists a bitmap shared by several elements once, and puts the ids in ascending
        // order.
        std::set<uint32_t> ids;
        for (const Element* e : g.chain) {
            for (uint32_t id : bitmaps_of(e, g.v610())) ids.insert(id);
        }
        for (uint32_t id : ids) {
            Bitmap b;
            Record r{"bitmap", hex(id), 1, {}};
            // An id that fails to load still gets a record, marked missing, so a broken reference
            // shows up in the listing.
            r.add("size", load_bitmap(*g.module, id, &b) ? size_text(b) : std::string("missing"));
            records_.push_back(std::move(r));
        }
    }

    // What one frame of the gauge reads and writes, as the host sees it.
    void frame(GaugeInstance& g) {
        // Values are copied before the frame runs, since they are what written_from is compared
        // with afterwards.
        std::map<std::string, uint32_t> named_before;
        for (const std::string& name : named_names()) host_.named(name, &named_before[name]);
        // The event and sound logs may already hold entries, so their lengths mark where this
        // frame's entries begin.
        const size_t events_before = host_.events().size();
        const size_t sounds_before = host_.sounds().size();
        // Clearing drops the calls traced while the gauges were placed, and tracing is on just
        // around run_frame, so the calls read below belong to this frame.
        host_.clear_service_calls();
        host_.trace_services(true);
        host_.run_frame();
        host_.trace_services(false);
        records_.push_back(Record{"frame", std::to_string(host_.frame()), 0, {}});
        std::set<uint32_t> tokens;
        for (const ServiceCall& c : host_.service_calls()) {
            // For these two calls the value is taken as the token; zero is skipped. The set merges
            // repeated reads.
            if ((c.call == "refresh_var" || c.call == "init_var") && c.value != 0) tokens.insert(c.value);
        }
        // Source tokens of the elements are added even when no traced call named them during the
        // frame.
        for (const Element* e : g.chain) element_source_tokens(*e, &tokens);
        for (uint32_t t : tokens) {
            Record r{"reads", token_label(t), 1, {}};
            // Integer tokens are printed in hex, other types as a number.
            if (host_.world().type_of(t) == TokenType::Integer) {
                r.add("value", hex(static_cast<uint32_t>(host_.world().integer(t))));
            } else {
                r.add("value", host_.world().number(t));
            }
            records_.push_back(std::move(r));
        }
        for (const std::string& name : named_names()) {
            uint32_t now = 0;
            const bool published = host_.named(name, &now);
            Record r{"named", name, 1, {}};
            r.add("bound_by_modules", static_cast<int64_t>(host_.named_bindings_to(name)));
            r.add("published", published);
            r.add("value", static_cast<int64_t>(now));
            auto before = named_before.find(name);
            // Only a changed value counts as a write: going from 3 to 5 adds written_from 3, while
            // writing 3 over 3 adds nothing.
            if (published && before != named_before.end() && before->second != now) {
                r.add("written_from", static_cast<int64_t>(before->second));
            }
            records_.push_back(std::move(r));
        }
        for (size_t i = events_before; i < host_.events().size(); ++i) {
            const EventRecord& e = host_.events()[i];
            Record r{"sends", event_label(e.id), 1, {}};
            r.add("parameter", static_cast<int64_t>(e.parameter));
            records_.push_back(std::move(r));
        }
        for (size_t i = sounds_before; i < host_.sounds().size(); ++i) {
            records_.push_back(Record{"plays", host_.sounds()[i].file, 1, {}});
        }
    }

    // What a click of each mouse area sends, button by button, each click on its own frame.
    void clicks(GaugeInstance& g) {
        const std::vector<const MouseRect*> areas = Host::mouse_areas(g);
        for (size_t n = 0; n < areas.size(); ++n) {
            const MouseRect& a = *areas[n];
            for (const auto& [button, flag, name] :
                 {std::tuple{Button::Left, uint32_t{MouseLeft}, "left"},
                  std::tuple{Button::Right, uint32_t{MouseRight}, "right"}}) {
                // An area that accepts both buttons yields two records, and one that accepts
                // neither yields none.
                if ((a.mouse_flags & flag) == 0) continue;
                const size_t before = host_.events().size();
                // Clicks the middle of the rectangle, with integer division: x 10 and width 15
                // give 17.
                host_.click(g, a.x + a.width / 2, a.y + a.height / 2, button);
                std::vector<std::string> sent;
                for (size_t i = before; i < host_.events().size(); ++i) {
                    const EventRecord& e = host_.events()[i];
                    // The parameter is shown as signed, so 0xFFFFFFFF reads as -1.
                    sent.push_back(event_label(e.id) + " " + std::to_string(static_cast<int32_t>(e.parameter)));
                }
                Record r{"click", "area " + std::to_string(n) + " " + name, 1, {}};
                r.add("sends", sent.empty() ? std::vector<std::string>{"nothing"} : sent);
                records_.push_back(std::move(r));
                // Run after the click's events are collected and before the next count is taken,
                // so events sent by this frame are credited to neither click.
                host_.run_frame();
            }
        }
    }

    // Names the gauge bound or published while it was placed (traced from its placing on).
    std::set<std::string>& named_seen() { return named_seen_; }

private:
    // Copies the names out in sorted order, the same order for both loops in frame().
    std::vector<std::string> named_names() const {
        return std::vector<std::string>(named_seen_.begin(), named_seen_.end());
    }
    Host& host_;
    std::vector<Record>& records_;
    std::set<std::string> named_seen_;
};

}  // namespace

void element_source_tokens(const Element& element, std::set<uint32_t>* tokens) {
    const Element* e = &element;
    auto add = [&](const ModuleVar& v) {
        // Token 0, no source, is left out too. Tokens are inserted without clearing the set, so a
        // caller can gather several elements into one.
        if (v.token > 1) tokens->insert(v.token);  // token 1: the callback computes it
    };
    switch (e->kind) {
        case KindNeedle: add(reinterpret_cast<const NeedleElement*>(e)->source); break;
        case KindIcon: add(reinterpret_cast<const IconElement*>(e)->source); break;
        case KindSlider:
            add(reinterpret_cast<const SliderElement*>(e)->x.source);
            add(reinterpret_cast<const SliderElement*>(e)->y.source);
            break;
        case KindMovingImage:
            add(reinterpret_cast<const MovingImageElement*>(e)->x.source);
            add(reinterpret_cast<const MovingImageElement*>(e)->y.source);
            break;
        case KindSprite:
            add(reinterpret_cast<const SpriteElement*>(e)->offset_x.source);
            add(reinterpret_cast<const SpriteElement*>(e)->offset_y.source);
            add(reinterpret_cast<const SpriteElement*>(e)->rotation.source);
            break;
        // Other kinds, strings among them, add no tokens.
        default: break;
    }
}

bool inspect(const InspectRequest& request, Host& host, std::ostream& out, std::string* error) {
    LoadedModule* m = host.load_module(request.module, error);
    if (m == nullptr) return false;
    std::vector<std::string> gauges = m->gauge_names();
    if (!request.gauge.empty()) {
        if (m->find_gauge(request.gauge) == nullptr) {
            *error = no_gauge_message(*m, request.gauge);
            return false;
        }
        // Continues with the name held by the gauge that was found, not the text of the request.
        gauges = {m->find_gauge(request.gauge)->name};
    }
    // Checked after the list has been narrowed, so a module with a single gauge can be traced
    // without naming it.
    if (request.trace && gauges.size() != 1) {
        *error = "--trace follows one gauge, and " + m->name + " has " +
                 std::to_string(gauges.size()) + ": inspect " + m->name + "!<gauge> --trace";
        return false;
    }
    std::vector<Record> records;
    Describer describe(host, records);
    describe.module(*m);
    host.clear_service_calls();
    // Tracing starts before the gauges are placed because the names they bind or publish are
    // picked up from these calls.
    host.trace_services(true);
    std::vector<GaugeInstance*> placed;
    for (const std::string& name : gauges) {
        std::string why;
        GaugeInstance* g = host.add_gauge(request.module, name, name, &why);
        if (g == nullptr) {
            *error = why;
            return false;
        }
        placed.push_back(g);
    }
    host.trace_services(false);
    // Calls that carry no name are skipped; the rest feed the named records of frame().
    for (const ServiceCall& c : host.service_calls()) {
        if (!c.name.empty()) describe.named_seen().insert(c.name);
    }
    // Describes the gauges only once all are placed, and before any traced frame or click can
    // alter them.
    for (GaugeInstance* g : placed) describe.gauge(*g);
    if (request.trace) {
        // The check above guarantees exactly one gauge here, so placed[0] exists.
        describe.frame(*placed[0]);
        describe.clicks(*placed[0]);
    }
    for (const Record& r : records) {
        if (request.json) {
            print_json(out, r);
        } else {
            print_text(out, r);
        }
    }
    return true;
}

}  // namespace sim
