/*
 * Entry point: passes the INWORK chain program and its work function to program_main, returning
 * its result.
 */
#include "stability/inwork/inwork.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kInwork, kostra::inwork_main_work);
}
