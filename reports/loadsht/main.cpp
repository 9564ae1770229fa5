/*
 * Runs the loadsht program by handing its chain tag and work function to program_main.
 */
#include "reports/loadsht/loadsht.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kLoadsht, kostra::loadsht_main_work);
}
