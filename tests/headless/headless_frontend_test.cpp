#include "frontends/headless/headless_frontend.h"

#include <gtest/gtest.h>

#include "shared/services/machine.h"
#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

HeadlessFrontend frontendFor(const char* script) {
    auto parsed = parseKeyScript(script);
    // EXPECT is used because ASSERT needs a function returning void; after a bad script the test
    // goes on, with the parser's message in its output.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return HeadlessFrontend(HeadlessOptions{parsed.items, "", ""});
}

TEST(HeadlessFrontend, ReleasesKeysOnlyWhenTheProgramWaits) {
    HeadlessFrontend frontend = frontendFor("ab");
    Machine machine(frontend);
    // A poll in the middle of work takes nothing from the script.
    EXPECT_FALSE(machine.pollKey().has_value());
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('a'));
    EXPECT_FALSE(machine.pollKey().has_value());
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('b'));
    // Two key waits without a hold cost no program time.
    EXPECT_DOUBLE_EQ(frontend.now(), 0.0);
    // With the script used up, an untimed wait could never return, so it ends the run by throwing.
    EXPECT_THROW(machine.waitKey(), RunEnded);
}

TEST(HeadlessFrontend, APauseReleasesAKeyThatStaysInTheBuffer) {
    HeadlessFrontend frontend = frontendFor("xy");
    Machine machine(frontend);
    machine.pause(3);
    EXPECT_DOUBLE_EQ(frontend.now(), 3.0);
    // The pause let one key into the buffer; the next wait takes it, then the script goes on.
    EXPECT_EQ(machine.pollKey(), Key::ofCharacter('x'));
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('y'));
}

TEST(HeadlessFrontend, WaitHoldsTheNextKeyOnTheProgramClock) {
    HeadlessFrontend frontend = frontendFor("{wait 5}k");
    Machine machine(frontend);
    // A timed wait shorter than the hold ends without a key; the clock jumps to its end.
    EXPECT_FALSE(machine.waitKeyFor(2).has_value());
    EXPECT_DOUBLE_EQ(frontend.now(), 2.0);
    // The hold runs on across waits instead of starting afresh: 2 + 2 seconds are spent, so 1 of
    // the 5 is left.
    EXPECT_FALSE(machine.waitKeyFor(2).has_value());
    EXPECT_DOUBLE_EQ(frontend.now(), 4.0);
    // A wait for a key goes on to the end of the hold.
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('k'));
    EXPECT_DOUBLE_EQ(frontend.now(), 5.0);
}

TEST(HeadlessFrontend, AWaitBeforeADumpRecordsTheScreenThatMuchLater) {
    testing::TempDir dir;
    const std::string file = (dir / "t.txt").string();
    HeadlessFrontend frontend = frontendFor(("{wait 5}{text " + file + "}k").c_str());
    Machine machine(frontend);
    machine.setTextMode();
    // A program counting seconds with timed waits, as a countdown does.
    std::optional<Key> key;
    int second = 0;
    // Each number is printed before its one-second wait, so "5" goes up at 4 seconds and the fifth
    // wait reaches the dump and the key at 5. The limit of 10 ends the loop if no key comes.
    while (!key && second < 10) {
        machine.locate(1, 1);
        machine.print(std::to_string(++second));
        key = machine.waitKeyFor(1);
    }
    EXPECT_EQ(key, Key::ofCharacter('k'));
    EXPECT_EQ(second, 5);
    EXPECT_EQ(testing::readFile(file).substr(0, 1), "5") << "the screen as it was when five seconds had passed";
}

TEST(HeadlessFrontend, TimedWaitWithTheScriptUsedUpEndsAtItsTime) {
    HeadlessFrontend frontend = frontendFor("");
    Machine machine(frontend);
    // Unlike an untimed wait, this one can end without a key, so an empty script does not throw.
    EXPECT_FALSE(machine.waitKeyFor(1.5).has_value());
    EXPECT_DOUBLE_EQ(frontend.now(), 1.5);
    machine.pause(3);
    EXPECT_DOUBLE_EQ(frontend.now(), 4.5);
}

TEST(HeadlessFrontend, DumpsRecordTheScreenBeforeTheNextKey) {
    testing::TempDir dir;
    const std::string file = (dir / "t.txt").string();
    HeadlessFrontend frontend = frontendFor(("a{text " + file + "}b").c_str());
    Machine machine(frontend);
    frontend.attach(machine.display());
    machine.setTextMode();
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('a'));
    machine.locate(1, 1);
    machine.print("after a");
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('b'));
    const std::string dump = testing::readFile(file);
    // 25 rows of 80 characters, each with a line feed.
    ASSERT_EQ(dump.size(), 25u * 81u);
    EXPECT_EQ(dump.substr(0, 81), "after a" + std::string(73, ' ') + "\n");
}

// A dump or a picture asked for at a name where a link was planted replaces the link and
// leaves the file it pointed to as it was.
TEST(HeadlessFrontend, DumpsAndPicturesReplaceALinkAtTheirName) {
    testing::TempDir dir;
    testing::writeFile(dir / "precious", "kept");
    for (const char* name : {"t.txt", "s.png", "p.bin"}) std::filesystem::create_symlink(dir / "precious", dir / name);
    const auto in = [&](const char* name) { return (dir / name).string(); };
    HeadlessFrontend frontend = frontendFor(("a{text " + in("t.txt") + "}{pixels " + in("p.bin") + "}b").c_str());
    Machine machine(frontend);
    frontend.attach(machine.display());
    machine.setTextMode();
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('a'));
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('b'));
    std::string error;
    ASSERT_TRUE(writeScreenshot(machine.display(), in("s.png"), &error)) << error;
    EXPECT_EQ(testing::readFile(dir / "precious"), "kept");
    for (const char* name : {"t.txt", "s.png", "p.bin"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(dir / name)) << name;
        EXPECT_GT(std::filesystem::file_size(dir / name), 100u) << name;
    }
}

TEST(HeadlessFrontend, HandsTheRestOfTheScriptToTheNextProgram) {
    auto parsed = parseKeyScript("a{F2}d{Enter}");
    HeadlessFrontend frontend(HeadlessOptions{parsed.items, "s.png", "t.txt"});
    Machine machine(frontend);
    EXPECT_EQ(machine.waitKey(), Key::ofCharacter('a'));
    const auto args = frontend.handoverArguments();
    const std::vector<std::string> expected = {"--frontend=headless", "--keys", "{f2}d{enter}", "--screenshot", "s.png",
                                               "--text-dump",         "t.txt"};
    EXPECT_EQ(args, expected);
}

}  // namespace
}  // namespace vsl
