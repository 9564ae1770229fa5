/*
 * Hands the CONDSHT program id and its work function to program_main, returning its result.
 */
#include "reports/condsht/condsht.h"

int main() {
    return kostra::program_main(kostra::ChainProgram::kCondsht, kostra::condsht_main_work);
}
