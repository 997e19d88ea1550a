// The events of a long run: kept by their place in the run, and let go once no reader can still
// ask for them, without changing what a script prints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sim/record_log.h"
#include "tests/panel_fixture.h"

namespace {

TEST(RecordLog, KeepsPlacesWhileTheOldestGo) {
    sim::RecordLog<int> log;
    for (int i = 0; i < 1000; ++i) log.push_back(i);
    struct Case {
        size_t forget_before, first;
    } cases[] = {{0, 0}, {10, 10}, {5, 10}, {600, 600}, {999, 999}, {5000, 1000}};
    for (const Case& c : cases) {
        log.forget_before(c.forget_before);
        EXPECT_EQ(log.first(), c.first) << c.forget_before;
        EXPECT_EQ(log.size(), 1000u) << c.forget_before;
        for (size_t place = log.first(); place < log.size(); ++place) {
            ASSERT_EQ(log[place], static_cast<int>(place)) << c.forget_before;
        }
        EXPECT_EQ(static_cast<size_t>(log.end() - log.begin()), log.size() - log.first());
    }
    log.push_back(1000);
    EXPECT_EQ(log.size(), 1001u);
    EXPECT_EQ(log[1000], 1000);
    EXPECT_EQ(log.back(), 1000);
}

// A script that prints its events now and then, and checks some, prints the same lines whether
// the host keeps every event or lets go those already printed and checked; at its end only
// those a later line could show are kept.
TEST(RecordLog, AScriptPrintsTheSameWhenTheHostLetsGoOfWhatItRead) {
    const std::string text =
        "panel " + test::source_dir() + "/panels/cockpit/panel.cfg\n"
        "frames 30\n"
        "click apcontroller 40 225\n"
        "frames 5000\n"
        "print events\n"
        "click apcontroller 40 225\n"
        "frames 9000\n"
        "expect event 0x1024C\n"
        "click apcontroller 40 225\n"
        "frames 3\n"
        "print events\n"
        "frames 9000\n";
    sim::Script script;
    std::string error;
    ASSERT_TRUE(sim::parse_script(text, "s.txt", &script, &error)) << error;
    std::string printed[2];
    size_t kept[2] = {}, sent[2] = {};
    for (int let_go = 0; let_go < 2; ++let_go) {
        sim::Host host({test::gauges_dir(), test::sim_folder()});
        std::ostringstream out;
        std::string why;
        sim::run_script(script, host, out, &why, {}, nullptr, let_go == 1);
        printed[let_go] = out.str();
        kept[let_go] = host.events().size() - host.events().first();
        sent[let_go] = host.events().size();
    }
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_NE(printed[0].find("\"event\""), std::string::npos) << "the script printed events";
    EXPECT_EQ(sent[1], sent[0]);
    EXPECT_EQ(kept[0], sent[0]);
    EXPECT_GT(sent[0], 1000u) << "the panel sends events every frame";
    EXPECT_EQ(kept[1], 0u) << "no line after the last reads events";
}

}  // namespace
