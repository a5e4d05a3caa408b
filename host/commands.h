// The commands of lnhost. Each takes the words after its name and returns the exit code.
#pragma once
#include <string>
#include <vector>

namespace lithonote::host {

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const Arguments& arguments);
};

int RunInfo(const Arguments& arguments);
int RunXml(const Arguments& arguments);
int RunTable(const Arguments& arguments);
int RunColumn(const Arguments& arguments);
int RunSettings(const Arguments& arguments);
int RunRender(const Arguments& arguments);
int RunEdit(const Arguments& arguments);

}  // namespace lithonote::host
