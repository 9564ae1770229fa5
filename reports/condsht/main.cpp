#include "reports/condsht/condsht.h"

int main() {
    return kostra::program_main("condsht", kostra::condsht_main_work);
}
