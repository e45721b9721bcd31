/*
 * Turns a command line into a folder scan and its matches into CSV. The options, the condition and
 * the folder are checked in that order, and the first refusal ends the run before anything reaches
 * the output stream. What the command line leaves out comes from the settings file or the
 * defaults. Matches go out in blocks as the scan proceeds, while complaints about files wait until
 * it is over.
 */
#include "chart/shell/scan_command.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "chart/loading/folder_scan.h"
#include "chart/output/scan_text.h"
#include "shared/file_bytes.h"
#include "shared/file_search.h"
#include "shared/settings.h"

namespace vsl::chart {

namespace {

// Exit statuses. An unreadable file does not alter them: a run with one match and one such file
// still ends with 0.
constexpr int kMatched = 0;
constexpr int kNoMatch = 1;
constexpr int kRefused = 2;

// An empty optional means the option was not given, which lets the caller fall back on the
// settings. When `error` is not empty the other fields are not to be used.
struct ScanOptions {
    std::optional<std::string> condition;
    std::optional<std::string> dataPath;
    std::optional<BarPeriod> period;
    bool allDays = false;
    std::string error;
};

// Reads from left to right and returns at the first argument it refuses. A repeated --scan or
// --data replaces the earlier value, but a second period option is refused, even the same one
// again.
ScanOptions parseScanOptions(const std::vector<std::string>& args) {
    ScanOptions options;
    bool periodGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first "=" splits, so "--scan=close>=10" gives the name "--scan" and the value
        // "close>=10".
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--scan" || name == "--data") {
            if (!value) {
                if (i + 1 >= args.size()) {
                    options.error = name + " needs a value";
                    return options;
                }
                // The next argument is the value whatever it looks like, even with a leading dash;
                // the increment keeps the loop from reading it again as an option.
                value = args[++i];
            }
            (name == "--scan" ? options.condition : options.dataPath) = *value;
        } else if ((name == "--weekly" || name == "--monthly") && !value) {
            if (periodGiven) {
                options.error = "--weekly and --monthly: one at most";
                return options;
            }
            periodGiven = true;
            options.period = name == "--weekly" ? BarPeriod::Week : BarPeriod::Month;
        } else if (name == "--all-days" && !value) {
            options.allDays = true;
        } else {
            // Flags given a value, such as "--weekly=1", end here too. The message quotes args[i],
            // since `name` has lost its "=value" by now.
            options.error = "unknown option " + args[i] + " (a scan takes --data, --weekly, --monthly, --all-days)";
            return options;
        }
    }
    if (!options.condition) options.error = "--scan needs a condition";
    return options;
}

// The setup's data path and extension from the settings file, read without writing one.
Settings setupSettings(const PathContext& context) {
    const std::optional<std::string> text =
        readFileBytes(programDirectory(context) / std::string(kSettingsFileName), 1u << 16);
    // No text, or text that does not parse, falls through to the chart's defaults, so a scan needs
    // no saved setup.
    if (text)
        if (std::optional<Settings> settings = parseSettings(*text)) return *settings;
    return defaultSettings(ProgramKind::Chart);
}

// Written by length and not as a format, so a "%" in a message or a condition comes out as it is.
void say(std::FILE* stream, const std::string& text) { std::fwrite(text.data(), 1, text.size(), stream); }

}  // namespace

bool asksForScan(const std::vector<std::string>& args) {
    // The name must be whole or followed by "=", so a longer word that merely begins with "--scan"
    // does not start a scan.
    for (const std::string& arg : args)
        if (arg == "--scan" || arg.starts_with("--scan=")) return true;
    return false;
}

int runScanCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const ScanOptions options = parseScanOptions(args);
    if (!options.error.empty()) {
        say(err, "vistrel: " + options.error + "\nTry 'vistrel --help'.\n");
        return kRefused;
    }
    const ScanConditionRead read = readScanCondition(*options.condition);
    if (!read.ok()) {
        say(err, "vistrel: " + read.error + "\n");
        return kRefused;
    }
    // getenv gives null when the variable is not set; an empty string then takes its place.
    const char* programFolder = std::getenv("VISTREL");
    const PathContext context = processPathContext(configDirFrom(programFolder ? programFolder : ""));
    const Settings settings = setupSettings(context);
    FolderScanRequest request;
    request.dataPath = options.dataPath.value_or(settings.dataPath);
    // The search pattern is built by plain joining, so the folder must end in a separator:
    // "PRICES" would give "PRICES*", names beside the folder, where "PRICES\" gives those inside
    // it. An empty path stays empty, as a lone separator would mean the root.
    if (!request.dataPath.empty() && !request.dataPath.ends_with('\\') && !request.dataPath.ends_with('/'))
        request.dataPath += '\\';
    request.extension = settings.extension;
    request.period = options.period;
    request.everyBar = options.allDays;

    std::error_code error;
    // With the error code passed in, a path that cannot be examined yields false instead of an
    // exception, and is refused like a missing folder.
    if (!std::filesystem::is_directory(hostPath(request.dataPath, context), error)) {
        say(err, "vistrel: " + request.dataPath + ": no such folder\n");
        return kRefused;
    }
    const std::vector<std::string> tickers = findMatchingNames(request.dataPath + "*" + request.extension, context);
    // The heading goes into the buffer first, so a scan that matches nothing still writes it.
    std::string buffered = scanCsvHeading(read.condition);
    bool matched = false;
    std::vector<std::string> unreadable;
    scanTickers(read.condition, request, context, tickers, [&](TickerScan&& scan) {
        if (!scan.problem.empty()) unreadable.push_back(scan.ticker + request.extension + ": " + scan.problem);
        for (const ScanMatch& match : scan.matches) buffered += scanCsvLine(scan.ticker, match);
        matched = matched || !scan.matches.empty();
        // Emptying the buffer at 65536 bytes keeps memory bounded on a long --all-days run. The
        // test follows a whole ticker, so the buffer can exceed that by one ticker's lines.
        if (buffered.size() >= (1u << 16)) {
            say(out, buffered);
            buffered.clear();
        }
        return true;
    });
    say(out, buffered);
    // Flushed before the complaints, so that where both streams share a terminal the CSV comes
    // first.
    std::fflush(out);
    for (const std::string& problem : unreadable) say(err, "vistrel: " + problem + "\n");
    return matched ? kMatched : kNoMatch;
}

std::string scanHelpText() {
    // The line break right after the opening parenthesis is part of the text and sets the section
    // off with a blank line. A closing parenthesis directly followed by a double quote would end
    // the literal, so the help must not contain that pair.
    return R"(
Scan (writes CSV to standard output and ends; no screen):
  --scan 'CONDITION'  the tickers of the data folder whose last bar meets CONDITION:
                      Ticker,Date,Open,High,Low,Close,Volume and a column per study
  --data FOLDER       the folder to scan (default: the setup's data path); the files
                      are those F3 lists, with the setup's extension
  --weekly, --monthly the bars of weeks or months, as the chart folds them
  --all-days          a line for every bar that meets it, by ticker then date
  Exit status 0 when something matched, 1 when nothing did, 2 for a condition or
  option refused or no such folder; files that cannot be read are named on
  standard error.

The condition:
  numbers (10, 2.5), the bar's open high low close volume oi;
  studies by short name, numbers in the study's order (those with a default may be
  left out): avg(n) ema(n) dma(n, shift) vma(n) obv rsi(n) mom(n) bbup(n) bbdown(n)
  sar osc(short, long) adx(n) pdi(n) mdi(n) macd(fast, slow, signal)
  macdsignal(fast, slow, signal) adi cci(n) willr(n) env(n, pct) envup(n, pct)
  envdown(n, pct) stok(k, slow, d) stod(k, slow, d) vty(n);
  highest(n, x) lowest(n, x) average(n, x) over the last n bars of any term x;
  x[k], x k bars before; cross(a, b), a above b on the bar and not on the one before;
  line(k), the price on the k-th trend line kept in TICKER.LIN (as a ray);
  + - * / (in double), < <= > >= = <> (at the prices' single precision),
  and or not, parentheses. A bar where a term has no value does not match.
  Every study is computed over the whole file, as a chart of all of it draws it.

Scan examples:
  vistrel --scan 'close > avg(50) and rsi(14) < 30'
  vistrel --scan 'cross(close, line(1))' --data /home/me/prices
  vistrel --scan 'cross(macd(12,26,9), macdsignal(12,26,9))' --weekly --all-days
  vistrel --scan 'close >= highest(20, high[1]) and volume > 2 * average(20, volume)'
)";
}

}  // namespace vsl::chart
