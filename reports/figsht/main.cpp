#include "reports/figsht/figsht.h"

int main() {
    return kostra::program_main("figsht", kostra::figsht_main_work);
}
