#include "loadwork/loadwork.h"

int main() {
    return kostra::program_main("loadwork", kostra::loadwork_main_work);
}
