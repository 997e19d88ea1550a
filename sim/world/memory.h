// What the world's models remember from one frame to the next: the inputs they last saw and the
// values they last wrote, so that each writes a token only when its own value moves. Plain
// fields, one block per model, so that a frame reads them without looking a name up. Every
// field starts at 0 unless the model's registration says otherwise.
#pragma once

namespace sim {

// A value a model notes (an input it saw, a value it wrote) and whether it has noted one yet.
struct Noted {
    double value = 0;
    double known = 0;
};

struct EngineMemory {
    double starter_turning = 0, running = 0, starting = 0, lever_seen = 0;
    double egt_c = 0, egt_c_known = 0;
    Noted speed, n2, n1, oil, egt;  // the values it drives the tokens to
};

struct AirMemory {
    Noted sat, ias, altitude;  // the inputs it saw
};

struct FlightMemory {
    double clock_frames = 0;
    double hours_written = 0, minutes_written = 0, minute_hand_written = 0;
    double airspeed_inputs[3] = {};  // airspeed, altitude, static air temperature
    double ground_inputs[6] = {};    // the same, heading, wind speed, wind direction
};

struct AttitudeMemory {
    double bank = 0, speed = 0, vertical = 0, altitude = 0;
    double ball_out = 0;
    double turn_written = 0, ball_written = 0, pitch_written = 0, radio_written = 0;
};

struct StandaloneMemory {
    double gear_handle_seen = 0, gear_travelling = 0;
    double left_engine_seen = 0, right_engine_seen = 0;
};

struct AutopilotMemory {
    double vs_target_fpm = 0, alt_target_ft = 0, alt_target_set = 0;
};

// The navigation model: what it last published for each derived token, and the inputs each
// receiver last worked from (its geometry is worked out again only when they move).
inline constexpr int kNavigationOutputs = 26;
inline constexpr int kNavigationReceivers = 5;  // the two ADFs, the two NAVs, the markers
inline constexpr int kNavigationInputs = 6;  // the most a receiver reads, the altitude last
struct NavigationInputs {
    double value[kNavigationInputs] = {};
    bool known = false;
    bool used_altitude = false;  // the last answer depended on the altitude (the glideslope)
};
// Everything the receivers read, as the frame the model last visited them found it: the
// position, the heading, the ADFs' and the NAVs' tuning, the two courses, the altitude last.
inline constexpr int kNavigationFrameInputs = 11;
struct NavigationMemory {
    double published[kNavigationOutputs] = {};
    NavigationInputs receiver[kNavigationReceivers];
    double frame_inputs[kNavigationFrameInputs] = {};
    bool frame_inputs_finite = false;  // all of them numbers but the altitude (none at the start)
    bool altitude_read = false;        // a receiver's last answer depended on the altitude
};

struct WorldMemory {
    EngineMemory engine[2];
    AirMemory air;
    FlightMemory flight;
    AttitudeMemory attitude;
    StandaloneMemory standalone;
    AutopilotMemory autopilot;
    NavigationMemory navigation;
};

}  // namespace sim
