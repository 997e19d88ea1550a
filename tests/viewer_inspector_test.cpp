// The viewer's inspector as plain code: which variables the placed gauges read, the named
// variables published or not, the failure systems, the event log with names, each gauge's
// elements, and the edits made through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/host.h"
#include "sim/viewer/inspector.h"

namespace {

// Fixture with a host holding a radio ("com1") and an ice overlay ("ice"), and an inspector
// attached to it. The helpers take a new survey into the shared member and hand out pointers into
// its rows, so a row is good only until the next survey is taken; tests look a row up again after
// each change.
class Inspecting : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::HostConfig config;
        config.gauges_dir = COCKPIT_GAUGE_DIR;
        config.sim_folder = COCKPIT_SIM_FOLDER;
        host = std::make_unique<sim::Host>(config);
        inspector = std::make_unique<sim::viewer::Inspector>(*host);
        // A gauge that cannot be placed ends the test here with the loader's reason, before the
        // body runs.
        std::string error;
        ASSERT_NE(host->add_gauge("tavel", "rcomm1", "com1", &error), nullptr) << error;
        ASSERT_NE(host->add_gauge("pelk_ice_left", "pelk_ice_left", "ice", &error), nullptr)
            << error;
        // The gauges have to run before the first survey, since the rows list what they read.
        frames(2);
    }
    // The inspector observes after every single frame, so tests advance the host through this
    // rather than by run_frame() alone.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host->run_frame();
            inspector->observe();
        }
    }
    // Returns the first matching row, or null when there is none. The pointer leads into the
    // vector passed in, which must outlive it.
    template <typename Row, typename Pred>
    static const Row* find(const std::vector<Row>& rows, Pred pred) {
        const auto it = std::find_if(rows.begin(), rows.end(), pred);
        return it == rows.end() ? nullptr : &*it;
    }
    // Whether one of the gauge's element lines holds the text.
    bool shows(const std::string& gauge, const std::string& text) {
        // The survey stays in the member, so a test may go on to read its events after this call.
        survey = inspector->survey();
        const auto* g = find(survey.gauges, [&](const auto& r) { return r.id == gauge; });
        if (g == nullptr) return false;
        return std::any_of(g->elements.begin(), g->elements.end(),
                           [&](const auto& l) { return l.find(text) != std::string::npos; });
    }
    const sim::viewer::TokenRow* token(uint32_t t) {
        survey = inspector->survey();
        return find(survey.tokens, [&](const auto& r) { return r.token == t; });
    }
    // Declared before the inspector, which was built on it, so that the inspector is destroyed
    // first.
    std::unique_ptr<sim::Host> host;
    std::unique_ptr<sim::viewer::Inspector> inspector;
    sim::viewer::Survey survey;
};

TEST_F(Inspecting, ListsTheTokensEachGaugeReadsByNumberAndName) {
    struct Case {
        uint32_t token;
        const char* gauge;
    };
    // The radio refreshes its frequencies itself; the ice overlay's frame refreshes its two.
    for (const Case& c : {Case{0x17, "com1"}, Case{0x269, "com1"}, Case{0x155, "ice"},
                          Case{0x266, "ice"}}) {
        const sim::viewer::TokenRow* row = token(c.token);
        ASSERT_NE(row, nullptr) << std::hex << c.token;
        EXPECT_EQ(row->gauges, std::vector<std::string>{c.gauge}) << row->label;
        EXPECT_EQ(row->label.rfind("0x", 0), 0u) << row->label;
    }
    // The engine speed exists in the world, yet it gets no row because rows come from what the
    // placed gauges read.
    EXPECT_EQ(token(0x88), nullptr) << "no placed gauge reads the engine speed";
    inspector->set_token(0x155, -20);
    // The new value shows in the next survey without a frame in between.
    EXPECT_EQ(token(0x155)->value, -20);
}

TEST_F(Inspecting, NamedVariablesShowWhetherAnyonePublishesThem) {
    survey = inspector->survey();
    auto named = [&](const std::string& n) {
        survey = inspector->survey();
        return find(survey.named, [&](const auto& r) { return r.name == n; });
    };
    const sim::viewer::NamedRow* anti_ice = named("windshield_anti_ice");
    ASSERT_NE(anti_ice, nullptr);
    EXPECT_FALSE(anti_ice->published);
    // The gauge's binding counts even while nobody publishes the variable, so the row is there
    // with nothing to show.
    EXPECT_EQ(anti_ice->bindings, 1u);
    inspector->set_named("windshield_anti_ice", 7);
    // The assignment inside named() replaced the old rows, so the pointer is fetched anew.
    anti_ice = named("windshield_anti_ice");
    EXPECT_TRUE(anti_ice->published);
    EXPECT_EQ(anti_ice->value, 7u);
}

TEST_F(Inspecting, FailuresToggleAndShowOnTheElements) {
    survey = inspector->survey();
    const auto* radio_power =
        find(survey.failures, [](const auto& r) { return r.system == 20; });
    ASSERT_NE(radio_power, nullptr);
    EXPECT_FALSE(radio_power->failed);
    EXPECT_EQ(radio_power->gauges, std::vector<std::string>{"com1"});
    // The toggle returns the state it leaves behind: true for failed, and false on the second call
    // below.
    EXPECT_TRUE(inspector->toggle_failure(20));
    // The elements report the failure once the gauge has run a frame with it.
    frames(1);
    survey = inspector->survey();
    EXPECT_TRUE(find(survey.failures, [](const auto& r) { return r.system == 20; })->failed);
    EXPECT_TRUE(shows("com1", "failed (action"));
    EXPECT_FALSE(inspector->toggle_failure(20));
}

TEST_F(Inspecting, ElementsAndEventsReadAsText) {
    // The digits are packed four bits each, with the leading 1 and the last 0 left out: 0x1895
    // reads as 118.950.
    inspector->set_token(0x17, 0x1895);
    const auto& areas = sim::Host::mouse_areas(*host->gauge("com1"));
    ASSERT_GT(areas.size(), 2u);
    const MouseRect& up = *areas[2];
    // The click goes to the middle of the area, in the gauge's own pixels.
    host->click(*host->gauge("com1"), up.x + up.width / 2, up.y + up.height / 2,
                sim::Button::Left);
    frames(1);
    EXPECT_TRUE(shows("com1", "string \"118.950\""));
    ASSERT_FALSE(survey.events.empty());
    // rfind with position 0 matches only at the start, so this checks that the label begins with
    // the event's number.
    EXPECT_EQ(survey.events.back().label.rfind("0x10067", 0), 0u) << survey.events.back().label;
    EXPECT_TRUE(survey.events.back().from_click);
}

// Forty sendings of one event fold into a single row carrying the newest frame. Without that, an
// event sent each frame would crowd the others out of the list.
TEST_F(Inspecting, EventsSentEveryFrameShowOnceAtTheirLatestFrame) {
    for (int i = 0; i < 40; ++i) {
        host->service_send_event(0x10115, 1);  // as a gauge's own frame work would
        frames(1);
    }
    // Sent after the last frame, with no observe() following, and the survey still lists it.
    host->service_send_event(0x10065, 1);
    survey = inspector->survey();
    ASSERT_EQ(survey.events.size(), 2u);
    // The counter has already moved on past the frame in which the last sending fell.
    EXPECT_EQ(survey.events[0].frame, host->frame() - 1);
    EXPECT_EQ(survey.events[0].parameter, 1u);
    EXPECT_EQ(survey.events[1].label.rfind("0x10065", 0), 0u);
}

// A value typed into the inspector goes into the world as a scenario's `set` or `publish` line
// puts it, and the gauge reading it follows on its next frame.
TEST_F(Inspecting, AValueTypedSetsTheVariableAndTheGaugeFollows) {
    using sim::viewer::Pick;
    EXPECT_EQ(inspector->pick({Pick::Token, 0x17, {}}), "edit " + token(0x17)->label);
    for (const char c : std::string("0x24455")) inspector->type(c);
    // Takes off the surplus last 5, leaving 0x2445, which is 9285 in the decimal the commit
    // reports.
    inspector->erase();
    EXPECT_EQ(inspector->edit().text, "0x2445");
    EXPECT_EQ(inspector->commit(), "set " + token(0x17)->label + " 9285");
    EXPECT_FALSE(inspector->edit().active);
    // The world holds the value as soon as it is committed; the gauge's text needs the frame
    // below.
    EXPECT_EQ(host->world().number(0x17), 0x2445);
    frames(1);
    EXPECT_TRUE(shows("com1", "string \"124.450\""));

    inspector->pick({Pick::Named, 0, "windshield_anti_ice"});
    inspector->type('1');
    EXPECT_EQ(inspector->commit(), "publish windshield_anti_ice 1");
    uint32_t value = 0;
    EXPECT_TRUE(host->named("windshield_anti_ice", &value));
    EXPECT_EQ(value, 1u);

    // Picking a failure acts at once, with no text to type and no commit.
    EXPECT_EQ(inspector->pick({Pick::Failure, 20, {}}), "fail 20");
    EXPECT_TRUE(host->world().failed(20));
}

// What is no number the scenario language would take is refused with the reason, nothing set,
// and the edit stays open for another try; Escape ends it with nothing set.
TEST_F(Inspecting, WhatIsNoNumberIsRefusedAndEscapeSetsNothing) {
    using sim::viewer::Pick;
    struct Case {
        Pick target;
        const char* typed;
        const char* reason;
    };
    const Pick frequency{Pick::Token, 0x17, {}}, anti_ice{Pick::Named, 0, "windshield_anti_ice"};
    // A token takes any finite decimal or a plain hex whole number, so 1e999, which overflows to
    // infinity, and the hex float 0x1p3 are refused. A named variable holds 32 bits without sign:
    // 4294967296 is one past its largest value.
    const Case cases[] = {
        {frequency, "", "not a finite number"},      {frequency, "abc", "not a finite number"},
        {frequency, "nan", "not a finite number"},   {frequency, "inf", "not a finite number"},
        {frequency, "-INF", "not a finite number"},  {frequency, "1e999", "not a finite number"},
        {frequency, "12 3", "not a finite number"},  {frequency, "0x1p3", "not a finite number"},
        {anti_ice, "-1", "not a 32-bit whole number"},
        {anti_ice, "1.5", "not a 32-bit whole number"},
        {anti_ice, "4294967296", "not a 32-bit whole number"},
    };
    // A known value to begin with, so that a refused text that got through would show at the end.
    inspector->set_token(0x17, 0x1895);
    for (const Case& c : cases) {
        inspector->pick(c.target);
        for (const char* p = c.typed; *p; ++p) inspector->type(*p);
        const std::string said = inspector->commit();
        EXPECT_NE(said.find(std::string("refused '") + c.typed + "'"), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_TRUE(inspector->edit().active && inspector->edit().refused) << c.typed;
        EXPECT_EQ(inspector->edit().message, said);
        // A refused edit stays open, so it is closed before the next case picks its target.
        inspector->cancel();
    }
    EXPECT_EQ(host->world().number(0x17), 0x1895);
    uint32_t published = 0;
    EXPECT_FALSE(host->named("windshield_anti_ice", &published));

    inspector->pick(frequency);
    inspector->type('5');
    EXPECT_NE(inspector->cancel().find("cancelled"), std::string::npos);
    EXPECT_FALSE(inspector->edit().active);
    inspector->type('7');  // no edit open: nothing to type into
    // With no edit open, commit returns an empty note and changes nothing.
    EXPECT_EQ(inspector->commit(), "");
    EXPECT_EQ(host->world().number(0x17), 0x1895);
}

// Checks the exact line for each kind: depth first, then the kind and what matters to it, with
// "hidden" or the failure action at the end.
TEST(InspectorLines, DescribeEachKindOfElement) {
    struct Case {
        sim::ElementState state;
        const char* line;
    };
    sim::ElementState needle;
    needle.depth = 2;
    needle.kind = KindNeedle;
    needle.bitmap_id = 0x1061;
    needle.value = 250;
    needle.angle = 123.5;
    needle.drawn = true;
    sim::ElementState text;
    text.kind = KindString;
    text.text = "118.950";
    text.drawn = true;
    sim::ElementState icon;
    icon.depth = 4;
    icon.kind = KindIcon;
    icon.bitmap_id = 0x1200;
    icon.icon_state = 1;
    icon.hidden = true;
    // Copied once the text is complete, so the two lines differ only by the failure.
    sim::ElementState failed = text;
    failed.failure_action = 3;
    const Case cases[] = {
        {needle, "2 needle 0x1061 value 250 angle 123.5"},
        {text, "0 string \"118.950\""},
        {icon, "4 icon 0x1200 state 1 hidden"},
        {failed, "0 string \"118.950\" failed (action 3)"},
    };
    for (const Case& c : cases) EXPECT_EQ(sim::viewer::describe(c.state), c.line);
}

}  // namespace
