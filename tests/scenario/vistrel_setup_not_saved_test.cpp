// A setup that cannot be saved (a settings file that may not be replaced, a full disk)
// is said so under the chart's menu, in the title box's words, and stays for the run.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/scenario/vistrel_chart_support.h"

namespace vsl::testing {
namespace {

// Makes a file one that no rename may replace (the immutable flag, which even the
// superuser's writes obey) for as long as it lives; ok() is false where the file system
// has no such flag.
class ImmutableFile {
public:
    explicit ImmutableFile(std::filesystem::path file) : file_(std::move(file)) { ok_ = setFlag(true); }
    ~ImmutableFile() {
        if (ok_) setFlag(false);
    }
    bool ok() const { return ok_; }

private:
    bool setFlag(bool on) {
        const int descriptor = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return false;
        int flags = 0;
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }
    std::filesystem::path file_;
    bool ok_ = false;
};

TEST(VistrelSetupNotSaved, TheChartSaysSoAndEscKeepsTheSetupTyped) {
    ChartRun run(chartSettings("GOOG"));
    const ImmutableFile locked(run.dir / "vistrel.cfg");
    if (!locked.ok()) GTEST_SKIP() << "this file system cannot make a file immutable";
    // F10, and a PgDn flip from MSFT to the next file.
    run.run("msft{F10}{text chart.txt}{Esc}{text setup.txt}{F10}{PgDn}{text flipped.txt}");
    const std::string notice = dumpRow(run.file("chart.txt"), 2);
    EXPECT_TRUE(notice.starts_with("Settings not saved: ")) << notice;
    EXPECT_NE(notice.find("Cannot replace"), std::string::npos) << notice;
    EXPECT_NE(run.file("setup.txt").find("MSFT"), std::string::npos) << "the setup typed, not the file's GOOG";
    EXPECT_EQ(run.file("setup.txt").find("GOOG"), std::string::npos);
    EXPECT_TRUE(dumpRow(run.file("flipped.txt"), 2).starts_with("Settings not saved: "));
    EXPECT_EQ(run.file("vistrel.cfg"), chartSettings("GOOG"));
}

}  // namespace
}  // namespace vsl::testing
