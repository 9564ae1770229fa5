#include "reports/condsht/condsht.h"

int main() {
    return kostra::program_main(kostra::condsht_main_work);
}
