/*
 * Starts the SEGSHT program through the shared program entry with its work function.
 */
#include "reports/segsht/segsht.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kSegsht, kostra::segsht_main_work);
}
