#include "stability/inwork/inwork.h"

int main() {
    return kostra::program_main("inwork", kostra::inwork_main_work);
}
