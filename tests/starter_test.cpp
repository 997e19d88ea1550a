// The engine starter switches and the three-digit readout, driven through the host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "sim/scenario.h"

namespace {

using test::Panel;

struct StarterWiring {
    const char* gauge;
    uint32_t speed_token;
    uint32_t starter_event;
};
void PrintTo(const StarterWiring& w, std::ostream* os) { *os << w.gauge; }

constexpr StarterWiring kStarters[] = {
    {"leftengstarter", 0x88, 0x102FC},
    {"rightengstarter", 0xAB, 0x102FD},
};
constexpr int kOnLever = 1;  // depth of the icon drawn while the switch is on

// Engine speed token for a percentage: 16384 is 100 percent.
double speed_token_at(double pct) { return pct / 100 * 16384; }

class StarterSwitch : public Panel, public ::testing::WithParamInterface<StarterWiring> {
protected:
    void SetUp() override {
        Panel::SetUp();
        place("tavel", GetParam().gauge);
        new_events();
    }
    // The engine holds whatever speed the test gives it.
    void hold_engine_still() {
        world().add_event_rule(GetParam().starter_event, [](sim::World&, uint32_t) {});
    }
    void set_engine_pct(double pct) { world().set(GetParam().speed_token, speed_token_at(pct)); }
    void flip() { host->click(*host->gauge(GetParam().gauge), 5, 8, sim::Button::Left); }
    bool lever_on() { return state(GetParam().gauge, kOnLever).drawn; }
    std::vector<int64_t> sound_frames() {
        std::vector<int64_t> frames;
        for (const sim::SoundRecord& s : host->sounds()) {
            EXPECT_EQ(s.file, "Sound\\comm1click.wav");
            frames.push_back(s.frame);
        }
        return frames;
    }
    std::vector<int64_t> starter_frames() {
        std::vector<int64_t> frames;
        for (const sim::EventRecord& e : new_events()) {
            EXPECT_EQ(e.id, GetParam().starter_event);
            EXPECT_EQ(e.parameter, 0u);
            frames.push_back(e.frame);
        }
        return frames;
    }
};

using Frames = std::vector<int64_t>;

TEST_P(StarterSwitch, StaysOnBelow45PercentAndDropsInTheFrameItGetsThere) {
    hold_engine_still();
    set_engine_pct(44.9);
    frames(1);
    EXPECT_FALSE(lever_on());
    flip();
    frames(3);
    EXPECT_TRUE(lever_on());
    EXPECT_EQ(starter_frames(), Frames({2, 3, 4}));
    EXPECT_EQ(sound_frames(), Frames({2}));

    set_engine_pct(45.0);
    frames(1);  // the starter still turns in this frame, then the switch drops and clicks
    EXPECT_FALSE(lever_on());
    EXPECT_EQ(starter_frames(), Frames({5}));
    EXPECT_EQ(sound_frames(), Frames({2, 5}));
    frames(2);
    EXPECT_EQ(starter_frames(), Frames({}));
    EXPECT_EQ(sound_frames(), Frames({2, 5}));
}

TEST_P(StarterSwitch, AClickAbove45PercentSendsOneStarterEventAndNoClick) {
    hold_engine_still();
    set_engine_pct(60);
    frames(1);
    flip();
    frames(1);
    EXPECT_FALSE(lever_on());
    EXPECT_EQ(starter_frames(), Frames({2}));
    EXPECT_EQ(sound_frames(), Frames({}));
    frames(2);
    EXPECT_EQ(starter_frames(), Frames({}));
}

TEST_P(StarterSwitch, ASecondClickTurnsTheStarterOffAndClicksAgain) {
    hold_engine_still();
    flip();
    frames(2);
    flip();
    frames(2);
    EXPECT_FALSE(lever_on());
    EXPECT_EQ(starter_frames(), Frames({1, 2}));
    EXPECT_EQ(sound_frames(), Frames({1, 3}));
    // The right button does nothing.
    host->click(*host->gauge(GetParam().gauge), 5, 8, sim::Button::Right);
    frames(1);
    EXPECT_EQ(starter_frames(), Frames({}));
}

// The simulated engine answers: cranked from rest, it reaches 45 percent and the switch drops,
// then it runs up to idle by itself.
TEST_P(StarterSwitch, StartsTheEngineFromRest) {
    flip();
    int64_t dropped = 0;
    double seen_pct = 0;  // the speed the gauge saw in the frame: the world moves first
    for (int i = 0; i < 200 && dropped == 0; ++i) {
        frames(1);
        seen_pct = world().number(GetParam().speed_token) / 16384 * 100;
        if (!lever_on()) dropped = host->frame();
    }
    ASSERT_NE(dropped, 0) << "the switch never dropped";
    EXPECT_GE(seen_pct, 45.0);
    EXPECT_LT(seen_pct, 45.0 + 12.0 / 18);
    EXPECT_NEAR(static_cast<double>(dropped), 75, 2);
    EXPECT_EQ(sound_frames(), Frames({1, dropped}));
    const Frames sent = starter_frames();
    ASSERT_EQ(sent.size(), static_cast<size_t>(dropped));
    EXPECT_EQ(sent.back(), dropped);
    frames(18 * 5);
    EXPECT_DOUBLE_EQ(world().number(GetParam().speed_token), speed_token_at(60));
    EXPECT_EQ(starter_frames(), Frames({}));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, StarterSwitch, ::testing::ValuesIn(kStarters),
                         [](const auto& info) { return std::string(info.param.gauge); });

TEST_F(Panel, StarterSwitchesWorkTheirOwnEngineOnly) {
    place("tavel", "leftengstarter");
    place("tavel", "rightengstarter");
    host->click(*host->gauge("rightengstarter"), 5, 8, sim::Button::Left);
    frames(3);
    for (const sim::EventRecord& e : new_events()) EXPECT_EQ(e.id, 0x102FDu);
    EXPECT_FALSE(state("leftengstarter", kOnLever).drawn);
    EXPECT_TRUE(state("rightengstarter", kOnLever).drawn);
    EXPECT_EQ(world().number(0x88), 0);
    EXPECT_GT(world().number(0xAB), 0);
}

// The readout shows 000 until its first frame raises the value to 80; nothing else moves it.
TEST_F(Panel, ReadoutShows080FromItsFirstFrame) {
    sim::GaugeInstance& g = place("tavel", "fart");
    auto drum = [&](int depth) {
        auto* e = reinterpret_cast<MovingImageElement*>(g.chain.at(static_cast<size_t>(depth)));
        return e->y.callback.of_element(&e->header);
    };
    EXPECT_EQ(drum(1), 0);
    EXPECT_EQ(drum(2), 0);
    EXPECT_EQ(drum(3), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_EQ(state("fart", 1).value, 0);
        EXPECT_EQ(state("fart", 2).value, 8);
        EXPECT_EQ(state("fart", 3).value, 0);
        // Limits 10 and 0 over a strip of eleven glyphs: 8 sits a fifth of the way along.
        EXPECT_DOUBLE_EQ(state("fart", 2).fraction_y, 0.2);
        EXPECT_DOUBLE_EQ(state("fart", 3).fraction_y, 1.0);
    }
}

// The bundled demo starts both engines: the lines after its note at 45 percent show both
// switches dropped and two clicks.
TEST(DemoScenario, StartsBothEnginesAndTheSwitchesDropAt45Percent) {
    sim::Host host({test::gauges_dir(), test::sim_folder()});
    std::string out;
    ASSERT_TRUE(test::run_demo(host, &out));
    std::istringstream lines(out);
    std::string line;
    std::vector<std::string> after;
    bool found = false;
    while (std::getline(lines, line)) {
        if (line.find("engines: 45 percent reached") != std::string::npos) {
            found = true;
        } else if (found) {
            if (line.find("\"note\"") != std::string::npos) break;  // the next step of the demo
            after.push_back(line);
        }
    }
    ASSERT_TRUE(found);
    auto count = [&](const std::string& text) {
        int n = 0;
        for (const std::string& l : after) n += l.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("\"depth\":1,\"kind\":\"icon\",\"bitmap\":\"0x10F1\",\"drawn\":false"), 2);
    EXPECT_EQ(count("\"sound\":\"Sound\\\\comm1click.wav\""), 2);
}

}  // namespace
