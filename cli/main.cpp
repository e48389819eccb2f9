// pylox-run: analyses a project file with the engine library, without windows.
//
//   pylox-run PROJECT.px9d
//   pylox-run --OPTION ...   (handed over to pylox-run-qt)
//
// A plain run loads only the engine library. Every option goes to the
// program pylox-run-qt beside this one, which links the project model and
// the drawing (converting older files, graphs, elevation, workbooks, PDF);
// it also prints the usage of all of them.
#include <exception>
#include <iostream>
#include <string_view>

#include "host/RunCommand.h"

namespace {

constexpr const char* kOptionsProgram = "pylox-run-qt";

bool isProjectArgument(int argc, char** argv) { return argc == 2 && !std::string_view(argv[1]).starts_with("--"); }

}  // namespace

int main(int argc, char** argv) {
  if (isProjectArgument(argc, argv)) {
    // Nothing ends the runner by an uncaught exception: a failure still
    // names the project and gives exit status 2.
    try {
      return pylox::runProjectCommand(argv[1], std::cout, std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "pylox-run: " << argv[1] << ": " << e.what() << "\n";
    } catch (...) {
      std::cerr << "pylox-run: " << argv[1] << ": unexpected failure\n";
    }
    return 2;
  }
  const int failed = pylox::handOverCommand(kOptionsProgram, argv, std::cerr);
  std::cerr << "usage: pylox-run PROJECT.px9d\n";
  return failed;
}
