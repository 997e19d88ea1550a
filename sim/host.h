// The stand-in panel host: loads modules from their files, serves the host services, drives
// every gauge's life, works out what each element shows, and dispatches clicks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gauge_model/gauge_model.h"
#include "sim/evaluation.h"
#include "sim/module_loader.h"
#include "sim/panel_file.h"
#include "sim/record_log.h"
#include "sim/standins/loader.h"
#include "sim/world/world.h"

namespace sim {

// What the host would draw for one element this frame.
// The first cache line holds what a frame works out for an element of any kind.
struct alignas(64) ElementState {
    double value = 0;        // needles, icons, strings: the callback's or source's value
    double angle = 0;        // needles: degrees clockwise from straight up, after the speed limit
    double fraction_x = 0;   // moving images: where the value lies between the limits, 0..1
    double fraction_y = 0;
    double offset_x = 0;     // sliders and sprites: value times scale
    double offset_y = 0;
    double rotation = 0;     // sprites: degrees
    int icon_state = -1;
    bool has_angle = false;
    bool drawn = false;      // false when hidden, failed out of sight, or an icon out of range
    bool hidden = false;     // ImageHidden set
    bool lit = false;        // ImageLit set: drawn as lit by the panel lights
    int depth = 0;
    ElementKind kind = KindStaticImage;
    int32_t bitmap_id = -1;  // for icons: the bitmap of the state shown
    int failure_action = -1; // the failure action applied, or -1
    std::string text;        // strings
};
static_assert(offsetof(ElementState, lit) < 64);

struct EventRecord {
    int64_t frame;
    uint32_t id;
    uint32_t parameter;
    bool from_click = false;  // sent while a mouse area was served (a press or a held repeat)
};

struct SoundRecord {
    int64_t frame;
    std::string file;
    std::string gauge;  // the placed gauge whose code played it, or empty
};

enum class Button { Left, Right };

// One call a version-610 gauge's routines and the module made, as the host saw it: the routine
// the host called ("query" ... "kill") or the service the module called ("install_elements",
// "init_var" ...). `value` is the value passed (install and generate), the token (variable
// services), the routine's result (query), else 0.
struct ServiceCall {
    std::string gauge;  // the placed gauge whose code was running (routine, callback), or empty
    std::string call;
    uint32_t value = 0;
    std::string name;  // the named-variable services: the name
};

// One of our stand-in outside libraries as the host has it: whether a module could find it,
// what a scenario has made of it, and who holds it.
struct LibraryStatus {
    std::string name;
    bool loaded = false;       // there for a module to load or import
    std::string mode;          // "present", "missing", "without <entry>", "failing"
    int references = 0;        // load references modules hold, counting each importing module
    std::vector<std::string> imported_by;  // the loaded modules that import it
    std::vector<std::string> held_by;      // the modules whose gauges loaded it and hold it
};

// What the host keeps of one element beside what it shows.
// One cache line an element: every frame looks at it, for every element of every gauge, and a
// panel of several cockpits' gauges should still find them all close at hand.
struct alignas(64) ElementWork {
    bool showable = false;  // its values and failure let it be drawn, unless it is hidden
    // Icons: the state shown was worked out, with no failure acting, from the value the state
    // holds; the same value again shows the same.
    bool settled = false;
    // Strings: the host's text buffer as last read, in whole words, so that a text that did
    // not change is known by a few comparisons. Unused (null) while the element's text lies
    // elsewhere or its buffer is longer than the words kept.
    static constexpr size_t kTextWords = 4;
    uint16_t text_chars = 0;
    const char* text_at = nullptr;
    uint64_t text_words[kTextWords] = {};
    // Needles: the table as last read (made when the needle is placed; null for other kinds).
    // Kept apart, for a needle's table and its points' angles would not leave the line to the
    // other kinds; a copy of the work copies the table.
    struct KeptTable {
        std::unique_ptr<NeedleTable> kept;
        KeptTable() = default;
        KeptTable(const KeptTable& other)
            : kept(other.kept ? std::make_unique<NeedleTable>(*other.kept) : nullptr) {}
        KeptTable(KeptTable&&) = default;
        KeptTable& operator=(const KeptTable& other) {
            if (this != &other) *this = KeptTable(other);
            return *this;
        }
        KeptTable& operator=(KeptTable&&) = default;
        NeedleTable* operator->() const { return kept.get(); }
    };
    KeptTable table;
    // Set once showable changed, so that the gauge's next presentation restates every element
    // (GaugeInstance::restate_all).
    bool* restate_all = nullptr;
    void set_showable(bool now) {
        if (now == showable) return;
        showable = now;
        if (restate_all != nullptr) *restate_all = true;
    }
};
static_assert(sizeof(ElementWork) == 64);

class Host;

// One element that is looked at each frame, as worked out when its gauge was placed: where its
// state and work are kept, whether it lists failures, and how its kind works out its values,
// so that a frame neither asks an element's kind again nor walks the static images.
struct ElementStep {
    Element* element;
    ElementState* state;
    ElementWork* work;
    // Works out the element's values under a failure action (-1 for none); null for an element
    // whose kind has no values, looked at only for its failures. While no failure holds, the
    // frame works the element out by its kind as placed instead.
    void (*show)(Host& host, const ElementStep& step, int action);
    bool has_failures;
    ElementKind kind;
};

// One source variable of a gauge's chain as the host refreshes it each frame: once bound to the
// world, the binding it had (token, code and slot; bindings to the world never move), so that
// while the variable still holds them it is refreshed by a copy.
struct SourceRefresh {
    // Where a variable not (or no longer) seen bound to the world is planned to read from: an
    // address no variable is ever bound to, so the plan is never taken for it.
    static constexpr VarValue kUnplanned{};
    ModuleVar* var;
    const VarValue* slot = &kUnplanned;
    uint32_t token = 0;
    uint32_t code = 0;
};

// One gauge placed on the panel.
struct GaugeInstance {
    std::string id;  // the name the scenario uses
    LoadedModule* module = nullptr;
    GaugeHeader* header = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // the gauge's box on the panel (0: own size)
    int window = -1;  // the panel window it sits in, or -1 when placed outside a panel file
    std::vector<Element*> chain;              // by depth
    std::vector<ElementState> states;         // by depth, as of the last frame
    std::vector<ElementWork> work;            // by depth
    // By depth, for the walk that reads every element's flags at every frame: where each
    // element's flags are, and the flags its shown state was last worked out from. Until the
    // first presentation, and once an element's showable changed, every element is restated.
    // Both end with one more entry, the end's: kEndFlags, presented as never read.
    static constexpr uint32_t kEndFlags = 0;
    std::vector<const uint32_t*> flags_at;
    std::vector<uint32_t> presented;
    bool restate_all = true;
    std::vector<ElementStep> steps;           // the elements with values or failures, by depth
    std::vector<ElementStep> valued;          // of those, the ones with values, by depth; and
                                              // a static image's step at the end
    bool failure_shown = false;               // an element showed a failure at the last evaluation
    std::vector<SourceRefresh> sources;       // the chain's variables with a token, in order
    MouseRect* mouse_rects = nullptr;         // the table clicks are delivered to
    MouseRect* installed_rects = nullptr;     // version 610: the table install_mouse_rects saw
    uint32_t serial = 0;                      // placement number, the value passed to install
    uint32_t query_result = 0;                // version 610: what the query routine answered
    bool v610() const { return header->version == GaugeVersion610; }
};

struct HostConfig {
    std::string gauges_dir;  // where modules and our stand-in outside libraries are found
    std::string sim_folder;  // the simulator's folder, for sound files
    // Where the host looks for our stand-in outside libraries; empty means gauges_dir. A folder
    // without one of them runs the modules as on a machine that lacks that library.
    std::string standins_dir;
};

class Host {
public:
    explicit Host(HostConfig config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Loads a module (once) by its name, from the aircraft's panel folder when the panel has
    // one there, else from the gauges folder; nullptr with a reason when it cannot.
    LoadedModule* load_module(const std::string& module, std::string* error);
    // Places a gauge and runs it through install, initialize and attach.
    GaugeInstance* add_gauge(const std::string& module, const std::string& gauge,
                             const std::string& id, std::string* error);
    GaugeInstance* gauge(const std::string& id);
    const std::vector<std::unique_ptr<GaugeInstance>>& gauges() const { return gauges_; }
    // Kills and detaches a gauge.
    void remove_gauge(const std::string& id);
    // Unloads a module none of whose gauges is placed and loads it again from its file;
    // false with a reason when it cannot.
    bool reload_module(const std::string& module, std::string* error);
    const LoadedModule* module(const std::string& name) const;
    // Every loaded module, by name.
    const std::map<std::string, std::unique_ptr<LoadedModule>>& modules() const { return modules_; }

    // One panel frame: the world moves, held buttons repeat, then every gauge updates and draws.
    void run_frame();
    int64_t frame() const { return frame_; }

    // Mouse: a press at a gauge-local pixel point; a held press repeats each frame while the
    // area asks for it, until release.
    bool click(GaugeInstance& gauge, int x, int y, Button button);
    bool press(GaugeInstance& gauge, int x, int y, Button button);
    void release();
    // One mouse event with a whole flags word, as the simulator reports a move, a double click,
    // a release or both buttons: the first area under the point that answers any of its bits
    // is served once. False when none does.
    bool mouse_event(GaugeInstance& gauge, int x, int y, uint32_t flags);
    // The areas clicks reach, in the order of the table (none while no table is registered).
    static std::vector<const MouseRect*> mouse_areas(const GaugeInstance& gauge);

    // An event sent into the world from outside the panel: the simulator's keyboard, or a
    // gauge of another aircraft window.
    void send_key(uint32_t id, uint32_t parameter) { world_.on_event(id, parameter); }

    // The panel configuration the gauges were placed from: its windows, and the folder that
    // is searched for modules before the gauges folder.
    void set_panel(const PanelConfig& panel) { panel_ = panel; }
    const PanelConfig& panel() const { return panel_; }

    World& world() { return world_; }
    // Named variables: publish (or write) a value under a name, and read one. Writing a kept
    // name also changes the value kept.
    void set_named(const std::string& name, uint32_t value);
    // Keeps a named variable at a value: published now and written again at the start of every
    // frame, before any gauge runs, as a publishing gauge of the aircraft would each frame. A
    // later keep replaces the value; forget stops keeping (the value stays published as it is).
    void keep_named(const std::string& name, uint32_t value);
    void forget_named(const std::string& name);
    bool named(const std::string& name, uint32_t* value) const;
    // How many module bindings name this variable (whether or not anyone publishes it).
    size_t named_bindings_to(const std::string& name) const;
    // Every named variable published or bound by a module, in name order.
    std::vector<std::string> named_variables() const;

    // The events the gauges sent, by their place in the run; those before first() have been
    // let go by forget_events_before, as the readers of a long run let go what they have read.
    const RecordLog<EventRecord>& events() const { return events_; }
    void forget_events_before(size_t place) { events_.forget_before(place); }
    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    void record_sound(const std::string& file) {
        sounds_.push_back({frame_, file, acting_ != nullptr ? acting_->id : std::string()});
    }
    const HostConfig& config() const { return config_; }
    const std::string& standins_dir() const {
        return config_.standins_dir.empty() ? config_.gauges_dir : config_.standins_dir;
    }
    void note(const std::string& library, const std::string& text) {
        notes_.push_back(library + ": " + text);
    }
    const std::vector<std::string>& notes() const { return notes_; }

    // A stand-in outside library the host loaded, or nullptr when it was not found.
    const Standin* standin(const std::string& name) const;
    // An exported symbol of a loaded stand-in (its test controls), or nullptr.
    void* standin_control(const std::string& name, const char* symbol) const;

    // Outside libraries from a scenario: `mode` is "present", "missing", "without" (with the
    // entry point left out) or "failing"; effective from the next load the host or a gauge
    // attempts. check_library says whether the control could be taken, without taking it.
    bool check_library(const std::string& name, const std::string& mode,
                       const std::string& entry, std::string* error) const;
    bool control_library(const std::string& name, const std::string& mode,
                         const std::string& entry, std::string* error);
    std::vector<LibraryStatus> libraries() const;

    // The host services, reached through the table written into each module.
    static Host* active() { return active_; }
    // Recording of the version-610 routines and of every service call a module makes, in order.
    void trace_services(bool on) {
        tracing_ = on;
        if (active_ == this) untraced_ = on ? nullptr : this;
        publish_bindings();
    }
    const std::vector<ServiceCall>& service_calls() const { return service_calls_; }
    void clear_service_calls() { service_calls_.clear(); }
    void trace(const char* call, uint32_t value = 0, const char* name = nullptr) {
        if (tracing_) record_call(call, value, name);
    }
    void service_send_event(uint32_t id, uint32_t parameter);
    // A variable read through the binding it has: every frame, for every source variable and
    // more, so the common case is worked out here and only a variable not bound as it stands
    // goes the long way.
    void service_refresh_var(ModuleVar* var) {
        if (var != nullptr && !refresh_from_world(var)) refresh_bound_otherwise(var);
    }
    // The common case alone, without a call: false when the variable is not bound to the world
    // as it stands.
    bool refresh_from_world(ModuleVar* var) {
        return refresh_from(world_bindings_.data(), world_binding_count_, var);
    }
    // The same for a refresh a module asks for, through the active host while it keeps no trace
    // (none otherwise, so that every refresh is then served and recorded). A variable holding
    // the slot its token is bound to is bound to the world as it stands, whatever else it holds:
    // the slot is found by the token, for the simulator's tokens.
    static bool refresh_untraced(ModuleVar* var) {
        const uint32_t token = var->token;
        if (token >= untraced_slot_count_) return false;
        const VarValue* slot = untraced_slots_[token];
        if (slot != var->value_address) return false;
        take_value(var, slot);
        return true;
    }
    // The refresh itself: the variable's value becomes its previous one, the slot's its current.
    [[gnu::always_inline]] static void take_value(ModuleVar* var, const VarValue* slot) {
        // Read before the variable is written: the compiler cannot tell the slot lies elsewhere.
        const VarValue now = *slot;
        var->previous = var->current;
        var->current = now;
    }
    bool tracing() const { return tracing_; }
    void service_init_var(ModuleVar* var);
    void service_register_named_var(void* storage, uint32_t type, const char* name);
    void service_bind_named_var(ModuleVar* var, const char* name);
    void service_unregister_named_var(const char* name);
    uint32_t service_query_elements(Element* first);
    void service_install_elements(Element* first);
    void service_update_elements(Element* first);
    void service_draw_elements(Element* first);
    void service_kill_elements(Element* first);
    void service_install_mouse_rects(MouseRect* table, GaugeHeader* gauge);
    void service_register_mouse_rects(MouseRect* table, GaugeHeader* gauge);
    void service_unregister_mouse_rects(MouseRect* table, GaugeHeader* gauge);

private:
    struct NamedEntry {
        void* storage;
        uint32_t type;
        bool host_owned;
        // How often the owner registered this storage under the name (once per placement of a
        // gauge that publishes it); the name goes with the last withdrawal.
        int registrations = 1;
    };
    struct Hold {
        GaugeInstance* gauge = nullptr;
        const MouseRect* area = nullptr;
        uint32_t flags = 0;
    };

    // A binding to the world: the token's slot, looked up once for every variable bound to it.
    struct WorldBinding {
        uint32_t token;
        bool integer;  // the value sits in the slot as a 32-bit integer
        VarValue* slot;
    };
    // A binding to a named variable: the storage of its publisher while the name is
    // published, else null, kept up to date as names come and go.
    struct NamedBinding {
        ModuleVar* var;  // null once the module holding it has gone
        std::string name;
        void* storage;
    };

    // The value-type code the host writes into a binding it makes: how the value is read in
    // the low two bits, and above them the binding's place in the host's table of its kind, so
    // that a refresh finds its binding without a look-up.
    static constexpr uint32_t kBoundNumber = 1;
    static constexpr uint32_t kBoundInteger = 2;
    static constexpr uint32_t kBoundNamed = 3;
    static constexpr uint32_t kBoundKindBits = 2;
    // A binding to a name carries this bit in its place as well, so that its place lies past
    // every binding to the world: a refresh from the world tells the two apart by the place alone.
    static constexpr uint32_t kNamedPlace = 1u << 29;
    static constexpr uint32_t bound_code(uint32_t kind, size_t index) {
        const uint32_t named = kind == kBoundNamed ? kNamedPlace : 0;
        return (static_cast<uint32_t>(index) | named) << kBoundKindBits | kind;
    }
    static constexpr uint32_t bound_kind(uint32_t code) {
        return code & ((1u << kBoundKindBits) - 1);
    }
    static constexpr uint32_t bound_place(uint32_t code) { return code >> kBoundKindBits; }
    static constexpr uint32_t bound_index(uint32_t code) { return bound_place(code) & ~kNamedPlace; }
    static double source_value(const ModuleVar& source);

    static inline Host* active_ = nullptr;
    static inline Host* untraced_ = nullptr;  // active_ while it keeps no trace
    // The slot each of the simulator's tokens is bound to, by token; a token not bound yet has
    // the address no variable is ever bound to, so that no variable's address matches it.
    static constexpr uint32_t kSlotsByToken = World::kSimulatorTokens;
    // untraced_'s slots by token, published while it keeps no trace.
    static inline const VarValue* const* untraced_slots_ = nullptr;
    static inline uint32_t untraced_slot_count_ = 0;
    void publish_bindings() {
        if (untraced_ == this) {
            untraced_slots_ = slot_by_token_.data();
            untraced_slot_count_ = static_cast<uint32_t>(slot_by_token_.size());
        } else if (active_ == this || active_ == nullptr) {
            untraced_slots_ = nullptr;
            untraced_slot_count_ = 0;
        }
    }
    static bool refresh_from(const WorldBinding* bindings, uint32_t count, ModuleVar* var) {
        // A binding to a name has its place past the world's table.
        const uint32_t index = bound_place(var->value_type);
        if (index >= count) return false;
        const WorldBinding& b = bindings[index];
        const VarValue* slot = b.slot;
        if (b.token != var->token || slot != var->value_address) return false;
        take_value(var, slot);
        return true;
    }
    void refresh_bound_otherwise(ModuleVar* var);
    void record_call(const char* call, uint32_t value, const char* name);
    VarValue* bind_to_world(ModuleVar* var);
    void install_chain(Element* root);
    void retarget_bindings(const std::string& name);
    void forget_image(const LoadedModule& module);
    void write_named(const std::string& name, uint32_t value);
    void update_sources(GaugeInstance& g);
    void evaluate(GaugeInstance& g);
    template <bool V610>
    [[gnu::always_inline]] inline void evaluate_chain(GaugeInstance& g);
    template <bool V610>
    [[gnu::always_inline]] inline void evaluate_values(GaugeInstance& g);
    template <bool V610>
    void evaluate_under_failures(GaugeInstance& g, bool failing);
    template <bool V610, ElementKind K>
    static void show_element(Host& host, const ElementStep& step, int action);
    template <bool V610>
    static void show_for(ElementKind kind, ElementStep* step);
    template <bool V610>
    [[gnu::always_inline]] inline double channel_value(Element* e, ModuleVar& source,
                                                       ElementCallback cb);
    void present(GaugeInstance& g);
    static void restate(GaugeInstance& g, size_t depth, uint32_t flags);
    void read_text(ElementWork& w, Element* e, ElementState& s);
    static const MouseRect* find_area(const GaugeInstance& g, int x, int y, uint32_t flags);
    uint32_t run_routine(GaugeInstance& g, GaugeRoutineFn routine, const char* name,
                         uint32_t value);
    [[gnu::always_inline]] inline void frame_800(GaugeInstance& g);
    void frame_610(GaugeInstance& g);
    void callback(GaugeInstance& g, GaugeService service);
    void deliver(GaugeInstance& g, const MouseRect& area, uint32_t flags);
    GaugeInstance* instance_of(Element* first);
    template <typename Fn>
    void for_placements_of(GaugeHeader* gauge, Fn fn);

    struct LibraryRule {
        std::string mode = "present";
        std::string entry;  // "without": the entry point left out
    };
    // Why a module file cannot be loaded while the libraries it imports are as the scenario
    // made them, or empty.
    std::string refused_imports(const std::string& path) const;
    std::vector<int> standin_references() const;  // by stand-in, as each counts them
    void count_references(const LoadedModule& module, const std::vector<int>& before);

    HostConfig config_;
    std::map<std::string, LibraryRule> library_rules_;
    std::map<std::string, std::map<std::string, int>> held_by_;  // library -> module -> references
    PanelConfig panel_;
    StandinHooks hooks_{};
    std::vector<Standin> standins_;
    std::vector<std::string> notes_;
    World world_;
    HostServices services_{};
    std::map<std::string, std::unique_ptr<LoadedModule>> modules_;
    std::vector<std::unique_ptr<GaugeInstance>> gauges_;
    std::map<Element*, std::unique_ptr<char[]>> text_buffers_;
    std::map<std::string, NamedEntry> named_;
    std::map<std::string, std::unique_ptr<uint32_t>> host_named_storage_;
    std::vector<WorldBinding> world_bindings_;
    uint32_t world_binding_count_ = 0;  // world_bindings_.size(), kept beside it for refreshes
    std::unordered_map<uint32_t, uint32_t> world_binding_of_;  // token -> world_bindings_ index
    // By token, for the module refreshes (kSlotsByToken above).
    std::vector<const VarValue*> slot_by_token_ =
        std::vector<const VarValue*>(kSlotsByToken, &SourceRefresh::kUnplanned);
    std::vector<NamedBinding> named_bindings_;
    std::unordered_map<ModuleVar*, uint32_t> named_binding_of_;  // -> named_bindings_ index
    struct KeptNamed {
        uint32_t value = 0;
        void* storage = nullptr;  // where the name is published now
    };
    std::map<std::string, KeptNamed> kept_named_;
    RecordLog<EventRecord> events_;
    std::vector<SoundRecord> sounds_;
    Hold hold_;
    int64_t frame_ = 0;
    uint32_t placements_ = 0;
    GaugeInstance* running_ = nullptr;  // the gauge whose version-610 routine is running
    GaugeInstance* acting_ = nullptr;   // the gauge whose code is running, for the sound log
    bool tracing_ = false;
    bool delivering_ = false;  // a mouse area is being served
    std::vector<ServiceCall> service_calls_;
};

}  // namespace sim
