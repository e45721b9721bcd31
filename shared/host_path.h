// The programs speak DOS paths ("C:\VSL\GM.VSL"); this maps them onto the host's files.
// Both "\" and "/" separate. A drive letter X: is the directory named by the environment
// variable VISTREL_DRIVE_X, or else a folder "X" in the program directory (in the current
// directory when configDir is itself on a drive, so "C:\CHARTS\" + "vistrel.cfg" is
// C/CHARTS/vistrel.cfg, inside the program directory C/CHARTS). Other paths
// are taken from the current directory, or from the host's root when they start with a
// separator. Each existing component is found without regard to case; a component that
// does not exist keeps the spelling the program gives it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vsl {

class Machine;

struct PathContext {
    // The program directory as the programs hold it: empty, or ending in "\".
    std::string configDir;
    // Environment lookup; "" for a variable that is not set. Empty function: none set.
    std::function<std::string(const std::string&)> environment;
    // Where relative paths start; empty: the process's current directory.
    std::filesystem::path currentDirectory;
};

// A context that reads the process environment.
PathContext processPathContext(std::string configDir);
// A context that reads the environment through the machine (which must outlive it).
PathContext machinePathContext(const Machine& machine, std::string configDir);

// The host file or directory a DOS path names (absolute; trailing separators dropped).
std::filesystem::path hostPath(std::string_view dosPath, const PathContext& context);

// The host form of configDir. When configDir itself starts with a drive letter, the
// drive folders are taken from the current directory rather than the program directory.
std::filesystem::path programDirectory(const PathContext& context);

// A ticker, a file name typed to delete or a picture name: not empty, and without "\",
// "/", ":", ".." or a NUL, so that it can never reach outside its folder.
bool isPlainName(std::string_view name);

// Letters compared without regard to case (ASCII), as the DOS file system does.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vsl
