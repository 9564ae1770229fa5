#include "stability/outwork/outwork.h"
#include "workcommon/frame.h"

int main() {
    return kostra::program_main("outwork", kostra::outwork_main_work);
}
