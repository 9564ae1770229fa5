// Cellular bodies of types 2 and 3.
#include "segwork/segwork.h"

namespace kostra {

int write_type2_weight(SegWork&, int, OutputFile&) {
    return 0;
}
int write_type2_buoyancy(SegWork&, int, OutputFile&) {
    return 0;
}
int write_type3_body(SegWork&, int, OutputFile&, int) {
    return 0;
}

}  // namespace kostra
