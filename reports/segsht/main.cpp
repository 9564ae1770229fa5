#include "reports/segsht/segsht.h"

int main() {
    return kostra::program_main("segsht", kostra::segsht_main_work);
}
