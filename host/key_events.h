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

    // Engine starters: sent every frame while the starter switch is on.
    Engine1Starter = 0x102FC,
    Engine2Starter = 0x102FD,

    // Logo-light switch: asks the simulation to toggle the logo lights.
    LogoLightToggle = 0x10348,
};
