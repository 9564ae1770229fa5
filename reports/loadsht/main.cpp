#include "reports/loadsht/loadsht.h"

int main() {
    return kostra::program_main("loadsht", kostra::loadsht_main_work);
}
