/*
 * Runs FIGSHT's work through the chain's program entry as kFigsht.
 */
#include "reports/figsht/figsht.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kFigsht, kostra::figsht_main_work);
}
