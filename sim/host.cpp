#include "sim/host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <type_traits>

#include "sim/evaluation.h"
#include "sim/module_image.h"
#include "sim/services.h"
#include "sim/standins/controls.h"

namespace sim {

namespace {
// Failure actions, the host's rule: 0 freezes the element at what it last showed, 1 hides it,
// 2 drives its value to zero, 3 blanks it (a string keeps its box but shows no text; any other
// element is not drawn). An action the host does not know leaves the element as it is.
enum FailureAction { FailFreeze = 0, FailHide = 1, FailZero = 2, FailBlank = 3 };

// A string's text buffer: its text and the end of text, zeroed, rounded up to whole 8-byte
// words and never shorter than the words an element keeps of it, so that a short text (every
// one the gauges print) is compared with what it held in a few whole words.
size_t text_buffer_size(uint16_t max_chars) {
    const size_t size = (static_cast<size_t>(max_chars) + 1 + 7) / 8 * 8;
    return std::max(size, ElementWork::kTextWords * sizeof(uint64_t));
}

int active_failure(World& world, const Element* e) {
    if (e->failures == nullptr) return -1;
    for (const FailureRecord* f = e->failures; f->system != 0; ++f) {
        if (world.failed(f->system)) return static_cast<int>(f->action);
    }
    return -1;
}

// Whether an element whose values are known can be drawn at all: icons out of range cannot.
bool drawable(const ElementState& s) {
    if (s.kind == KindIcon) return s.icon_state >= 0;
    return static_cast<uint32_t>(s.kind) <= KindSprite;
}

// Whether an element can be drawn with its values and failure as they stand: a failure may
// hide it, or blank it (a string keeps its box, so it is still drawn without its text).
bool showable(const ElementState& s) {
    const int action = s.failure_action;
    if (action == FailHide || (action == FailBlank && s.kind != KindString)) return false;
    return drawable(s);
}

uint32_t button_flag(Button b) { return b == Button::Left ? MouseLeft : MouseRight; }

bool contains(const MouseRect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}
}  // namespace

Host::Host(HostConfig config) : config_(std::move(config)) {
    fill_service_table(&services_);
    active_ = this;
    untraced_ = tracing_ ? nullptr : this;
    publish_bindings();
    hooks_.sim_folder = config_.sim_folder.c_str();
    hooks_.record_sound = [](const char*, const char* file) {
        if (active_ != nullptr && file != nullptr) active_->record_sound(file);
    };
    hooks_.note = [](const char* library, const char* text) {
        if (active_ != nullptr) active_->note(library ? library : "", text ? text : "");
    };
    hooks_.read_token = [](uint32_t token) {
        return active_ != nullptr ? active_->world().number(token) : 0.0;
    };
    hooks_.write_token = [](uint32_t token, double value) {
        if (active_ != nullptr) active_->world().set(token, value);
    };
    // Our stand-ins for the outside libraries go in before any module that needs them.
    for (const std::string& name : standin_names()) {
        Standin s;
        if (load_standin(standins_dir(), name, &hooks_, &s)) standins_.push_back(s);
    }
}

const Standin* Host::standin(const std::string& name) const {
    for (const Standin& s : standins_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void* Host::standin_control(const std::string& name, const char* symbol) const {
    const Standin* s = standin(name);
    return s ? standin_symbol(*s, symbol) : nullptr;
}

namespace {

StandinMode mode_code(const std::string& mode) {
    if (mode == "missing") return StandinMissing;
    if (mode == "without") return StandinWithout;
    if (mode == "failing") return StandinFailing;
    return StandinPresent;
}

bool entry_listed(const char* const* entries, const std::string& entry) {
    for (const char* const* e = entries; e != nullptr && *e != nullptr; ++e) {
        if (entry == *e) return true;
    }
    return false;
}

std::string entry_list(const char* const* entries) {
    std::string list;
    for (const char* const* e = entries; e != nullptr && *e != nullptr; ++e) {
        list += (list.empty() ? "" : ", ") + std::string(*e);
    }
    return list;
}

}  // namespace

bool Host::check_library(const std::string& name, const std::string& mode,
                         const std::string& entry, std::string* error) const {
    const auto& names = standin_names();
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        *error = "unknown library '" + name + "' (outside libraries: " + known + ")";
        return false;
    }
    if (mode == "missing") return true;
    const Standin* s = standin(name);
    if (s == nullptr) {
        if (mode == "present" && std::ifstream(standin_file(standins_dir(), name)).good()) {
            return true;
        }
        *error = "library " + name + " is not in the stand-in folder, so it cannot be " + mode;
        return false;
    }
    auto entries = reinterpret_cast<StandinEntriesFn>(standin_symbol(*s, "standin_entries"));
    if (standin_symbol(*s, "standin_set_mode") == nullptr || entries == nullptr) {
        if (mode == "present") return true;
        *error = "library " + name + " takes no controls";
        return false;
    }
    if (mode == "without" && !entry_listed(entries(), entry)) {
        *error = "library " + name + " has no export '" + entry + "' (its exports: " +
                 entry_list(entries()) + ")";
        return false;
    }
    return true;
}

bool Host::control_library(const std::string& name, const std::string& mode,
                           const std::string& entry, std::string* error) {
    if (!check_library(name, mode, entry, error)) return false;
    library_rules_[name] = LibraryRule{mode, mode == "without" ? entry : std::string()};
    if (standin(name) == nullptr && mode == "present") {
        Standin loaded;
        if (load_standin(standins_dir(), name, &hooks_, &loaded)) standins_.push_back(loaded);
    }
    for (auto it = standins_.begin(); it != standins_.end(); ++it) {
        if (it->name != name) continue;
        if (auto set = reinterpret_cast<StandinSetModeFn>(standin_symbol(*it, "standin_set_mode"))) {
            set(mode_code(mode), mode == "without" ? entry.c_str() : nullptr);
        } else if (mode == "missing") {
            // A stand-in without controls is found only because the host holds it: letting go
            // makes it missing for every load after the modules that hold it let go too.
            unload_standin(&*it);
            standins_.erase(it);
        }
        break;
    }
    return true;
}

std::string Host::refused_imports(const std::string& path) const {
    for (const std::string& file : imported_libraries(path)) {
        auto rule = library_rules_.find(library_stem(file));
        if (rule == library_rules_.end()) continue;
        if (rule->second.mode == "missing" || standin(rule->first) == nullptr) {
            return "the module needs " + file + ", which was not found";
        }
        if (rule->second.mode == "without") {
            return "the module imports from " + file + ", which lacks " + rule->second.entry;
        }
    }
    return "";
}

std::vector<int> Host::standin_references() const {
    std::vector<int> counts;
    for (const Standin& s : standins_) {
        auto count = reinterpret_cast<StandinReferencesFn>(standin_symbol(s, "standin_references"));
        counts.push_back(count != nullptr ? count() : 0);
    }
    return counts;
}

// The load references a module's gauges took or dropped on our stand-ins since `before`,
// credited to the module: who holds each library.
void Host::count_references(const LoadedModule& m, const std::vector<int>& before) {
    const std::vector<int> after = standin_references();
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (after[i] != before[i]) held_by_[standins_[i].name][m.name] += after[i] - before[i];
    }
}

std::vector<LibraryStatus> Host::libraries() const {
    std::vector<LibraryStatus> all;
    for (const std::string& name : standin_names()) {
        LibraryStatus status;
        status.name = name;
        const Standin* s = standin(name);
        auto rule = library_rules_.find(name);
        status.mode = rule == library_rules_.end() ? "present" : rule->second.mode;
        if (status.mode == "without") status.mode += " " + rule->second.entry;
        status.loaded = s != nullptr && status.mode != "missing";
        if (s != nullptr) {
            if (auto available = reinterpret_cast<StandinAvailableFn>(
                    standin_symbol(*s, "standin_available"))) {
                status.loaded = available() != 0;
            }
            if (auto count = reinterpret_cast<StandinReferencesFn>(
                    standin_symbol(*s, "standin_references"))) {
                status.references = count();
            }
        }
        for (const auto& [module_name, module] : modules_) {
            for (const std::string& file : imported_libraries(module->path)) {
                if (library_stem(file) == name) status.imported_by.push_back(module_name);
            }
        }
        status.references += static_cast<int>(status.imported_by.size());
        auto held = held_by_.find(name);
        if (held != held_by_.end()) {
            for (const auto& [module_name, count] : held->second) {
                if (count > 0) status.held_by.push_back(module_name);
            }
        }
        all.push_back(status);
    }
    return all;
}

Host::~Host() {
    release();
    while (!gauges_.empty()) remove_gauge(gauges_.back()->id);
    for (auto& [name, module] : modules_) {
        if (module->linkage != nullptr && module->linkage->deinit != nullptr) {
            module->linkage->deinit();
        }
        close_module(module.get());
    }
    modules_.clear();
    for (auto it = standins_.rbegin(); it != standins_.rend(); ++it) unload_standin(&*it);
    if (active_ == this) {
        active_ = nullptr;
        untraced_ = nullptr;
        publish_bindings();
    }
}

LoadedModule* Host::load_module(const std::string& module, std::string* error) {
    // Module names are file names: on Windows TORV and torv are one module.
    std::string key = module;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = modules_.find(key);
    if (it != modules_.end()) return it->second.get();
    if (!plain_module_name(module, error)) return nullptr;
    auto loaded = std::make_unique<LoadedModule>();
    loaded->name = module;
    // The simulator looks in the aircraft's panel folder first, then in its gauges folder.
    std::string path = panel_.folder.empty() ? "" : find_module_file(panel_.folder, module);
    if (path.empty()) path = find_module_file(config_.gauges_dir, module);
    if (path.empty()) {
        *error = "no module " + module + " (" + module_file_name(module) + ") in " +
                 (panel_.folder.empty() ? "" : "the panel folder " + panel_.folder + " or ") +
                 "the gauges folder " + config_.gauges_dir;
        return nullptr;
    }
    const std::string refused = refused_imports(path);
    if (!refused.empty()) {
        *error = "cannot load " + path + ": " + refused;
        return nullptr;
    }
    if (!open_module(path, loaded.get(), error)) return nullptr;
    // The service table goes in before any gauge routine can run.
    loaded->imports->host.services = &services_;
    if (loaded->linkage->init != nullptr) loaded->linkage->init();
    LoadedModule* result = loaded.get();
    modules_[key] = std::move(loaded);
    return result;
}

GaugeInstance* Host::gauge(const std::string& id) {
    for (auto& g : gauges_) {
        if (g->id == id) return g.get();
    }
    return nullptr;
}

GaugeInstance* Host::instance_of(Element* first) {
    // The gauge whose routine is running comes first: two placements of one gauge share its
    // chain, and each routine speaks for its own placement.
    if (running_ != nullptr && !running_->chain.empty() && running_->chain[0] == first) {
        return running_;
    }
    for (auto& g : gauges_) {
        if (!g->chain.empty() && g->chain[0] == first) return g.get();
        if (g->header->root != nullptr && *g->header->root == first) return g.get();
    }
    return nullptr;
}

void Host::record_call(const char* call, uint32_t value, const char* name) {
    service_calls_.push_back({acting_ != nullptr ? acting_->id : std::string(), call, value,
                              name != nullptr ? name : ""});
}

// Calls one of a version-610 gauge's routines with the host's value, on behalf of that placement.
uint32_t Host::run_routine(GaugeInstance& g, GaugeRoutineFn routine, const char* name,
                           uint32_t value) {
    if (routine == nullptr) return 0;
    GaugeInstance* outer = running_;
    GaugeInstance* outer_acting = acting_;
    running_ = &g;
    acting_ = &g;
    trace(name, value);
    const uint32_t result = routine(value);
    running_ = outer;
    acting_ = outer_acting;
    return result;
}

void Host::callback(GaugeInstance& g, GaugeService service) {
    if (g.header->callback == nullptr) return;
    GaugeInstance* outer = acting_;
    acting_ = &g;
    g.header->callback(g.header, service, 0);
    acting_ = outer;
}

// Every source variable an element reads, in the order of its channels.
template <typename Fn>
void for_each_source(Element* e, Fn fn) {
    switch (e->kind) {
        case KindNeedle: fn(reinterpret_cast<NeedleElement*>(e)->source); break;
        case KindIcon: fn(reinterpret_cast<IconElement*>(e)->source); break;
        case KindSlider: {
            auto* s = reinterpret_cast<SliderElement*>(e);
            fn(s->x.source);
            fn(s->y.source);
            break;
        }
        case KindMovingImage: {
            auto* m = reinterpret_cast<MovingImageElement*>(e);
            fn(m->x.source);
            fn(m->y.source);
            break;
        }
        case KindSprite: {
            auto* s = reinterpret_cast<SpriteElement*>(e);
            fn(s->offset_x.source);
            fn(s->offset_y.source);
            fn(s->rotation.source);
            break;
        }
        default: break;
    }
}

// Prepares a chain for drawing: text buffers for strings, bindings for source variables.
void Host::install_chain(Element* root) {
    for (Element* e = root; e != nullptr; e = e->children ? e->children[0] : nullptr) {
        if (e->kind == KindString) {
            auto* s = reinterpret_cast<StringElement*>(e);
            auto& buffer = text_buffers_[e];
            if (!buffer) {
                const size_t size = text_buffer_size(s->max_chars);
                buffer = std::make_unique<char[]>(size);
                std::memset(buffer.get(), 0, size);
            }
            s->text = buffer.get();
        }
        for_each_source(e, [this](ModuleVar& v) {
            if (v.token != 0) service_init_var(&v);
        });
    }
}

GaugeInstance* Host::add_gauge(const std::string& module, const std::string& gauge_name,
                               const std::string& id, std::string* error) {
    if (gauge(id) != nullptr) {
        *error = "a gauge named " + id + " is already on the panel";
        return nullptr;
    }
    LoadedModule* m = load_module(module, error);
    if (m == nullptr) return nullptr;
    GaugeHeader* header = m->find_gauge(gauge_name);
    if (header == nullptr) {
        *error = no_gauge_message(*m, gauge_name);
        return nullptr;
    }
    auto g = std::make_unique<GaugeInstance>();
    g->id = id;
    g->module = m;
    g->header = header;
    Element* root = header->root != nullptr ? *header->root : nullptr;
    for (Element* e = root; e != nullptr; e = e->children ? e->children[0] : nullptr) {
        g->chain.push_back(e);
    }
    // What is known of each element before its first evaluation: where it sits in the chain,
    // what it is and its bitmap; nothing is drawn yet.
    for (size_t depth = 0; depth < g->chain.size(); ++depth) {
        const Element* e = g->chain[depth];
        ElementState s;
        s.depth = static_cast<int>(depth);
        s.kind = e->kind;
        s.bitmap_id = e->bitmap_id;
        s.hidden = (e->image_flags & ImageHidden) != 0;
        s.lit = (e->image_flags & ImageLit) != 0;
        g->states.push_back(s);
        for_each_source(g->chain[depth], [&](ModuleVar& v) {
            if (v.token != 0) g->sources.push_back({&v});
        });
    }
    g->work.resize(g->chain.size());
    g->presented.assign(g->chain.size(), 0);
    for (size_t depth = 0; depth < g->chain.size(); ++depth) {
        g->flags_at.push_back(&g->chain[depth]->image_flags);
        g->work[depth].restate_all = &g->restate_all;
        if (g->chain[depth]->kind == KindNeedle) {
            g->work[depth].table.kept = std::make_unique<NeedleTable>();
        }
        g->work[depth].showable = drawable(g->states[depth]);
        // An element without values (a static image) that lists no failures shows the same at
        // every frame.
        Element* e = g->chain[depth];
        ElementStep step{e, &g->states[depth], &g->work[depth], nullptr, e->failures != nullptr,
                         e->kind};
        if (g->v610()) {
            show_for<true>(e->kind, &step);
        } else {
            show_for<false>(e->kind, &step);
        }
        if (step.show != nullptr || step.has_failures) g->steps.push_back(step);
        if (step.show != nullptr) g->valued.push_back(step);
    }
    // The end of the valued list: a step of a kind without values, which ends the walk.
    g->valued.push_back(ElementStep{nullptr, nullptr, nullptr, nullptr, false, KindStaticImage});
    // The end of the flags walk: flags that never read as presented.
    g->flags_at.push_back(&GaugeInstance::kEndFlags);
    g->presented.push_back(~GaugeInstance::kEndFlags);
    g->serial = ++placements_;
    GaugeInstance* instance = g.get();
    gauges_.push_back(std::move(g));

    const std::vector<int> references_before = standin_references();
    if (instance->v610()) {
        // Query, install, initialize, then generate once so the gauge has its drawing. Install
        // and generate are passed the placement number, which the gauge hands back to the
        // element services.
        GaugeRoutines& r = header->routines;
        instance->query_result = run_routine(*instance, r.query, "query", 0);
        run_routine(*instance, r.install, "install", instance->serial);
        run_routine(*instance, r.initialize, "initialize", 0);
        run_routine(*instance, r.generate, "generate", instance->serial);
    } else {
        callback(*instance, ServicePreInstall);
        install_chain(root);
        instance->mouse_rects = header->mouse_rects;
        callback(*instance, ServicePreInitialize);
        callback(*instance, ServiceAttach);
    }
    count_references(*m, references_before);
    return instance;
}

void Host::remove_gauge(const std::string& id) {
    for (size_t i = 0; i < gauges_.size(); ++i) {
        GaugeInstance& g = *gauges_[i];
        if (g.id != id) continue;
        if (hold_.gauge == &g) release();
        const std::vector<int> references_before = standin_references();
        if (g.v610()) {
            run_routine(g, g.header->routines.kill, "kill", 0);
        } else {
            callback(g, ServicePreKill);
            callback(g, ServicePostKill);
            callback(g, ServiceDetach);
        }
        count_references(*g.module, references_before);
        gauges_.erase(gauges_.begin() + static_cast<long>(i));
        return;
    }
}

const LoadedModule* Host::module(const std::string& name) const {
    auto it = modules_.find(name);
    return it != modules_.end() ? it->second.get() : nullptr;
}

bool Host::reload_module(const std::string& name, std::string* error) {
    auto it = modules_.find(name);
    if (it == modules_.end()) {
        *error = "module " + name + " is not loaded";
        return false;
    }
    for (const auto& g : gauges_) {
        if (g->module == it->second.get()) {
            *error = "module " + name + " still has gauge " + g->id + " on the panel";
            return false;
        }
    }
    // As the simulator unloads a module: deinit, then the library goes; bindings into it go too.
    LoadedModule* old = it->second.get();
    if (old->linkage != nullptr && old->linkage->deinit != nullptr) old->linkage->deinit();
    forget_image(*old);
    close_module(old);
    modules_.erase(it);
    return load_module(name, error) != nullptr;
}

// What the host keeps that points into a module about to go: its bindings to named variables,
// the names it published from its own storage, the text buffers of its strings.
void Host::forget_image(const LoadedModule& m) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!loaded_extent(m, &begin, &end)) return;
    auto inside = [&](const void* p) {
        const auto* at = static_cast<const char*>(p);
        return at >= begin && at < end;
    };
    for (NamedBinding& b : named_bindings_) {
        if (b.var == nullptr || !inside(b.var)) continue;
        named_binding_of_.erase(b.var);
        b = NamedBinding{nullptr, std::string(), nullptr};
    }
    std::vector<std::string> withdrawn;
    for (auto it = named_.begin(); it != named_.end();) {
        if (!it->second.host_owned && inside(it->second.storage)) {
            withdrawn.push_back(it->first);
            it = named_.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& name : withdrawn) retarget_bindings(name);
    for (auto it = text_buffers_.begin(); it != text_buffers_.end();) {
        it = inside(it->first) ? text_buffers_.erase(it) : std::next(it);
    }
}

[[gnu::always_inline]] inline void Host::update_sources(GaugeInstance& g) {
    for (SourceRefresh& r : g.sources) {
        ModuleVar* v = r.var;
        const VarValue* slot = r.slot;
        if (v->token == r.token && v->value_type == r.code && v->value_address == slot) {
            take_value(v, slot);
            continue;
        }
        if (v->token == 0) continue;
        if (refresh_from_world(v)) {
            r.slot = static_cast<const VarValue*>(v->value_address);
            r.token = v->token;
            r.code = v->value_type;
        } else {
            refresh_bound_otherwise(v);
            r.slot = &SourceRefresh::kUnplanned;
        }
    }
}

// A source variable's current value, read as the host bound it.
double Host::source_value(const ModuleVar& source) {
    if (source.token == 0) return 0;
    return bound_kind(source.value_type) == kBoundInteger
               ? static_cast<double>(source.current.integer)
               : source.current.number;
}

// The value of one channel of an element: its callback's, else its source variable's. A
// version-610 callback is handed its source variable fresh from the simulation.
template <bool V610>
inline double Host::channel_value(Element* e, ModuleVar& source, ElementCallback cb) {
    if constexpr (V610) {
        if (source.token != 0) service_refresh_var(&source);
        if (cb.of_var != nullptr) return cb.of_var(&source);
    } else if (cb.of_element != nullptr) {
        return cb.of_element(e);
    }
    return source_value(source);
}

namespace {

// A value that is no finite number cannot be drawn: the element stays where it was.
void settle(double& shown, double v) {
    if (std::isfinite(v)) shown = v;
}

// The text a string element's buffer holds, kept as the element's shown text. Most texts read
// as they did last frame, so only a changed one is copied.
void keep_text(std::string& shown, const char* text, size_t max_chars) {
    const size_t length = strnlen(text, max_chars);
    if (shown.size() != length || shown.compare(0, length, text, length) != 0) {
        shown.assign(text, length);
    }
}

// Whether a string's buffer holds, word for word, what it held when its text was last kept.
// The text is never null here; a null text_at (nothing kept) never equals it. The second half
// of the words holds only zeros for a text shorter than 16 characters.
[[gnu::always_inline]] inline bool text_unchanged(const ElementWork& w, const StringElement& str) {
    if (str.text != w.text_at || str.max_chars != w.text_chars) return false;
    constexpr size_t kHalf = ElementWork::kTextWords / 2;
    uint64_t now[kHalf];
    std::memcpy(now, str.text, sizeof now);
    uint64_t differ = (now[0] ^ w.text_words[0]) | (now[1] ^ w.text_words[1]);
    if (str.max_chars >= kHalf * sizeof(uint64_t)) {
        std::memcpy(now, str.text + sizeof now, sizeof now);
        differ |= (now[0] ^ w.text_words[2]) | (now[1] ^ w.text_words[3]);
    }
    return differ == 0;
}

}  // namespace

// A string's text as its buffer holds it now, once it no longer holds what it held. The words
// are kept only for a buffer the host made for this element, whose size is known to be whole
// words.
void Host::read_text(ElementWork& w, Element* e, ElementState& s) {
    auto* str = reinterpret_cast<StringElement*>(e);
    keep_text(s.text, str->text, str->max_chars);
    w.text_at = nullptr;
    auto it = text_buffers_.find(e);
    if (it == text_buffers_.end() || it->second.get() != str->text ||
        text_buffer_size(str->max_chars) != sizeof w.text_words) {
        return;
    }
    w.text_at = str->text;
    w.text_chars = str->max_chars;
    std::memcpy(w.text_words, str->text, sizeof w.text_words);
}

void Host::evaluate(GaugeInstance& g) {
    if (g.v610()) {
        evaluate_chain<true>(g);
    } else {
        evaluate_chain<false>(g);
    }
    present(g);
}

// Each element's value this frame, as its kind shows it, in the order of the chain, for a
// callback may hide or show the elements after it. An element's kind, bitmap and failure list
// are as the gauge was placed with (a static image without failures shows the same at every
// frame); which of its failures hold is read at every frame, its flags by present once the
// callbacks have left them as they show.
template <bool V610>
[[gnu::always_inline]] inline void Host::evaluate_chain(GaugeInstance& g) {
    const bool failing = world_.any_failed();
    if (!failing && !g.failure_shown) {
        evaluate_values<V610>(g);
    } else {
        evaluate_under_failures<V610>(g, failing);
    }
}

// No failure holds, nor did at the last frame: every element with a value is worked out as it
// is, by its kind.
template <bool V610>
[[gnu::always_inline]] inline void Host::evaluate_values(GaugeInstance& g) {
    // The list ends with a static image's step, so the walk counts nothing.
    for (const ElementStep* step = g.valued.data();; ++step) {
        switch (step->kind) {
            case KindNeedle: show_element<V610, KindNeedle>(*this, *step, -1); break;
            case KindString: show_element<V610, KindString>(*this, *step, -1); break;
            case KindSlider: show_element<V610, KindSlider>(*this, *step, -1); break;
            case KindIcon: show_element<V610, KindIcon>(*this, *step, -1); break;
            case KindMovingImage: show_element<V610, KindMovingImage>(*this, *step, -1); break;
            case KindSprite: show_element<V610, KindSprite>(*this, *step, -1); break;
            case KindStaticImage: return;
            // Only the kinds above have values, and only they were placed in the list.
            default: __builtin_unreachable();
        }
    }
}

// A failure holds, or held at the last frame: every element with values or failures is looked
// at for the failure acting on it.
template <bool V610>
[[gnu::noinline]] void Host::evaluate_under_failures(GaugeInstance& g, bool failing) {
    bool shown = false;
    for (const ElementStep& step : g.steps) {
        ElementState& s = *step.state;
        const int action = failing && step.has_failures ? active_failure(world_, step.element) : -1;
        const bool failure_changed = action != s.failure_action;
        s.failure_action = action;
        if (failure_changed) step.work->settled = false;
        shown = shown || action != -1;
        // A frozen element keeps showing what it last showed.
        if (action != FailFreeze && step.show != nullptr) step.show(*this, step, action);
        if (failure_changed) step.work->set_showable(showable(s));
    }
    g.failure_shown = shown;
}

// The handlers of an element kind with values; none for a kind without (a static image, or a
// kind the host does not know).
template <bool V610>
void Host::show_for(ElementKind kind, ElementStep* step) {
    auto set = [step](auto kind_constant) {
        constexpr ElementKind K = decltype(kind_constant)::value;
        step->show = show_element<V610, K>;
    };
    switch (kind) {
        case KindNeedle: set(std::integral_constant<ElementKind, KindNeedle>{}); break;
        case KindString: set(std::integral_constant<ElementKind, KindString>{}); break;
        case KindSlider: set(std::integral_constant<ElementKind, KindSlider>{}); break;
        case KindIcon: set(std::integral_constant<ElementKind, KindIcon>{}); break;
        case KindMovingImage: set(std::integral_constant<ElementKind, KindMovingImage>{}); break;
        case KindSprite: set(std::integral_constant<ElementKind, KindSprite>{}); break;
        default: break;
    }
}

// One element's values this frame under a failure action (-1 for none; freeze is never passed).
template <bool V610, ElementKind K>
[[gnu::always_inline]] inline void Host::show_element(Host& host, const ElementStep& step,
                                                      int action) {
    Element* e = step.element;
    ElementState& s = *step.state;
    const bool zero = action == FailZero;
    // A slider's axis or a sprite's channel: its value times its scale.
    auto scaled = [&](auto& channel) __attribute__((always_inline)) {
        return (zero ? 0.0 : host.channel_value<V610>(e, channel.source, channel.callback)) *
               channel.scale;
    };
    if constexpr (K == KindNeedle) {
        auto* n = reinterpret_cast<NeedleElement*>(e);
        s.value = zero ? 0.0 : host.channel_value<V610>(e, n->source, n->callback);
        const double target = bounded_angle(
            n->point_count > 0
                ? step.work->table->angle(n->points, n->point_count, e->position, s.value)
                : s.value);
        // The first frame shows the needle where it belongs; later ones slew. A target that is
        // no finite number leaves the needle where it is.
        if (s.has_angle && target == s.angle) return;  // standing at its mark
        if (!s.has_angle) s.angle = 0;
        if (std::isfinite(target)) {
            s.angle = s.has_angle ? slew_toward(s.angle, target, n->max_degrees_per_frame)
                                  : target;
        }
        s.has_angle = true;
    } else if constexpr (K == KindString) {
        auto* str = reinterpret_cast<StringElement*>(e);
        if (action == FailBlank) {
            s.text.clear();
            step.work->text_at = nullptr;  // the text is read again once the failure ends
            return;
        }
        if (V610 ? str->callback.of_var != nullptr : str->callback.of_element != nullptr) {
            ModuleVar none{};
            s.value = V610 ? str->callback.of_var(&none) : str->callback.of_element(e);
        }
        if (str->text != nullptr && !text_unchanged(*step.work, *str)) {
            host.read_text(*step.work, e, s);
        }
    } else if constexpr (K == KindSlider) {
        auto* sl = reinterpret_cast<SliderElement*>(e);
        settle(s.offset_x, scaled(sl->x));
        settle(s.offset_y, scaled(sl->y));
    } else if constexpr (K == KindIcon) {
        auto* ic = reinterpret_cast<IconElement*>(e);
        const double value = zero ? 0.0 : host.channel_value<V610>(e, ic->source, ic->callback);
        if (action == -1 && step.work->settled && same_bits(value, s.value)) return;
        s.value = value;
        step.work->settled = action == -1;
        s.icon_state = icon_state_for(s.value, ic->state_count);
        s.bitmap_id = s.icon_state >= 0 ? icon_bitmap(e->bitmap_id, s.icon_state,
                                                      V610 ? GaugeVersion610 : GaugeVersion800)
                                        : e->bitmap_id;
        // The state shown decides whether the icon can be drawn at all, and alone while no
        // failure holds.
        step.work->set_showable(action == -1 ? s.icon_state >= 0 : showable(s));
    } else if constexpr (K == KindMovingImage) {
        auto* m = reinterpret_cast<MovingImageElement*>(e);
        const bool moves_x = m->x.source.token != 0 || m->x.callback.of_element != nullptr;
        const bool moves_y = m->y.source.token != 0 || m->y.callback.of_element != nullptr;
        if (moves_x) {
            const double x = zero ? 0.0 : host.channel_value<V610>(e, m->x.source, m->x.callback);
            s.fraction_x = fraction_between(x, m->x.min, m->x.max);
        }
        if (moves_y) {
            s.value = zero ? 0.0 : host.channel_value<V610>(e, m->y.source, m->y.callback);
            s.fraction_y = fraction_between(s.value, m->y.min, m->y.max);
        }
    } else if constexpr (K == KindSprite) {
        auto* sp = reinterpret_cast<SpriteElement*>(e);
        settle(s.offset_x, scaled(sp->offset_x));
        settle(s.offset_y, scaled(sp->offset_y));
        settle(s.rotation, scaled(sp->rotation));
    }
}

// What is on screen: an element shows unless hidden, failed out of sight or out of range. The
// flags are read as the callbacks just left them; the rest stands as evaluation left it.
[[gnu::always_inline]] inline void Host::present(GaugeInstance& g) {
    const size_t count = g.flags_at.size() - 1;  // the last is the end's
    const uint32_t* const* flags_at = g.flags_at.data();
    const uint32_t* presented = g.presented.data();
    if (g.restate_all) {
        g.restate_all = false;
        for (size_t depth = 0; depth < count; ++depth) restate(g, depth, *flags_at[depth]);
        return;
    }
    // Every element's flags are read at every frame, so the walk is kept short: most elements
    // show as they did (the compiler is told so, which keeps the restating out of the walk's
    // way), and only one whose flags changed is restated. The walk counts nothing: it ends at
    // the end's flags, which never read as presented, and goes four at a time.
    auto look = [&](size_t depth) __attribute__((always_inline)) {  // false at the end
        const uint32_t flags = *flags_at[depth];
        if (flags == presented[depth]) [[likely]] return true;
        if (depth == count) return false;
        restate(g, depth, flags);
        return true;
    };
    for (size_t depth = 0;; depth += 4) {
        if (!look(depth) || !look(depth + 1) || !look(depth + 2) || !look(depth + 3)) break;
    }
}

void Host::restate(GaugeInstance& g, size_t depth, uint32_t flags) {
    g.presented[depth] = flags;
    ElementState& s = g.states[depth];
    s.hidden = (flags & ImageHidden) != 0;
    s.lit = (flags & ImageLit) != 0;
    s.drawn = !s.hidden && g.work[depth].showable;
}

// The gauge's code speaks for it all through the frame: its two callbacks and its elements'.
[[gnu::always_inline]] inline void Host::frame_800(GaugeInstance& g) {
    GaugeInstance* outer = acting_;
    acting_ = &g;
    if (g.header->callback != nullptr) g.header->callback(g.header, ServicePreUpdate, 0);
    update_sources(g);
    if (g.header->callback != nullptr) g.header->callback(g.header, ServicePreDraw, 0);
    evaluate_chain<false>(g);
    present(g);
    acting_ = outer;
}

void Host::frame_610(GaugeInstance& g) {
    GaugeRoutines& r = g.header->routines;
    run_routine(g, r.update, "update", 0);
    run_routine(g, r.draw, "draw", 0);
}

void Host::run_frame() {
    ++frame_;
    for (const auto& [name, kept] : kept_named_) {
        if (kept.storage != nullptr) {
            std::memcpy(kept.storage, &kept.value, sizeof kept.value);
        } else {
            write_named(name, kept.value);
        }
    }
    world_.advance_frame();
    if (hold_.gauge != nullptr && hold_.area != nullptr &&
        (hold_.area->mouse_flags & MouseRepeat) != 0) {
        deliver(*hold_.gauge, *hold_.area, hold_.flags);
    }
    for (auto& g : gauges_) {
        if (g->v610()) {
            frame_610(*g);
        } else {
            frame_800(*g);
        }
    }
}

void Host::deliver(GaugeInstance& g, const MouseRect& area, uint32_t flags) {
    delivering_ = true;
    GaugeInstance* outer = acting_;
    acting_ = &g;
    if (area.function != nullptr) {
        struct {
            int32_t x, y;
        } host_arg{area.x, area.y};
        area.function(&host_arg, flags);
    } else if (area.event_id != 0) {
        service_send_event(area.event_id, 0);
    }
    acting_ = outer;
    delivering_ = false;
}

std::vector<const MouseRect*> Host::mouse_areas(const GaugeInstance& g) {
    std::vector<const MouseRect*> areas;
    if (g.mouse_rects == nullptr) return areas;
    for (const MouseRect* r = g.mouse_rects; r->kind != MouseTableEnd; ++r) {
        if (r->kind == MouseArea) areas.push_back(r);
    }
    return areas;
}

// The first area under the point that answers any bit of the flags word.
const MouseRect* Host::find_area(const GaugeInstance& g, int x, int y, uint32_t flags) {
    for (const MouseRect* r : mouse_areas(g)) {
        if (contains(*r, x, y) && (r->mouse_flags & flags) != 0) return r;
    }
    return nullptr;
}

bool Host::press(GaugeInstance& g, int x, int y, Button button) {
    release();
    const uint32_t flag = button_flag(button);
    const MouseRect* r = find_area(g, x, y, flag);
    if (r == nullptr) return false;
    deliver(g, *r, flag);
    hold_ = {&g, r, flag};
    return true;
}

bool Host::mouse_event(GaugeInstance& g, int x, int y, uint32_t flags) {
    release();
    const MouseRect* r = find_area(g, x, y, flags);
    if (r == nullptr) return false;
    deliver(g, *r, flags);
    return true;
}

void Host::release() { hold_ = {}; }

bool Host::click(GaugeInstance& g, int x, int y, Button button) {
    const bool hit = press(g, x, y, button);
    release();
    return hit;
}

void Host::set_named(const std::string& name, uint32_t value) {
    auto kept = kept_named_.find(name);
    if (kept != kept_named_.end()) kept->second.value = value;
    write_named(name, value);
}

void Host::keep_named(const std::string& name, uint32_t value) {
    KeptNamed& kept = kept_named_[name];
    kept.value = value;
    write_named(name, value);
    kept.storage = named_.at(name).storage;
}

void Host::forget_named(const std::string& name) { kept_named_.erase(name); }

void Host::write_named(const std::string& name, uint32_t value) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        auto& storage = host_named_storage_[name];
        storage = std::make_unique<uint32_t>(0);
        it = named_.emplace(name, NamedEntry{storage.get(), NamedVarWord, true}).first;
        retarget_bindings(name);
    }
    std::memcpy(it->second.storage, &value, sizeof value);
}

size_t Host::named_bindings_to(const std::string& name) const {
    size_t count = 0;
    for (const NamedBinding& b : named_bindings_) count += b.var != nullptr && b.name == name;
    return count;
}

std::vector<std::string> Host::named_variables() const {
    std::set<std::string> names;
    for (const auto& [name, entry] : named_) names.insert(name);
    for (const NamedBinding& b : named_bindings_) {
        if (b.var != nullptr) names.insert(b.name);
    }
    return {names.begin(), names.end()};
}

// A module reads and writes a named variable through its binding's value address, so every
// binding to the name follows its publisher: the storage while it is published, null while not.
// A kept name is written at every frame through the storage it has now.
void Host::retarget_bindings(const std::string& name) {
    auto it = named_.find(name);
    void* storage = it != named_.end() ? it->second.storage : nullptr;
    if (auto kept = kept_named_.find(name); kept != kept_named_.end()) kept->second.storage = storage;
    for (size_t i = 0; i < named_bindings_.size(); ++i) {
        NamedBinding& b = named_bindings_[i];
        if (b.var == nullptr || b.name != name) continue;
        b.storage = storage;
        if (b.var->value_type == bound_code(kBoundNamed, i)) b.var->value_address = storage;
    }
}

bool Host::named(const std::string& name, uint32_t* value) const {
    auto it = named_.find(name);
    if (it == named_.end()) return false;
    std::memcpy(value, it->second.storage, sizeof *value);
    return true;
}

// ---- services -------------------------------------------------------------------------------

void Host::service_send_event(uint32_t id, uint32_t parameter) {
    events_.push_back({frame_, id, parameter, delivering_});
    world_.on_event(id, parameter);
}

// Binds the variable to its token's slot in the world; the slot. Every variable bound to one
// token shares one binding, so the table grows with the tokens read, not with the variables.
VarValue* Host::bind_to_world(ModuleVar* var) {
    auto [it, added] = world_binding_of_.emplace(var->token, world_bindings_.size());
    if (added) {
        TokenType type = TokenType::Number;
        VarValue* slot = world_.slot(var->token, &type);
        world_bindings_.push_back({var->token, type == TokenType::Integer, slot});
        world_binding_count_ = static_cast<uint32_t>(world_bindings_.size());
        if (var->token < kSlotsByToken) slot_by_token_[var->token] = slot;
        publish_bindings();
    }
    const WorldBinding& b = world_bindings_[it->second];
    var->value_address = b.slot;
    var->value_type = bound_code(b.integer ? kBoundInteger : kBoundNumber, it->second);
    return b.slot;
}

void Host::service_init_var(ModuleVar* var) {
    if (var == nullptr) return;
    bind_to_world(var);
}

// A refresh reads through the binding its value-type code names, once the binding is seen to
// be the variable's own: a binding to the variable's token at the address it holds (read in
// service_refresh_var itself), or the variable's binding to a name. Anything else (a variable
// never bound, its token or address changed since) is bound to the world afresh.
void Host::refresh_bound_otherwise(ModuleVar* var) {
    var->previous = var->current;
    const uint32_t index = bound_index(var->value_type);
    if (bound_kind(var->value_type) == kBoundNamed) {
        uint32_t own = index;
        if (own >= named_bindings_.size() || named_bindings_[own].var != var) {
            auto it = named_binding_of_.find(var);
            own = it != named_binding_of_.end() ? it->second : UINT32_MAX;
        }
        if (own != UINT32_MAX) {
            // The storage of the name's publisher as it stands now: a name withdrawn by its
            // owner reads as 0 instead of through storage that may be gone.
            void* storage = named_bindings_[own].storage;
            std::memset(&var->current, 0, sizeof var->current);
            if (storage != nullptr) std::memcpy(&var->current.word, storage, sizeof(uint32_t));
            var->value_type = bound_code(kBoundNamed, own);
            var->value_address = storage;
            return;
        }
    }
    var->current = *bind_to_world(var);
}

// Two placements of one gauge register the same storage under the same name; the name stays
// published until both have withdrawn it. Other storage under a taken name replaces it.
void Host::service_register_named_var(void* storage, uint32_t type, const char* name) {
    if (storage == nullptr || name == nullptr) return;
    auto it = named_.find(name);
    if (it != named_.end() && !it->second.host_owned && it->second.storage == storage) {
        ++it->second.registrations;
        return;
    }
    named_[name] = NamedEntry{storage, type, false};
    host_named_storage_.erase(name);
    retarget_bindings(name);
}

void Host::service_bind_named_var(ModuleVar* var, const char* name) {
    if (var == nullptr || name == nullptr) return;
    auto it = named_.find(name);
    void* storage = it != named_.end() ? it->second.storage : nullptr;
    auto [at, added] = named_binding_of_.emplace(var, named_bindings_.size());
    if (added) named_bindings_.push_back({var, std::string(), nullptr});
    named_bindings_[at->second] = {var, name, storage};
    var->value_type = bound_code(kBoundNamed, at->second);
    var->value_address = storage;
}

void Host::service_unregister_named_var(const char* name) {
    if (name == nullptr) return;
    auto it = named_.find(name);
    if (it != named_.end() && !it->second.host_owned) {
        if (--it->second.registrations > 0) return;
        named_.erase(it);
        retarget_bindings(name);
    }
}

uint32_t Host::service_query_elements(Element* first) {
    // The host's answer is the number of elements in the chain.
    uint32_t count = 0;
    for (Element* e = first; e != nullptr; e = e->children ? e->children[0] : nullptr) ++count;
    return count;
}

void Host::service_install_elements(Element* first) { install_chain(first); }

// A version-610 gauge's values are worked out at update: each element's source variable is
// refreshed and handed to its callback. Draw then shows them as the flags stand at that moment.
void Host::service_update_elements(Element* first) {
    if (GaugeInstance* g = instance_of(first)) evaluate(*g);
}

void Host::service_draw_elements(Element* first) {
    if (GaugeInstance* g = instance_of(first)) present(*g);
}

// The text buffers of a chain are released with its last placement: two placements of one gauge
// share the chain, and the one left keeps its strings.
void Host::service_kill_elements(Element* first) {
    for (auto& g : gauges_) {
        if (g.get() != running_ && !g->chain.empty() && g->chain[0] == first) return;
    }
    for (Element* e = first; e != nullptr; e = e->children ? e->children[0] : nullptr) {
        if (e->kind == KindString) reinterpret_cast<StringElement*>(e)->text = nullptr;
        text_buffers_.erase(e);
    }
}

// The placements a mouse-rect service speaks for: the one whose routine is running, else every
// placement of the gauge.
template <typename Fn>
void Host::for_placements_of(GaugeHeader* gauge, Fn fn) {
    if (running_ != nullptr && running_->header == gauge) {
        fn(*running_);
        return;
    }
    for (auto& g : gauges_) {
        if (g->header == gauge) fn(*g);
    }
}

void Host::service_install_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    for_placements_of(gauge, [&](GaugeInstance& g) { g.installed_rects = table; });
}

// Clicks reach a table once it is registered, until it is unregistered.
void Host::service_register_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    for_placements_of(gauge, [&](GaugeInstance& g) { g.mouse_rects = table; });
}

void Host::service_unregister_mouse_rects(MouseRect* table, GaugeHeader* gauge) {
    for_placements_of(gauge, [&](GaugeInstance& g) {
        if (g.mouse_rects != table) return;
        if (hold_.gauge == &g) release();
        g.mouse_rects = nullptr;
    });
}

}  // namespace sim
