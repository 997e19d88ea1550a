// The host marks the events a mouse area sends, at the press and at each held repeat, so that a
// viewer can tell the pilot's clicks from what gauges send on their own every frame.
#include <gtest/gtest.h>

#include "tests/panel_fixture.h"

namespace {

class ClickEvents : public test::Panel {};

TEST_F(ClickEvents, EventsOfPressesAndRepeatsAreMarkedOthersAreNot) {
    sim::GaugeInstance& radio = place("tavel", "rcomm1");
    frames(1);
    new_events();
    host->press(radio, 232, 79, sim::Button::Left);  // the whole-megahertz knob repeats held
    frames(2);
    host->release();
    host->service_send_event(0x10065, 7);  // as a gauge's own frame work would
    frames(1);
    const auto sent = new_events();
    ASSERT_EQ(sent.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].id, 0x10065u);
        EXPECT_TRUE(sent[i].from_click) << i;
    }
    EXPECT_EQ(sent[3].parameter, 7u);
    EXPECT_FALSE(sent[3].from_click);
}

}  // namespace
