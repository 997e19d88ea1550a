// The bundled demo scenario, flown once per test and cut at its notes, so that each
// instrument family's section can be checked by what it printed.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "panel_fixture.h"

namespace test {

// The bundled demo step by step: the lines printed after each of its notes.
class DemoSection : public ::testing::Test {
  protected:
    void SetUp() override {
        sim::Host host({test::gauges_dir(), test::sim_folder()});
        std::string out;
        ASSERT_TRUE(test::run_demo(host, &out));
        std::istringstream lines(out);
        std::string line, note;
        while (std::getline(lines, line)) {
            const size_t at = line.find("\"note\":\"");
            if (at != std::string::npos) {
                note = line.substr(at + 8);
            } else {
                steps_[note].push_back(line);
            }
        }
    }
    // How many lines after the note that begins with `note` contain every one of `texts`.
    int count(const std::string& note, std::initializer_list<std::string> texts) {
        int n = 0;
        for (const auto& [key, lines] : steps_) {
            if (key.rfind(note, 0) != 0) continue;
            for (const std::string& l : lines) {
                bool all = true;
                for (const std::string& t : texts) all = all && l.find(t) != std::string::npos;
                n += all;
            }
        }
        return n;
    }

  private:
    std::map<std::string, std::vector<std::string>> steps_;
};

}  // namespace test
