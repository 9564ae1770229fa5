/*
 * Starts the OUTWORK program by handing its main work to program_main.
 */
#include "stability/outwork/outwork.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kOutwork, kostra::outwork_main_work);
}
