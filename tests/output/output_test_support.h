// In-process fixtures for the output screens: a machine on the fake frontend with a
// printer that records what reaches it, and a chart program state in a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "chart/core/vistrel_state.h"
#include "shared/services/display.h"
#include "shared/services/machine.h"
#include "shared/services/printer.h"
#include "tests/support/fake_frontend.h"
#include "tests/support/temp_dir.h"

namespace vsl::chart::testing {

using vsl::testing::FakeFrontend;
using vsl::testing::TempDir;

// What one dump saw: the frame as drawn and text row 1 of the graphics text layer.
struct RecordedDump {
    std::vector<std::uint8_t> frame;
    std::string row1;
    double atSeconds = 0;
};

struct PrinterRecord {
    std::string bytes;
    std::vector<RecordedDump> dumps;
    int documents = 0;  // printing commands ended (each one document on paper)
    bool switchedOff = false;
};

// A printer whose record outlives it (the machine owns the printer itself).
class RecordingPrinter : public Printer {
public:
    RecordingPrinter(PrinterRecord& record, FakeFrontend& frontend) : record_(record), frontend_(frontend) {}
    bool write(std::string_view bytes) override {
        if (record_.switchedOff) return false;
        record_.bytes += bytes;
        return true;
    }
    bool dumpScreen(const Display& display) override {
        if (record_.switchedOff) return false;
        RecordedDump dump{display.frame(), "", frontend_.now()};
        for (int c = 1; c <= kTextColumns; ++c)
            dump.row1 += static_cast<char>(display.graphicsTextCell(1, c).character);
        record_.dumps.push_back(std::move(dump));
        return true;
    }
    bool endDocument() override {
        ++record_.documents;
        return true;
    }

private:
    PrinterRecord& record_;
    FakeFrontend& frontend_;
};

// Text of the graphics text layer (or the visible text page) at a row, from a column on.
inline std::string shownText(const Machine& machine, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width && c <= kTextColumns; ++c)
        text += static_cast<char>(machine.display().shownCell(row, c).character);
    return text;
}

struct OutputBench {
    TempDir dir;
    FakeFrontend frontend;
    Machine machine{frontend};
    PrinterRecord printed;
    VistrelState state;

    OutputBench() {
        machine.setPrinter(std::make_unique<RecordingPrinter>(printed, frontend));
        state.configDir = dir.path().string() + "/";
        state.field(kTicker) = "AAPL";
        state.colours = kDefaultColours;
    }
    // The series of the chart, days 1..n.
    void setSeries(const std::vector<PriceRecord>& days) {
        state.priceSeries.assign(1, PriceRecord{});
        state.priceSeries.insert(state.priceSeries.end(), days.begin(), days.end());
        state.chartScale.dayCount = static_cast<int>(days.size());
    }
};

}  // namespace vsl::chart::testing
