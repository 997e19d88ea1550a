// The bundled cockpit's gauge boxes, window by window, as panels/cockpit/panel.cfg places them
// (in its order, which is the order the gauges run in): the windows' backgrounds are drawn from
// this table, so that every instrument sits in its own cut-out, the airspeed dials under the
// indicators and the selector knobs under their click areas. A test holds the panel file's lines
// to it: moving a gauge means changing both and drawing the window's background again.
// Plain data, no drawing, so the tests read it too.
#pragma once

#include <span>

namespace artwork::cockpit {

// What the panel carries round (or under) a gauge's box.
enum class Mount {
    Dial,      // a round instrument: a square cut-out with a bevel falling into the panel
    Plate,     // a panel-sized unit (radio heads, the autopilot, the bow-ties): a recess
    Airspeed,  // a dial instrument over the panel's own airspeed dial
    Selector,  // an invisible click area over the panel's own knob
    Pane,      // a windshield pane: sky through it, the frame and pillars round it
    Switch,    // a small switch or lamp: a plain collar
};

struct GaugeBox {
    const char* module;
    const char* gauge;
    double x, y, width;
    double height;               // 0: the gauge keeps its own proportions
    double own_width, own_height;  // the gauge's own size (its root bitmap's pixels)
    Mount mount;
    const char* label;           // engraved above the box, or nullptr
    // The box's height as the host gives it.
    constexpr double drawn_height() const {
        return height > 0 ? height : width * own_height / own_width;
    }
};

struct Window {
    const char* section;
    const char* title;
    int width, height;
    std::span<const GaugeBox> gauges;
};

// Window00: the windshield's five panes above the glareshield (the autopilot between the two
// bow-tie panels, the alert lights at their outer ends), then the captain's instruments, the
// centre engine stack and the first officer's instruments.
inline constexpr int kMainWidth = 1600, kMainHeight = 1140;
inline constexpr double kWindshieldBottom = 232, kGlareshieldBottom = 404;
inline constexpr double kCaptainRight = 566, kFirstOfficerLeft = 1034;
inline constexpr GaugeBox kMainPanel[] = {
    // the captain's vertical-speed display, the gear lights and the trim handle, the altimeter
    {"torv", "torv", 406, 668, 148, 0, 435, 435, Mount::Dial, nullptr},
    {"gear_lights", "gear_lights", 922, 418, 100, 0, 226, 218, Mount::Plate, "GEAR"},
    {"suitcase", "suitcase", 947, 750, 50, 0, 89, 209, Mount::Plate, "TRIM"},
    {"pelk_meter", "pelk_meter", 404, 432, 150, 0, 300, 302, Mount::Dial, nullptr},
    // the glareshield's autopilot controller
    {"tavel", "apcontroller", 630, 238, 340, 0, 598, 283, Mount::Plate, nullptr},
    // the windshield panes, left to right: frost lies over each whole pane
    {"pelk_ice_left", "pelk_ice_left", 63, 26, 389, 0, 672, 294, Mount::Pane, nullptr},
    {"pelk_ice_center", "pelk_ice_center", 502, 26, 273, 0, 329, 205, Mount::Pane, nullptr},
    {"pelk_ice_right_center", "pelk_ice_right_center", 825, 26, 293, 0, 362, 210, Mount::Pane, nullptr},
    {"pelk_ice_right_1", "pelk_ice_right_1", 1154, 26, 212, 0, 327, 262, Mount::Pane, nullptr},
    {"pelk_ice_right_2", "pelk_ice_right_2", 1402, 26, 171, 0, 299, 298, Mount::Pane, nullptr},
    // the radio indicators under the attitude directors, the radio magnetic indicators outboard,
    // the marker lights between; the first officer's standby radio instruments outboard of his
    {"tavel", "vesk", 199, 664, 200, 0, 441, 350, Mount::Dial, nullptr},
    {"tavel", "vesk2", 1221, 664, 200, 0, 441, 350, Mount::Dial, nullptr},
    {"tavel", "rmi", 24, 668, 170, 0, 336, 326, Mount::Dial, nullptr},
    {"tavel", "rmi2", 1046, 668, 170, 0, 336, 326, Mount::Dial, nullptr},
    {"tavel", "omi", 244, 627, 110, 0, 110, 27, Mount::Switch, nullptr},
    {"tavel", "omi2", 1266, 627, 110, 0, 110, 27, Mount::Switch, nullptr},
    {"vesk", "TAVEL VESK by Quill(c)", 1428, 684, 150, 0, 441, 345, Mount::Dial, nullptr},
    {"wexa_bearing", "wexa_bearing", 1426, 432, 150, 0, 302, 302, Mount::Dial, nullptr},
    // the engine stack: left engine in the left column, right in the right, EPR at the top
    {"tavel", "epr1", 690, 418, 104, 0, 350, 350, Mount::Dial, nullptr},
    {"tavel", "epr2", 806, 418, 104, 0, 350, 350, Mount::Dial, nullptr},
    {"pelk_epr1", "pelk_epr1", 578, 630, 100, 0, 200, 200, Mount::Dial, nullptr},
    {"pelk_epr2", "pelk_epr2", 922, 630, 100, 0, 200, 200, Mount::Dial, nullptr},
    {"pelk_trp", "pelk_trp", 580, 418, 96, 0, 166, 316, Mount::Plate, nullptr},
    {"tavel", "n11", 690, 534, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "n12", 806, 534, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "n21", 690, 766, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "n22", 806, 766, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "egt1", 690, 650, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "egt2", 806, 650, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "oilp1", 690, 882, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "oilp2", 806, 882, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "oilq1", 690, 998, 104, 0, 300, 300, Mount::Dial, nullptr},
    {"tavel", "oilq2", 806, 998, 104, 0, 300, 300, Mount::Dial, nullptr},
    // the airspeed indicators at the left of each pilot's attitude director, the clocks and
    // speed booklets below
    {"tavel", "ias", 24, 428, 170, 0, 310, 307, Mount::Airspeed, nullptr},
    {"tavel", "ias2", 1046, 428, 170, 0, 310, 307, Mount::Airspeed, nullptr},
    {"pelk_clock_capt", "pelk_clock_capt", 24, 862, 160, 0, 310, 312, Mount::Dial, nullptr},
    {"pelk_clock_fo", "pelk_clock_fo", 1046, 862, 160, 0, 310, 312, Mount::Dial, nullptr},
    {"pelk_spdbook", "pelk_spdbook", 210, 852, 160, 0, 328, 441, Mount::Plate, nullptr},
    {"pelk_spdbook_21", "pelk_spdbook_21", 1232, 852, 160, 0, 328, 441, Mount::Plate, nullptr},
    {"pelk_sat", "pelk_sat", 578, 750, 100, 0, 280, 286, Mount::Dial, nullptr},
    // the attitude director indicators, in the middle of each pilot's instruments
    {"pelk_adi", "pelk_adi", 204, 418, 190, 0, 500, 524, Mount::Dial, nullptr},
    {"pelk_adi_fo", "pelk_adi_fo", 1226, 418, 190, 0, 500, 524, Mount::Dial, nullptr},
    // the glareshield's warning lights in front of each pilot; the captain's alert light runs
    // before the first officer's, both after the autopilot controller
    {"tavel", "bowtie", 135, 258, 290, 0, 700, 288, Mount::Plate, nullptr},
    {"tavel", "bowtie2", 1175, 258, 290, 0, 700, 288, Mount::Plate, nullptr},
    {"tavel", "altlt", 50, 282, 70, 0, 100, 100, Mount::Switch, nullptr},
    {"tavel", "bowtietest", 445, 288, 46, 0, 100, 100, Mount::Switch, "TEST"},
    {"tavel", "bowtiereset", 515, 288, 46, 0, 100, 100, Mount::Switch, "RESET"},
    {"tavel", "bowtiereset2", 1039, 288, 46, 0, 100, 100, Mount::Switch, "RESET"},
    {"tavel", "altlt2", 1480, 282, 70, 0, 100, 100, Mount::Switch, nullptr},
};

// Window01: the overhead panel: the annunciators across the top, the engine starters with the
// readout beside them and the logo-light switch below.
inline constexpr int kOverheadWidth = 1024, kOverheadHeight = 390;
inline constexpr GaugeBox kOverhead[] = {
    {"tavel", "leftengstarter", 142, 262, 36, 0, 11, 16, Mount::Switch, "L"},
    {"tavel", "rightengstarter", 222, 262, 36, 0, 11, 16, Mount::Switch, "R"},
    {"tavel", "fart", 300, 258, 60, 0, 60, 60, Mount::Switch, nullptr},
    {"pelk_logo", "pelk_logo", 640, 232, 210, 0, 273, 163, Mount::Plate, nullptr},
    {"pelk_announ", "pelk_announ", 74, 36, 875, 0, 875, 140, Mount::Plate, nullptr},
};

// Window02: the pedestal: both communication radio heads, the ADF heads with the marker
// sensitivity switch, and the heading and course selector knobs.
inline constexpr int kPedestalWidth = 720, kPedestalHeight = 640;
inline constexpr GaugeBox kPedestal[] = {
    {"tavel", "rcomm1", 40, 40, 310, 0, 310, 140, Mount::Plate, "COMM 1"},
    {"tavel", "rcomm2", 370, 40, 310, 0, 310, 140, Mount::Plate, "COMM 2"},
    {"tavel", "omisw", 450, 404, 100, 0, 100, 105, Mount::Plate, nullptr},
    {"tavel", "adf1", 40, 212, 290, 0, 290, 145, Mount::Plate, "ADF 1"},
    {"tavel", "adf1FS2002", 40, 384, 290, 0, 290, 145, Mount::Plate, "ADF 1 STBY"},
    {"tavel", "adf2", 390, 212, 290, 0, 290, 145, Mount::Plate, "ADF 2"},
    {"tavel", "hselnav", 60, 566, 100, 0, 100, 50, Mount::Selector, "HDG"},
    {"tavel", "vobi1nav", 220, 566, 100, 0, 100, 50, Mount::Selector, "CRS 1"},
    {"tavel", "vobi2nav", 380, 566, 100, 0, 100, 50, Mount::Selector, "CRS 2"},
};

inline constexpr Window kWindows[] = {
    {"Window00", "Main Panel", kMainWidth, kMainHeight, kMainPanel},
    {"Window01", "Overhead", kOverheadWidth, kOverheadHeight, kOverhead},
    {"Window02", "Pedestal", kPedestalWidth, kPedestalHeight, kPedestal},
};

}  // namespace artwork::cockpit
