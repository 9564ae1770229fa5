#include "segwork/segwork.h"

int main() {
    return kostra::program_main("segwork", kostra::segwork_main_work);
}
