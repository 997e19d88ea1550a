#include "tavel/state/shared_values.h"

namespace cockpit {

double alt_captured = 0;
double alerter_target_ft = 0;
double alt_auto_armed = 0;
double alerter_press_countdown = 0;
int32_t ap_disconnect_acknowledged = 0;

}  // namespace cockpit
