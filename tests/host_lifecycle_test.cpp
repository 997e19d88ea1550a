// The order in which the host drives a version-800 gauge through its life, and the mouse flags
// word it hands a mouse function. A loaded module's gauge is lent a recording callback, chain
// and mouse table for the test and given its own back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "gauge_model/gauge_model.h"
#include "sim/services.h"
#include "tests/panel_fixture.h"

namespace {

std::vector<std::string> g_calls;

void GAUGE_CALL recording_callback(GaugeHeader*, int32_t service, uint32_t) {
    g_calls.push_back("service " + std::to_string(service));
}

double GAUGE_CALL recording_needle(Element*) {
    g_calls.push_back("element");
    return 0;
}

int32_t GAUGE_CALL recording_mouse(void*, uint32_t flags) {
    char text[32];
    std::snprintf(text, sizeof text, "mouse 0x%08X", static_cast<unsigned>(flags));
    g_calls.push_back(text);
    return 0;
}

NeedleElement g_needle = {
    .header = {.kind = KindNeedle},
    .source = kComputed,
    .callback = on_element(recording_needle),
};
Element* g_root = &g_needle.header;

MouseRect g_mouse[] = {
    mouse_table_start(),
    mouse_area({0, 0, 10, 10}, CursorPush, MouseLeftOrRight | MouseRepeat, recording_mouse),
    mouse_table_end(),
};

// A needle and a sprite that show whatever the test puts in g_shown.
double g_shown = 0;
double GAUGE_CALL shown_value(Element*) { return g_shown; }

SpriteElement g_sprite = {
    .header = {.kind = KindSprite},
    .texture_scale_x = 1,
    .texture_scale_y = 1,
    .offset_x = {.source = kComputed, .callback = on_element(shown_value), .scale = 1},
    .offset_y = {.source = kComputed, .callback = on_element(shown_value), .scale = 1},
    .rotation = {.source = kComputed, .callback = on_element(shown_value), .scale = 1},
};
Element* g_sprite_list[] = {&g_sprite.header, nullptr};
NeedleElement g_shown_needle = {
    .header = {.kind = KindNeedle, .children = g_sprite_list},
    .source = kComputed,
    .callback = on_element(shown_value),
    .max_degrees_per_frame = 45,  // an infinite target must not draw it on by 45 a frame
};
Element* g_shown_root = &g_shown_needle.header;

// A needle that reads its source variable alone, an icon whose state the test sets, failing
// to zero with system 77, and a string whose text the test writes: what the host works out
// again only when it changed.
constexpr uint32_t kFirstToken = 0xA2F0, kSecondToken = 0xA2F1;
double g_icon_state = 0;
double GAUGE_CALL icon_state(Element*) { return g_icon_state; }
const char* g_text = "";
double GAUGE_CALL write_text(Element* e) {
    auto* str = reinterpret_cast<StringElement*>(e);
    std::snprintf(str->text, str->max_chars + 1u, "%s", g_text);
    return 0;
}
const char* g_long_text = "";
double GAUGE_CALL write_long_text(Element* e) {
    auto* str = reinterpret_cast<StringElement*>(e);
    std::snprintf(str->text, str->max_chars + 1u, "%s", g_long_text);
    return 0;
}
constexpr FailureRecord kZeroOn77[] = {{77, 2}, {0, 0}};
StringElement g_long_text_element = {
    .header = {.kind = KindString},
    .max_chars = 20,
    .callback = on_element(write_long_text),
};
Element* g_long_text_list[] = {&g_long_text_element.header, nullptr};
StringElement g_text_element = {
    .header = {.kind = KindString, .children = g_long_text_list},
    .max_chars = 7,
    .callback = on_element(write_text),
};
Element* g_text_list[] = {&g_text_element.header, nullptr};
IconElement g_icon = {
    .header = {.kind = KindIcon, .children = g_text_list, .failures = kZeroOn77},
    .source = kComputed,
    .callback = on_element(icon_state),
    .state_count = 3,
};
Element* g_icon_list[] = {&g_icon.header, nullptr};
NeedleElement g_source_needle = {
    .header = {.kind = KindNeedle, .children = g_icon_list},
    .source = {.token = kFirstToken},
};
Element* g_source_root = &g_source_needle.header;

class HostLifecycle : public test::Panel {
protected:
    // Lends the readout's header the recording records; TearDown gives its own back.
    GaugeHeader* borrow(Element** root = &g_root) {
        std::string error;
        sim::LoadedModule* module = host->load_module("tavel", &error);
        EXPECT_NE(module, nullptr) << error;
        if (module == nullptr) return nullptr;
        header_ = module->find_gauge("fart");
        if (header_ == nullptr) return nullptr;
        saved_ = *header_;
        header_->root = root;
        header_->mouse_rects = g_mouse;
        header_->callback = recording_callback;
        g_calls.clear();
        return header_;
    }
    // The module's own records go back while it is still loaded.
    void TearDown() override {
        if (host != nullptr) host->remove_gauge("fart");
        if (header_ != nullptr) *header_ = saved_;
        host.reset();
    }
    std::vector<std::string> take() {
        std::vector<std::string> calls;
        calls.swap(g_calls);
        return calls;
    }

    GaugeHeader* header_ = nullptr;
    GaugeHeader saved_{};
};

TEST_F(HostLifecycle, ServicesComeInTheOrderOfTheGaugesLife) {
    ASSERT_NE(borrow(), nullptr);
    std::string error;
    ASSERT_NE(host->add_gauge("tavel", "fart", "fart", &error), nullptr) << error;
    using Calls = std::vector<std::string>;
    EXPECT_EQ(take(), (Calls{"service 2", "service 4", "service 14"}));
    frames(2);
    EXPECT_EQ(take(), (Calls{"service 6", "service 10", "element", "service 6", "service 10",
                             "element"}));
    host->remove_gauge("fart");
    EXPECT_EQ(take(), (Calls{"service 12", "service 13", "service 15"}));
}

// Mouse functions that tell the buttons apart compare the whole word, so a press and each of
// its repeats carry the button's flag alone, never the area's repeat bit.
TEST_F(HostLifecycle, AMouseFunctionIsHandedTheButtonFlagAloneOnPressAndRepeat) {
    ASSERT_NE(borrow(), nullptr);
    std::string error;
    ASSERT_NE(host->add_gauge("tavel", "fart", "fart", &error), nullptr) << error;
    struct Case {
        sim::Button button;
        const char* flags;
    } cases[] = {{sim::Button::Left, "mouse 0x20000000"}, {sim::Button::Right, "mouse 0x80000000"}};
    for (const Case& c : cases) {
        take();
        ASSERT_TRUE(host->press(*host->gauge("fart"), 5, 5, c.button));
        frames(1);
        host->release();
        frames(1);
        using Calls = std::vector<std::string>;
        EXPECT_EQ(take(), (Calls{c.flags, c.flags, "service 6", "service 10", "element",
                                 "service 6", "service 10", "element"}));
    }
}

// A callback value that is no number, or an infinite one, leaves the needle and the sprite
// where they last were: a picture cannot be drawn at such an angle or offset.
TEST_F(HostLifecycle, AValueThatIsNoFiniteNumberLeavesTheElementWhereItWas) {
    ASSERT_NE(borrow(&g_shown_root), nullptr);
    std::string error;
    ASSERT_NE(host->add_gauge("tavel", "fart", "fart", &error), nullptr) << error;
    g_shown = 30;
    frames(1);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        g_shown = bad;
        frames(1);
        const sim::ElementState& needle = state("fart", 0);
        const sim::ElementState& sprite = state("fart", 1);
        EXPECT_EQ(needle.angle, 30) << bad;
        EXPECT_EQ(sprite.rotation, 30) << bad;
        EXPECT_EQ(sprite.offset_x, 30) << bad;
        EXPECT_EQ(sprite.offset_y, 30) << bad;
    }
    g_shown = 0;
}

// A module may point a source variable at another token, or scribble over what the host wrote
// into it: the next frame reads the token it names. An icon shows its state again once a
// failure that zeroed it ends, and a string shows each text written into its buffer, also one
// of the same length.
TEST_F(HostLifecycle, ElementsFollowWhatTheyReadFrameByFrame) {
    ASSERT_NE(borrow(&g_source_root), nullptr);
    std::string error;
    ASSERT_NE(host->add_gauge("tavel", "fart", "fart", &error), nullptr) << error;
    host->world().set(kFirstToken, 10);
    host->world().set(kSecondToken, 20);
    g_icon_state = 1;
    g_text = "abc";
    frames(2);
    EXPECT_EQ(state("fart", 0).value, 10);
    EXPECT_EQ(state("fart", 1).icon_state, 1);
    EXPECT_EQ(state("fart", 2).text, "abc");

    g_source_needle.source.token = kSecondToken;  // no init: the module just names another
    frames(1);
    EXPECT_EQ(state("fart", 0).value, 20);
    g_source_needle.source.value_type = 0xFFFFFFFF;
    g_source_needle.source.value_address = nullptr;
    host->world().set(kSecondToken, 21);
    frames(1);
    EXPECT_EQ(state("fart", 0).value, 21);

    host->world().fail(77);
    frames(1);
    EXPECT_EQ(state("fart", 1).icon_state, 0);
    host->world().repair(77);
    frames(1);
    EXPECT_EQ(state("fart", 1).icon_state, 1);

    for (const char* text : {"abd", "", "abcdefg", "abcdefh", "x"}) {
        g_text = text;
        frames(1);
        EXPECT_EQ(state("fart", 2).text, text);
    }
    for (const char* text : {"0123456789abcdefghij", "0123456789abcdefghiJ", "0123456789abcdefg",
                             "0123456789abcdefgh", "0123456789abcdef", ""}) {
        g_long_text = text;
        frames(1);
        EXPECT_EQ(state("fart", 3).text, text);
    }
    g_source_needle.source = {.token = kFirstToken};
    g_icon_state = 0;
    g_text = "";
    g_long_text = "";
}

// A module's refresh reads the token its variable names, however the module left the rest of
// it: a variable never bound, one pointed at another token (bound or not, the simulator's or
// past them), one whose address was scribbled over or copied from a variable of another token.
// The refresh binds it again, so that the next refresh follows the world as well.
TEST_F(HostLifecycle, AModulesRefreshReadsTheTokenItsVariableNames) {
    HostServices services{};
    sim::fill_service_table(&services);
    constexpr uint32_t kCom1 = 0x17, kVerticalSpeed = 0x41, kTrim = 0x13E, kGear = 0x14C;
    ModuleVar trim{.token = kTrim};
    services.refresh_var(&trim);  // the trim's token is bound by now
    struct Case {
        const char* what;
        uint32_t token;  // what the variable names when it is refreshed
        void (*leave)(ModuleVar& var, const ModuleVar& trim);
    } cases[] = {
        {"never bound", kCom1, [](ModuleVar& v, const ModuleVar&) { v = {.token = kCom1}; }},
        {"another bound token", kTrim, [](ModuleVar& v, const ModuleVar&) { v.token = kTrim; }},
        {"a token not bound yet", kGear, [](ModuleVar& v, const ModuleVar&) { v.token = kGear; }},
        {"past the simulator's tokens", kFirstToken,
         [](ModuleVar& v, const ModuleVar&) { v.token = kFirstToken; }},
        {"address scribbled", kVerticalSpeed,
         [](ModuleVar& v, const ModuleVar&) { v.value_address = &v; }},
        {"address of another token's variable", kVerticalSpeed,
         [](ModuleVar& v, const ModuleVar& t) {
             v.value_address = t.value_address;
             v.value_type = t.value_type;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModuleVar var{.token = kVerticalSpeed};
        services.refresh_var(&var);
        c.leave(var, trim);
        for (double value : {5.0, 6.0}) {
            world().set(kVerticalSpeed, -1);  // what the variable read before, or another's
            world().set(kTrim, -2);
            if (c.token == kCom1) {
                world().set_integer(kCom1, static_cast<int32_t>(value));
            } else {
                world().set(c.token, value);
            }
            const VarValue before = var.current;
            services.refresh_var(&var);
            EXPECT_EQ(c.token == kCom1 ? var.current.integer : var.current.number, value);
            EXPECT_EQ(var.previous.word, before.word);
            EXPECT_EQ(var.value_address, world().slot(c.token));
        }
    }
}

}  // namespace
