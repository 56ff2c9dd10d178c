#include <iostream>
#include <string_view>

#include "engine/platform/DataFolder.h"
#include "tools/admin/Arguments.h"
#include "tools/admin/Commands.h"

// The admin tool: reads and changes the embedded cloud tree and the local store of a data folder.
// Exit codes: 0 done, 1 the operation failed (every error is a message, never an abort), 2 refused input (nothing
// changed).
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::cout << Admin::USAGE;
      return 0;
    }
  }
  try {
    const Admin::Arguments arguments = Admin::ParseArguments(argc, argv);
    if (arguments.dataDir) Engine::DataFolder::SetOverride(*arguments.dataDir);
    Admin::RunCommand(arguments, std::cout);
    return 0;
  } catch (const Admin::UsageError& error) {
    std::cerr << "valdrenn-admin: " << error.what() << "\n" << Admin::USAGE;
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "valdrenn-admin: " << error.what() << "\n";
    return 1;
  }
}
