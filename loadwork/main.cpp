/*
 * Runs the LOADWORK chain program by handing loadwork_main_work to program_main.
 */
#include "loadwork/loadwork.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kLoadwork, kostra::loadwork_main_work);
}
