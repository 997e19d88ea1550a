#include "tavel/state/cockpit_state.h"

namespace cockpit {

Cell cells[kCellCount];

}  // namespace cockpit
