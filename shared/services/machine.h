// The emulated PC every screen talks to: text pages, graphics with viewports and world
// windows, keyboard with function-key events, clock, printer, environment and program
// replacement. It owns all the emulated state; a frontend only shows and feeds it.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/services/display.h"
#include "shared/services/frontend.h"
#include "shared/services/graphics_types.h"
#include "shared/services/keys.h"
#include "shared/services/printer.h"
#include "shared/services/program_starter.h"

namespace vsl {

class Raster;

struct MachineOptions {
    // Date and time of day the program clock starts at (local time); empty: the host's.
    std::optional<std::tm> startClock;
    // Options handed to a program that replaces this one, besides the frontend's own
    // (for example the printer setting).
    std::vector<std::string> handoverOptions;
    // How replaceProgram starts the other program; it outlives the machine.
    ProgramStarter* programStarter = &processReplacement();
};

class Machine {
public:
    Machine(Frontend& frontend, MachineOptions options = {});
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const Display& display() const { return display_; }
    Frontend& frontend() { return frontend_; }

    // ---- Text screen (rows 1-25, columns 1-80; also the text layer of graphics mode)
    void setTextMode();             // 80 x 25 colour, pages cleared, page 0 written and shown
    void setActivePage(int page);   // the page written to (0-2)
    void setVisiblePage(int page);  // the page shown (0-2)
    void locate(int row, int column);
    void setCursorVisible(bool visible);
    void setColour(int foreground, int background);
    void setForeground(int foreground);
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    // Writes code page 437 text at the cursor, wrapping at column 80; past row 24 the
    // rows 1-24 scroll up. In graphics mode each character is drawn into its 8 x 14
    // cell: lit pixels in the foreground colour, the rest in colour 0.
    void print(std::string_view text);
    void printLine(std::string_view text = {});  // print, then end the line
    // Like print, but the text stops at column 80 and the line is not ended: the cursor
    // stays on the last cell written. Full-screen frames need it for the last cells of
    // rows 24 and 25, which print would fill only by scrolling the screen.
    void printWithinRow(std::string_view text);
    // Text mode: the written page in the current background; graphics mode: the whole
    // frame to colour 0 and the text layer to blanks. The cursor goes home.
    void clearScreen();
    std::uint8_t characterAt(int row, int column) const;  // of the written page / text layer
    int cursorRow() const { return display_.cursorRow(); }
    int cursorColumn() const { return display_.cursorColumn(); }

    // ---- Graphics screen (640 x 350, 16 colours)
    bool setGraphicsMode();                       // clears the frame, full-screen frame selected
    void setPaletteEntry(int index, int colour);  // show colour `index` as palette colour `colour`
    void selectFrame(const Frame& frame);
    const Frame& frame() const { return frame_; }
    void clearViewport();  // the current viewport to colour 0
    // World coordinates of the current frame; everything clipped to its viewport.
    void line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style = 0xFFFF);
    // A solid line straight down or straight across (a.x == b.x or a.y == b.y) between two
    // screen pixels, clipped to the viewport: the pixels and the drawing record of line()
    // between the same ends in a frame whose world is the screen's pixels, without mapping
    // them. For painting gathered bars, thousands a chart.
    void straightPixelLine(PixelPoint a, PixelPoint b, int colour);
    void box(float x1, float y1, float x2, float y2, int colour, BoxFill fill);
    void setPoint(float x, float y, int colour);
    void resetPoint(float x, float y);        // to colour 0
    int pointColour(float x, float y) const;  // -1 outside the viewport
    // Pixel rectangle between two world points, corners included, all colour planes.
    PixelBlock capture(float x1, float y1, float x2, float y2) const;
    // The same rectangle as capture takes, copied only when the frame is about to change
    // or the picture is first looked at.
    FrameSnapshot snapshot(float x1, float y1, float x2, float y2) const;
    // The block with its top-left corner at the world point, clipped to the viewport.
    void put(float x, float y, const PixelBlock& block, PutMode mode);
    // One physical pixel, clipped to the current viewport (glyph drawing).
    void plotPixel(int x, int y, int colour);
    // Row r (0-7) of the 8 x 8 pattern of a character, leftmost pixel in bit 7.
    static const std::array<std::uint8_t, 8>& glyph8x8(std::uint8_t code);
    // Text drawn point by point from the 8 x 8 patterns, so that it can sit at any world
    // position of the current frame instead of on a text row. The pattern's top row is at
    // world y and row r at y - r (`rows` Upward) or y + r (Downward), so the text stands
    // upright in either kind of frame. Each character is a cell 7 units wide: the
    // pattern's seven left-hand columns land on x + 1 to x + 7 and its rightmost column is
    // dropped; only set bits are drawn, in `colour`. Returns x advanced by 7 per
    // character. A text in a colour other than 0 is kept (Display::drawnTexts).
    float drawGlyphText(std::string_view text, float x, float y, int colour, FrameDirection rows);

    // ---- Keyboard and sound
    std::optional<Key> pollKey();                   // never waits; takes nothing from a key script
    Key waitKey();                                  // waits as long as needed
    std::optional<Key> waitKeyFor(double seconds);  // a key, or nothing when the time is up
    void pause(double seconds);                     // keys pressed meanwhile stay in the buffer
    // Armed function keys (1-10) come out of waitKey/waitKeyFor/pollKey with
    // functionKeyEvent set, so the waiting screen serves them as events.
    void setFunctionKeyArmed(int number, bool armed);
    void setFunctionKeysArmed(std::initializer_list<int> numbers, bool armed);
    bool functionKeyArmed(int number) const;
    void pressKey(Key key);  // into the buffer, as a frontend does
    // Whether mouse events come out of the waits (Key::isMouse) to the screen waiting
    // now; otherwise they are dropped as they are taken, so a screen that knows nothing
    // of the mouse never sees one. A poll never gives one out. See MouseWanted.
    void setMouseWanted(bool wanted) { mouseWanted_ = wanted; }
    bool mouseWanted() const { return mouseWanted_; }
    void beep();
    int beepCount() const { return beeps_; }

    // ---- Clock
    double secondsSinceMidnight();               // with a fraction
    std::string dateText();                      // "mm-dd-yyyy"
    std::string timeText();                      // "hh:mm:ss"
    void setDate(int year, int month, int day);  // the date the programs use; the host is untouched
    std::optional<std::tm> dateOverride() const;

    // ---- Printer
    void setPrinter(std::unique_ptr<Printer> printer);
    bool printerWrite(std::string_view bytes);  // false: the printer failed
    bool printerDumpScreen();                   // the whole graphics screen
    // A printing command is done: what it printed is one document (Printer::endDocument).
    bool printerEndDocument();

    // ---- Environment and programs
    std::string environment(const char* name) const;
    // Starts `program` in this one's place through the options' starter, passing the
    // frontend's handover arguments, the machine's own and the date: the printer is
    // finished and the frontend shut down first. Returns false, with nothing changed,
    // when the starter cannot start that program.
    bool replaceProgram(const std::filesystem::path& program);

    // ---- The end of the run
    // A line the person should still read once the screen has gone (the program's closing
    // words, why nothing was saved): printed on the host's terminal after the frontend
    // has restored it. The last one set counts; empty: none.
    void setLastWords(std::string text) { lastWords_ = std::move(text); }
    const std::string& lastWords() const { return lastWords_; }

private:
    std::tm clockAt(double runSeconds) const;
    // The next key of the buffer that this caller takes: mouse events dropped unless
    // wanted (and by a poll always), a move followed by another move skipped.
    std::optional<Key> takeDeliverable(bool mouseTaken);
    void putCharacter(std::uint8_t code);
    void storeCharacter(int row, int column, std::uint8_t code);  // the cell only, cursor kept
    void newLine();
    void drawCellGlyph(int row, int column, std::uint8_t code);
    void keepDrawnText(DrawnText text);
    // Keeps a drawing for Display::drawings, clipped to the current viewport or to `clip`.
    void recordDrawing(DrawingKind kind, PixelPoint a, PixelPoint b, std::uint8_t colour, std::uint16_t style = 0xFFFF,
                       std::optional<Viewport> clip = std::nullopt);
    // A clear of the rectangle: what lay inside it whole is gone from the records.
    void recordClear(const Viewport& cleared);
    void forgetDrawings();
    TextCell* writableCell(int row, int column);
    // The frame to draw in, clipped to the current viewport (which snapshots it may reach
    // take their copies first).
    Raster viewportRaster();

    Frontend& frontend_;
    const bool recordsDrawings_;  // the frontend reads the drawing records and drawn texts
    MachineOptions options_;
    Display display_;
    Frame frame_;
    KeyQueue keys_;
    std::array<bool, 11> armed_{};
    bool mouseWanted_ = false;
    int foreground_ = 7;
    bool wrapPending_ = false;  // a character went into column 80; see putCharacter
    int background_ = 0;
    int beeps_ = 0;
    std::time_t startTime_ = 0;   // calendar time the run started at
    double startOffsetDays_ = 0;  // days moved by setDate
    std::optional<std::tm> dateOverride_;
    std::unique_ptr<Printer> printer_;
    std::string lastWords_;
};

// The mouse wanted for as long as this lives, as before afterwards.
class MouseWanted {
public:
    explicit MouseWanted(Machine& machine) : machine_(machine), before_(machine.mouseWanted()) {
        machine.setMouseWanted(true);
    }
    ~MouseWanted() { machine_.setMouseWanted(before_); }
    MouseWanted(const MouseWanted&) = delete;
    MouseWanted& operator=(const MouseWanted&) = delete;

private:
    Machine& machine_;
    bool before_;
};

}  // namespace vsl
