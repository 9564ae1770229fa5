// A stand-in for the console programs and the viewer in the runner's tests. Copied under their
// names into a test program folder, it logs its start (name and arguments) to RUN.LOG in the
// current folder and then does what the lines of ACTIONS.TXT there starting with its name say:
//   <name> box <style> <caption>: <text>   a BOX line on standard error (a yesno box then reads
//                                           the answer from standard input and logs it;
//                                           any answer but "y" ends it with 1)
//   <name> split <style> <caption>: <text> the same line written in two parts, a pause between
//   <name> noise                            much output and other lines on standard error
//   <name> touch <file>                     creates the file
//   <name> say <text>                       the text as a line on standard error
//   <name> exit <code> | abort              ends so
// Without a line for it, it ends with 0.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

void log(const std::string& line) {
    std::ofstream("RUN.LOG", std::ios::app) << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    std::string name = argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    std::string start = "start " + name;
    for (int i = 1; i < argc; ++i) start += std::string(" ") + argv[i];
    log(start);

    std::ifstream actions("ACTIONS.TXT");
    std::string line;
    while (std::getline(actions, line)) {
        std::istringstream in(line);
        std::string who, what;
        in >> who >> what;
        if (who != name) continue;
        std::string rest;
        std::getline(in >> std::ws, rest);
        if (what == "box" || what == "split") {
            const std::string box = "BOX " + rest + "\n";
            if (what == "split") {
                std::cerr << box.substr(0, box.size() / 2) << std::flush;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                std::cerr << box.substr(box.size() / 2) << std::flush;
            } else {
                std::cerr << box << std::flush;
            }
            if (rest.rfind("yesno", 0) == 0) {
                std::string answer;
                if (!std::getline(std::cin, answer)) answer = "<end of input>";
                log("answer " + name + " " + answer);
                if (answer != "y") return 1;  // declined: the program stops
            }
        } else if (what == "noise") {
            const std::string row(1023, 'x');
            for (int i = 0; i < 1024; ++i) std::cout << row << '\n';
            std::cerr << "progress 50%\nBOXES are not boxes\n" << std::flush;
        } else if (what == "say") {
            std::cerr << rest << '\n' << std::flush;
        } else if (what == "touch") {
            std::ofstream(rest) << name << '\n';
        } else if (what == "exit") {
            log("end " + name);
            return std::atoi(rest.c_str());
        } else if (what == "abort") {
            std::abort();
        }
    }
    log("end " + name);
    return 0;
}
