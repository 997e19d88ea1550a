// Simulation events the gauges send through send_event, by the simulator's id. Each instrument
// family adds the ids it sends; the names say what the event asks of the simulation.
#pragma once

#include <cstdint>

enum KeyEvent : uint32_t {
    // First communication radio: the left knob steps whole megahertz, the right knob the
    // 25 kHz channels; the push swaps the two windows.
    Com1WholeDec = 0x10064,
    Com1WholeInc = 0x10065,
    Com1FractDec = 0x10066,
    Com1FractInc = 0x10067,
    Com1Swap = 0x10344,

    // Second communication radio, the same controls.
    Com2WholeDec = 0x10384,
    Com2WholeInc = 0x10385,
    Com2FractDec = 0x10386,
    Com2FractInc = 0x10388,
    Com2Swap = 0x1038C,

    // Pitch-trim suitcase handle: the new trim position (a signed 32-bit parameter), and the
    // autopilot disengage that every click sends while the autopilot is engaged.
    ElevatorTrimSet = 0x100AA,
    TrimDisengagesAutopilot = 0x100FF,

    // Standalone radio indicator: its heading-marker knob, sent by the host while held.
    HeadingMarkerUp = 0x10157,
    HeadingMarkerDown = 0x10158,

    // Engine starters: sent every frame while the starter switch is on.
    Engine1Starter = 0x102FC,
    Engine2Starter = 0x102FD,

    // Logo-light switch: asks the simulation to toggle the logo lights.
    LogoLightToggle = 0x10348,

    // Autopilot controller. The panel drives the simulator's own autopilot; the names say what
    // the panel asks of it.
    ApMasterOn = 0x10100,
    ApMasterOff = 0x100FF,
    ApVerticalSpeedSet = 0x101F4,     // feet per minute, truncated
    ApVerticalSpeedHold = 0x10243,
    ApAltitudeTargetSet = 0x1024C,    // feet; 0 clears the target
    ApEngageModes = 0x10215,
    ApAltitudeModeSync = 0x10237,
    ApPitchHoldOn = 0x1010C,
    ApPitchHoldOff = 0x10114,
    ApHeadingHoldOn = 0x1023A,
    ApHeadingHoldOff = 0x1023B,
    ApTurnKnobTurned = 0x10119,
    ApTurnKnobCentred = 0x10111,
    ApApproachHoldOff = 0x10116,
    ApNavHoldOff = 0x1011B,
    ApLateralHoldOff = 0x10115,
    ApRollCommand = 0x1009F,          // 10168 drives the roll value up, -10168 down
    ApRollCommandReached = 0x10096,
    ApApproachHoldOn = 0x1010E,
    ApNavHoldOn = 0x10113,
    ApRnavToggle = 0x10347,
    ApModesOff = 0x10238,

    // First ADF receiver: each digit knob of the active window steps the simulator's receiver
    // (parameter 0); the tenths push steps its tenths; a transfer sets the whole frequency from
    // the packed hundreds, tens, units and tenths, below or from 1000 kHz.
    Adf1HundredsInc = 0x10070,
    Adf1TensInc = 0x10071,
    Adf1UnitsInc = 0x10072,
    Adf1HundredsDec = 0x10082,
    Adf1TensDec = 0x10083,
    Adf1UnitsDec = 0x10084,
    Adf1TenthsDec = 0x1039D,
    Adf1TenthsInc = 0x1039E,
    Adf1LowRangeSet = 0x1024A,
    Adf1HighRangeSet = 0x1024B,

    // Radio indicators and navigation selectors: the heading marker and the two courses.
    HeadingMarkerSet = 0x101FA,
    Course1Set = 0x100B4,
    Course2Set = 0x100B5,
    // Sent by the radio indicators every frame while their three conditions hold.
    RadioIndicatorCue = 0x10213,
    RadioIndicatorCueValue = 0x100FA,
};
