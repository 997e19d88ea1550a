// The frame the generated modules share, exercised through every one of them: exports and
// records, the gauge callback's work per service, the first-draw reset, the sound library's load
// references, a missing or deficient GaugeSound, and named variables nobody publishes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "generated_panel.h"
#include "host/gauge_sound.h"
#include "host/library.h"
#include "sim/standins/loader.h"

namespace {

using test::GeneratedPanel;
using test::kGeneratedModules;

class Frame : public GeneratedPanel {};

constexpr char kAntiIce[] = "windshield_anti_ice";
constexpr char kAntiFog[] = "windshield_anti_fog";
constexpr char kClick[] = "sound\\zk_click.wav";

TEST_F(Frame, EveryModuleExportsOneVersion800GaugeNamedLikeIt) {
    for (const char* module : kGeneratedModules) {
        SCOPED_TRACE(module);
        std::string error;
        sim::LoadedModule* m = host->load_module(module, &error);
        ASSERT_NE(m, nullptr) << error;
        test::expect_module_exports(*m, 0x800);
        ASSERT_NE(m->linkage->gauges[0], nullptr);
        EXPECT_EQ(m->linkage->gauges[1], nullptr);

        const GaugeHeader& h = *m->linkage->gauges[0];
        EXPECT_STREQ(h.name, module);
        EXPECT_EQ(h.version, 800u);
        EXPECT_EQ(h.width_mm, 100u);
        EXPECT_EQ(h.user_data, 0u);
        EXPECT_NE(h.callback, nullptr);
        EXPECT_EQ(h.routines.query, nullptr);

        // One chain; every element belongs to this gauge, with an empty failure list; every
        // icon has two states and selection mode 3; the root is a static image.
        ASSERT_NE(h.root, nullptr);
        Element* e = *h.root;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, KindStaticImage);
        for (; e != nullptr; e = e->children ? e->children[0] : nullptr) {
            EXPECT_EQ(e->gauge, &h);
            ASSERT_NE(e->failures, nullptr);
            EXPECT_EQ(e->failures[0].system, 0u);
            if (e->children != nullptr && e->children[0] != nullptr) {
                EXPECT_EQ(e->children[1], nullptr) << "more than one child";
            }
            if (e->kind == KindIcon) {
                auto* icon = reinterpret_cast<IconElement*>(e);
                EXPECT_EQ(icon->state_count, 2u);
                EXPECT_EQ(icon->selection_mode, 3u);
                EXPECT_EQ(icon->reserved, 0u);
            }
        }

        // Mouse table: the opening entry, areas whose function does the work, the end.
        ASSERT_NE(h.mouse_rects, nullptr);
        EXPECT_EQ(h.mouse_rects[0].kind, 1u);
        EXPECT_EQ(h.mouse_rects[0].cursor, -1);
        EXPECT_EQ(h.mouse_rects[0].width, 0);
        EXPECT_EQ(h.mouse_rects[0].function, nullptr);
        const MouseRect* r = h.mouse_rects + 1;
        for (; r->kind == MouseArea; ++r) {
            EXPECT_EQ(r->help_id, 0u);
            EXPECT_EQ(r->event_id, 0u);
            EXPECT_EQ(r->data, 0u);
            EXPECT_NE(r->function, nullptr);
        }
        EXPECT_EQ(r->kind, 3u);
    }
}

TEST_F(Frame, ServiceIdsOtherThanFourSixTenTwelveChangeNothing) {
    host->set_named(kAntiIce, 7);
    sim::GaugeInstance& ice = place_generated("pelk_ice_center");
    ASSERT_EQ(references(), 1);
    const size_t bound = host->named_bindings_to(kAntiIce);
    for (int32_t id : {0, 1, 2, 3, 5, 7, 8, 9, 11, 13, 14, 15, 16, -1, 1000, 0x7FFFFFFF}) {
        service(ice, id);
    }
    EXPECT_EQ(named_or(kAntiIce, 99), 7u) << "no first-draw reset ran";
    EXPECT_EQ(references(), 1) << "no load or release";
    EXPECT_EQ(terminations(), 0);
    EXPECT_EQ(host->named_bindings_to(kAntiIce), bound);
    EXPECT_TRUE(host->events().empty());
    // The first draw is still to come.
    frames();
    EXPECT_EQ(named_or(kAntiIce, 99), 0u);
}

TEST_F(Frame, FirstDrawResetRunsOnceForTheModulesLife) {
    sim::GaugeInstance* meter = &place_generated("pelk_meter");
    frames(2);
    EXPECT_EQ(state("pelk_meter", 2).value, 1013);
    host->click(*meter, 270, 260, sim::Button::Left);
    host->click(*meter, 270, 260, sim::Button::Left);
    service(*meter, ServicePreDraw);  // a second pre-draw in a row does nothing
    frames();
    EXPECT_EQ(state("pelk_meter", 2).value, 1015);

    // Killed and initialized again while the module stays loaded: no new reset.
    host->remove_gauge("pelk_meter");
    meter = &place_generated("pelk_meter");
    frames(2);
    EXPECT_EQ(state("pelk_meter", 2).value, 1015);

    // The same holds for the named variables a module zeroes at its first draw.
    sim::GaugeInstance* ice = &place_generated("pelk_ice_left");
    host->set_named(kAntiFog, 1);
    frames();
    EXPECT_EQ(named_or(kAntiFog, 99), 0u) << "first draw";
    host->set_named(kAntiFog, 1);
    frames();
    host->remove_gauge("pelk_ice_left");
    ice = &place_generated("pelk_ice_left");
    service(*ice, ServicePreDraw);
    frames();
    EXPECT_EQ(named_or(kAntiFog, 99), 1u);
}

TEST_F(Frame, LoadReferencesBalanceOverEachLifeAndRepeatedLives) {
    for (const char* module : kGeneratedModules) {
        SCOPED_TRACE(module);
        for (int life = 0; life < 3; ++life) {
            const int32_t terminated = terminations();
            place_generated(module);
            EXPECT_EQ(references(), 1) << "held from pre-initialize";
            frames(3);
            EXPECT_EQ(references(), 1) << "pre-update only looks the library up";
            host->remove_gauge(module);
            EXPECT_EQ(references(), 0) << "released once at pre-kill";
            EXPECT_EQ(terminations(), terminated + 1);
        }
    }
    // All at once: one reference each.
    for (const char* module : kGeneratedModules) place_generated(module);
    frames(2);
    EXPECT_EQ(references(), static_cast<int32_t>(std::size(kGeneratedModules)));
    for (const char* module : kGeneratedModules) host->remove_gauge(module);
    EXPECT_EQ(references(), 0);

    // The loader agrees: once the host that loaded the library is gone, it is gone too.
    use_standins("none");
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), nullptr);
}

TEST_F(Frame, SecondInitializeWhileHeldTakesNoSecondReference) {
    sim::GaugeInstance& first = place_as("pelk_logo", "logo_a");
    EXPECT_EQ(references(), 1);
    service(first, ServicePreInitialize);
    EXPECT_EQ(references(), 1);
    sim::GaugeInstance& second = place_as("pelk_logo", "logo_b");
    EXPECT_EQ(references(), 1) << "two instances share the module's one reference";

    // The first instance's kill drops the module's reference; the second never releases one
    // it does not hold, and keeps its sound, finding the library again at its next pre-update.
    host->remove_gauge("logo_a");
    EXPECT_EQ(references(), 0);
    frames();
    host->click(second, 245, 50, sim::Button::Left);
    ASSERT_EQ(host->sounds().size(), 1u);
    EXPECT_EQ(host->sounds()[0].file, kClick);
    host->remove_gauge("logo_b");
    EXPECT_EQ(references(), 0);

    place_as("pelk_logo", "logo_c");
    EXPECT_EQ(references(), 1) << "a new life after the kill holds the library again";
    host->remove_gauge("logo_c");
    EXPECT_EQ(references(), 0);
}

// GaugeSound absent at pre-initialize and loaded later by someone else: pre-update finds it and
// takes no reference, so the kill releases none.
TEST_F(Frame, NeverReleasesALibraryItDidNotLoad) {
    use_standins("none");
    sim::GaugeInstance& logo = place_generated("pelk_logo");
    frames();
    host::LibraryHandle ours =
        host::load_library(sim::standin_file(test::gauges_dir(), "GaugeSound").c_str());
    ASSERT_NE(ours, nullptr);
    using Control = int32_t (*)();
    auto held = reinterpret_cast<Control>(host::library_entry(ours, "gaugesound_references"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held(), 1);
    frames(2);
    EXPECT_EQ(held(), 1) << "found loaded: no reference taken";
    host->click(logo, 245, 50, sim::Button::Left);
    host->remove_gauge("pelk_logo");
    EXPECT_EQ(held(), 1) << "only our own reference remains";
    auto terminated =
        reinterpret_cast<Control>(host::library_entry(ours, "gaugesound_terminations"));
    EXPECT_EQ(terminated(), 1);
    host::free_library(ours);
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), nullptr);
}

TEST_F(Frame, PreUpdateLogicSeesTheTokensRefreshedInTheSameCall) {
    sim::GaugeInstance& meter = place_generated("pelk_meter");
    world().set(0x4B, 1013);
    frames(2);
    world().set(0x4A, 10000);
    service(meter, ServicePreUpdate);  // the frame alone, without the host's own refreshes
    EXPECT_DOUBLE_EQ(element_value(meter, 4), 30.4);
    world().set(0x4B, 1003);
    service(meter, ServicePreUpdate);
    EXPECT_NEAR(element_value(meter, 4), 30.4 + 0.762, 1e-4);
}

// The host services each step of the frame calls, in order.
TEST_F(Frame, EachServiceCallsTheHostInTheFramesOrder) {
    struct Step {
        const char* module;
        int32_t service;
        std::vector<std::pair<std::string, uint32_t>> calls;
    } steps[] = {
        {"pelk_ice_center", ServicePreInitialize, {{"bind_named_var", 0}, {"bind_named_var", 0}}},
        {"pelk_ice_center", ServicePreUpdate, {{"refresh_var", 0x155}, {"refresh_var", 0x266}}},
        {"pelk_ice_center", ServicePreDraw, {}},
        {"pelk_ice_center", ServicePreKill, {}},
        {"pelk_ice_center", ServicePostKill, {}},
        {"pelk_meter", ServicePreInitialize, {}},
        {"pelk_meter", ServicePreUpdate, {{"refresh_var", 0x4A}, {"refresh_var", 0x4B}}},
        {"pelk_logo", ServicePreUpdate, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.module << " service " << step.service);
        sim::GaugeInstance* g = host->gauge(step.module);
        if (g == nullptr) g = &place_generated(step.module);
        host->trace_services(true);
        service(*g, step.service);
        host->trace_services(false);
        std::vector<std::pair<std::string, uint32_t>> calls;
        for (const sim::ServiceCall& c : host->service_calls()) calls.emplace_back(c.call, c.value);
        EXPECT_EQ(calls, step.calls);
        host->clear_service_calls();
    }
}

TEST_F(Frame, ModuleWithoutNamedVariablesBindsAndWritesNone) {
    host->set_named(kAntiIce, 5);
    place_generated("pelk_meter");
    place_generated("pelk_logo");
    frames(2);
    EXPECT_EQ(host->named_bindings_to(kAntiIce), 0u);
    EXPECT_EQ(named_or(kAntiIce, 99), 5u);

    place_generated("pelk_ice_right_2");
    EXPECT_EQ(host->named_bindings_to(kAntiIce), 1u);
    EXPECT_EQ(host->named_bindings_to(kAntiFog), 1u);
}

TEST_F(Frame, UnpublishedNamedVariableReadsZeroAndIsNeverWritten) {
    place_generated("pelk_ice_center");
    world().set(0x155, -20);
    world().set(0x266, 4000);
    frames(2);
    EXPECT_EQ(named_or(kAntiIce, 99), 99u) << "the first draw wrote no value anywhere";
    EXPECT_EQ(state("pelk_ice_center", 1).icon_state, 1) << "heating that is not there is off";

    // Published later: the binding follows the owner from then on.
    host->set_named(kAntiIce, 1);
    frames();
    EXPECT_EQ(state("pelk_ice_center", 1).icon_state, 0);
    host->set_named(kAntiIce, 0);
    frames();
    EXPECT_EQ(state("pelk_ice_center", 1).icon_state, 1);
}

// A GaugeSound that is missing, or lacks one entry point: the gauges run, nothing is called
// that is not there, and the module's reference stays balanced.
struct Deficiency {
    const char* folder;
    bool plays;
    bool terminates;
};
void PrintTo(const Deficiency& d, std::ostream* os) {
    *os << d.folder;
}

class DeficientGaugeSound : public GeneratedPanel,
                            public ::testing::WithParamInterface<Deficiency> {};

TEST_P(DeficientGaugeSound, GaugesRunAndCallOnlyWhatIsThere) {
    const Deficiency& d = GetParam();
    use_standins(d.folder);
    const bool present = std::string(d.folder) != "none";
    EXPECT_EQ(host->standin("GaugeSound") != nullptr, present);

    sim::GaugeInstance& logo = place_generated("pelk_logo");
    place_generated("pelk_meter");
    place_generated("pelk_ice_right_center");
    if (present) {
        EXPECT_EQ(references(), 3);
    }
    frames(2);
    host->click(logo, 245, 50, sim::Button::Left);
    frames();
    ASSERT_EQ(host->events().size(), 1u);
    EXPECT_EQ(host->events()[0].id, 0x10348u);
    EXPECT_EQ(host->sounds().size(), d.plays ? 1u : 0u);
    EXPECT_EQ(state("pelk_logo", 1).icon_state, 1);

    for (const char* g : {"pelk_logo", "pelk_meter", "pelk_ice_right_center"}) {
        host->remove_gauge(g);
    }
    if (present) {
        EXPECT_EQ(references(), 0);
        EXPECT_EQ(terminations(), d.terminates ? 3 : 0);
    }
    // Another life with the same library.
    place_generated("pelk_logo");
    frames();
    host->remove_gauge("pelk_logo");
    if (present) {
        EXPECT_EQ(references(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, DeficientGaugeSound,
                         ::testing::Values(Deficiency{"none", false, false},
                                           Deficiency{"without_GaugePlaySound", false, true},
                                           Deficiency{"without_GaugeStopSound", true, true},
                                           Deficiency{"without_TerminateSounds", true, false}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
