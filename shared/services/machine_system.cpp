// The machine's life and its links to the host: construction, printer, environment and
// the hand-over to another program.
#include <cstdlib>

#include "shared/services/machine.h"

namespace vsl {
namespace {

std::time_t startOf(const std::optional<std::tm>& startClock) {
    if (!startClock) return std::time(nullptr);
    std::tm t = *startClock;
    // With -1, mktime works out for itself whether daylight saving applies, so a flag left in the
    // given clock cannot shift the start by an hour.
    t.tm_isdst = -1;
    const std::time_t start = std::mktime(&t);
    return start == static_cast<std::time_t>(-1) ? std::time(nullptr) : start;
}

}  // namespace

// The start time is read from the member options_, since the parameter has been moved from by
// then; options_ must therefore stay declared before startTime_ in the class.
Machine::Machine(Frontend& frontend, MachineOptions options)
    : frontend_(frontend),
      recordsDrawings_(frontend.wantsDrawingRecords()),
      options_(std::move(options)),
      startTime_(startOf(options_.startClock)) {
    frontend_.attach(display_);
}

Machine::~Machine() {
    if (printer_) printer_->finish();
}

// The outgoing printer is finished before it is destroyed; a null argument just leaves the machine
// without one.
void Machine::setPrinter(std::unique_ptr<Printer> printer) {
    if (printer_) printer_->finish();
    printer_ = std::move(printer);
}

bool Machine::printerWrite(std::string_view bytes) { return printer_ && printer_->write(bytes); }

bool Machine::printerDumpScreen() { return printer_ && printer_->dumpScreen(display_); }

bool Machine::printerEndDocument() { return printer_ && printer_->endDocument(); }

bool Machine::replaceProgram(const std::filesystem::path& program) {
    ProgramStarter& starter = *options_.programStarter;
    // Refusal comes before anything is shut down, so the caller can carry on with printer and
    // frontend intact.
    if (!starter.canStart(program)) return false;
    ProgramHandover handover{frontend_.handoverArguments(), dateOverride_};
    handover.arguments.insert(handover.arguments.end(), options_.handoverOptions.begin(),
                              options_.handoverOptions.end());
    // Everything this program still holds goes out before the other one takes its place.
    if (printer_) printer_->finish();
    frontend_.shutdown();
    starter.start(program, handover);
    // Reached only if start returns.
    return false;
}

// An unset variable and an empty one both give an empty string.
std::string Machine::environment(const char* name) const {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

}  // namespace vsl
