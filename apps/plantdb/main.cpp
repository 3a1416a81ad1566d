// korva-plantdb: creates the embedded plant database and runs statements on it as the module does.
#include <iostream>
#include <string>
#include <vector>

#include "plantdb/plantdb_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return korva::plantdb::runPlantDbTool(arguments, std::cout, std::cerr);
}
