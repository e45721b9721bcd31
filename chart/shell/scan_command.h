// vistrel --scan 'CONDITION' [--data FOLDER] [--weekly | --monthly] [--all-days]: the
// folder scanned from the command line, CSV on standard output. Exit status 0 when a
// ticker matched, 1 when none did, 2 for a condition or option refused or a folder that
// is not there.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vsl::chart {

// Whether the command line asks for a scan (then runScanCommand takes all of it).
bool asksForScan(const std::vector<std::string>& args);

// Runs the scan the arguments ask for; unreadable files are named on `err`.
int runScanCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

// The --help section on the scan and its condition language.
std::string scanHelpText();

}  // namespace vsl::chart
