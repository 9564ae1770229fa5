#include "frontend/geometry/view_state.h"
