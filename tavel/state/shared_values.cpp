/*
 * Gives storage to the state several gauges share, so a value one gauge writes is what the others
 * read.
 */
#include "tavel/state/shared_values.h"

namespace cockpit {

int32_t adf1_selector = 0;
int32_t adf1_mode_switch = 1;
AdfDigits adf1_left_digits = {0, 0, 0, 0, 0};
AdfDigits adf1_right_digits = {0, 3, 4, 8, 0};
int32_t adf1_tenths_step[2][2] = {};

int32_t adf2_mode_switch = 1;

// The loaded flag and the handle start at zero, so play stays silent until the first attach.
SoundSlot adf_click = {.file = "Sound\\zk_click.wav"};

int32_t heading_flag_latch = 0;

double alt_captured = 0;
double alerter_target_ft = 0;
double alt_auto_armed = 0;
double alerter_press_countdown = 0;

int32_t ap_disconnect_acknowledged = 0;

int32_t heading_flag_acknowledged = 0;
int32_t throttle_warning_acknowledged = 0;
int32_t speed_cue = 0;
int32_t speed_cue_acknowledged = 0;
int32_t bowtie_test_on = 0;

}  // namespace cockpit
