/*
 * Reads the inputs, stamps the run time, then writes both outputs.
 */
#include "reports/condsht/condsht.h"

namespace kostra {

void condsht_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    ctx.stamp_date_time();
    write_check_list(ctx);
    // Must come after write_check_list, because it reads QVX_CHEK.TMP back.
    write_check_list_pages(ctx);
}

}  // namespace kostra
