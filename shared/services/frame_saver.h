// Keeps the selected frame across a nested drawing: the frame in force when the
// saver is made is selected again when it goes out of scope.
#pragma once

#include "shared/services/machine.h"

namespace vsl {

class FrameSaver {
public:
    explicit FrameSaver(Machine& machine) : machine_(machine), saved_(machine.frame()) {}
    ~FrameSaver() { machine_.selectFrame(saved_); }
    FrameSaver(const FrameSaver&) = delete;
    FrameSaver& operator=(const FrameSaver&) = delete;

private:
    Machine& machine_;
    Frame saved_;
};

}  // namespace vsl
