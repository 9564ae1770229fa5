/*
 * Hands the SEGWORK work function to the shared program runner.
 */
#include "segwork/segwork.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kSegwork, kostra::segwork_main_work);
}
