/*
 * Asks for a name, puts the title line over the prompt, captures the screen as four horizontal
 * strips in memory and then writes them as one group. The capture comes after the title line, so
 * that line is part of the picture, and before the file work, so a write error's message is not.
 * Row 1 is wiped on both ways out, and a failed write is reported on row 2.
 */
#include "chart/output/screen_save.h"

#include "chart/core/line_entry_field.h"
#include "chart/core/messages.h"
#include "chart/output/picture_file.h"
#include "chart/output/title_line.h"
#include "shared/atomic_file.h"
#include "shared/host_path.h"
#include "shared/services/frame_saver.h"
#include "shared/services/text_rows.h"

namespace vsl::chart {
namespace {

// The prompt starts at column 15 and is 37 characters long, so the entry field lies exactly on the
// suggested ticker: 15 + 37 = 52.
constexpr int kNameColumn = 52;
constexpr int kNameWidth = 5;

void wipeRow(Machine& machine, int row) {
    machine.locate(row, 1);
    machine.print(kBlankLine);
}

// The prompt with the ticker suggested after it; nothing when the user leaves with Esc.
// A refused name is said why on row 2, which is wiped again once the prompt is left.
std::optional<std::string> askForName(Machine& machine, VistrelState& state) {
    const std::string& ticker = state.field(kTicker);
    bool refused = false;
    const auto leave = [&](std::optional<std::string> name) {
        if (refused) wipeRow(machine, 2);
        return name;
    };
    for (;;) {
        machine.setForeground(15);
        wipeRow(machine, 1);
        machine.locate(1, 15);
        machine.print("Enter a name for saving this screen: ");
        machine.setForeground(4);
        machine.print(ticker);
        std::string text = ticker;
        const LineEntry entry = lineEntryField(machine, 1, kNameColumn, kNameWidth, text);
        if (entry.escaped) return leave(std::nullopt);
        // An entry left unchanged is passed on as empty text, for which pictureName takes the
        // ticker. A typed ABC12 loses its digits and becomes ABC, so the strip number added later
        // gives ABC1.pic and not ABC121.pic.
        const std::string name = pictureName(entry.changed ? text : std::string(), ticker);
        if (isPictureName(name)) return leave(name);
        machine.beep();
        wipeRow(machine, 2);
        printAt(machine, 2, 1, "A picture name is letters and digits only.");
        refused = true;
    }
}

std::filesystem::path stripFile(const VistrelState& state, const PathContext& context, const std::string& name,
                                int number) {
    return hostPath(state.configDir + name + std::to_string(number) + ".pic", context);
}

}  // namespace

void saveScreen(Machine& machine, VistrelState& state) {
    const std::optional<std::string> name = askForName(machine, state);
    if (!name) {
        wipeRow(machine, 1);
        return;
    }
    printTitleLine(machine);

    std::array<std::vector<std::uint8_t>, 4> files;
    {
        FrameSaver saver(machine);
        machine.selectFrame(Frame::fullScreen());
        for (std::size_t i = 0; i < kPictureStrips.size(); ++i) {
            const PictureStrip& strip = kPictureStrips[i];
            // Both corners belong to the block, hence the minus 1: strip 2 covers rows 88 to 175
            // and strip 3 begins at 176, so the strips neither overlap nor leave a gap.
            const PixelBlock block = machine.capture(0, static_cast<float>(strip.firstRow), kPictureWidth - 1,
                                                     static_cast<float>(strip.firstRow + strip.rows - 1));
            files[i] = pictureFileBytes(block);
        }
    }

    const PathContext context = machinePathContext(machine, state.configDir);
    std::vector<FileBytes> strips;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The view points into files, which must stay alive and unchanged until
        // replaceFilesTogether has returned.
        strips.push_back({stripFile(state, context, *name, kPictureStrips[i].number),
                          std::string_view(reinterpret_cast<const char*>(files[i].data()), files[i].size())});
    }
    // Half a picture would print as a mixture of two screens: the old four are replaced
    // only when all four new ones are written.
    std::string error;
    const bool written = replaceFilesTogether(strips, &error);
    wipeRow(machine, 1);
    if (written) return;

    machine.beep();
    machine.locate(2, 1);
    machine.print(("Screen not saved: " + error).substr(0, 79));
    pauseThreeSeconds(machine);
    wipeRow(machine, 2);
}

Screen screenSaveReturn(const VistrelState& state) { return screenOf(state.screenSaveBack); }

}  // namespace vsl::chart
