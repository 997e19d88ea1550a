// A panel for the generated modules: the host with our GaugeSound, or with a folder that lacks
// it or holds a variant missing one entry point, plus direct calls into a gauge's callback.
#pragma once

#include <cstdlib>
#include <string>

#include "panel_fixture.h"

namespace test {

inline std::string standin_variants_dir() {
    const char* env = std::getenv("COCKPIT_STANDIN_VARIANTS");
    return env ? env : COCKPIT_STANDIN_VARIANTS_DIR;
}

// The generated modules the build makes, all on the one frame.
inline constexpr const char* kGeneratedModules[] = {
    "pelk_ice_center",       "pelk_ice_left", "pelk_ice_right_1", "pelk_ice_right_2",
    "pelk_ice_right_center", "pelk_logo",     "pelk_meter",
    "pelk_sat",              "pelk_clock_capt", "pelk_clock_fo",
    "pelk_spdbook",          "pelk_spdbook_21", "pelk_epr1",
    "pelk_epr2",             "pelk_trp",
    "pelk_announ",           "pelk_adi",      "pelk_adi_fo",
};

class GeneratedPanel : public Panel {
  protected:
    // Starts over with a host that finds its stand-in libraries in `folder` of the variants
    // ("none", "without_GaugePlaySound" ...).
    void use_standins(const std::string& folder) {
        host.reset();
        sim::HostConfig config{gauges_dir(), sim_folder()};
        config.standins_dir = standin_variants_dir() + "/" + folder;
        host = std::make_unique<sim::Host>(config);
    }

    sim::GaugeInstance& place_as(const std::string& module, const std::string& id) {
        std::string error;
        sim::GaugeInstance* g = host->add_gauge(module, module, id, &error);
        EXPECT_NE(g, nullptr) << error;
        if (g == nullptr) std::abort();
        return *g;
    }
    sim::GaugeInstance& place_generated(const std::string& module) {
        return place_as(module, module);
    }

    // The host's gauge callback call, by hand.
    static void service(sim::GaugeInstance& g, int32_t id) { g.header->callback(g.header, id, 0); }

    // GaugeSound's test controls; -1 when the library is not there.
    int32_t control(const char* symbol) {
        using Control = int32_t (*)();
        auto fn = reinterpret_cast<Control>(host->standin_control("GaugeSound", symbol));
        return fn ? fn() : -1;
    }
    int32_t references() { return control("gaugesound_references"); }
    int32_t terminations() { return control("gaugesound_terminations"); }

    uint32_t named_or(const std::string& name, uint32_t otherwise) {
        uint32_t value = 0;
        return host->named(name, &value) ? value : otherwise;
    }

    // What an element's own callback returns now, without the host drawing.
    static double element_value(sim::GaugeInstance& g, int depth) {
        Element* e = g.chain.at(static_cast<size_t>(depth));
        switch (e->kind) {
            case KindNeedle: {
                auto* n = reinterpret_cast<NeedleElement*>(e);
                return n->callback.of_element(e);
            }
            case KindIcon: {
                auto* i = reinterpret_cast<IconElement*>(e);
                return i->callback.of_element(e);
            }
            case KindMovingImage: {
                auto* m = reinterpret_cast<MovingImageElement*>(e);
                return m->y.callback.of_element(e);
            }
            default:
                return 0;
        }
    }
};

}  // namespace test
