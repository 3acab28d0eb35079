// What a family meets on a desktop: the settings file a parent writes, the picture that keeps
// its shape in any window, and the grown-ups' gate.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/family_settings.h"
#include "desktop/frame_layout.h"
#include "desktop/options.h"
#include "desktop/parental_gate.h"
#include "engine/files.h"

namespace fs = std::filesystem;

namespace {

// --- settings file ---------------------------------------------------------------------------

TEST(FamilySettings, EveryKeySetsItsOptionAndCommentsAndBlanksAreSkipped) {
  desk::Options o;
  std::string error;
  // The text mixes spellings the parser has to accept: blanks before and after a setting, a
  // carriage return, no spaces round the equals sign, and on, yes and 1 alike for a switch that is
  // on.
  ASSERT_TRUE(
      desk::applySettingsText("# a parent's file\n"
                              "\n"
                              "sound = off\n"
                              "  music-volume=40  \r\n"
                              "kiosk = on\n"
                              "hide-cursor = yes\n"
                              "fullscreen = 1\n"
                              "window-size = 900x1200\n"
                              "aspect = stretch\n"
                              "more-games = https://example.org/games\n",
                              o, error))
      << error;
  // The file speaks of sound and the option of mute, so the value turns over on the way: off in
  // the file is true here.
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.musicVolume, 40);
  EXPECT_TRUE(o.kiosk);
  EXPECT_TRUE(o.hideCursor);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.width, 900);
  EXPECT_EQ(o.height, 1200);
  EXPECT_FALSE(o.sizeGiven);  // a replay's recorded size still wins over the file
  EXPECT_EQ(o.aspect, desk::Options::Aspect::Stretch);
  EXPECT_EQ(o.host.moreGamesUrl, "https://example.org/games");
}

TEST(FamilySettings, ABadLineRejectsTheWholeFileWithItsLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"kiosk = on\nsound\n", "line 2: expected key = value"},
      {"sound = loud\n", "line 1: sound takes on or off"},
      {"music-volume = 101\n", "line 1: music-volume takes a whole number from 0 to 100"},
      {"window-size = 0x800\n", "line 1: window-size takes WIDTHxHEIGHT, for example 600x800"},
      {"aspect = square\n", "line 1: aspect takes fit or stretch"},
      // Only web pages: a setting must not make the browser open a file or another program.
      {"more-games = file:///etc/passwd\n", "line 1: more-games takes a web address"},
      {"more-games = https://a b\n", "line 1: more-games takes a web address"},
      {"\n\nvolume = 3\n", "line 3: unknown key \"volume\""},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so that nothing set by one text can be mistaken for the work of
    // the next.
    desk::Options o;
    std::string error;
    EXPECT_FALSE(desk::applySettingsText(c.text, o, error)) << c.text;
    // Searching backwards from position 0 matches only at the start, so the expected text is a
    // prefix and the message may go on after it.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    // The first case is the one that tests this: its good kiosk line stands before the bad one, so
    // a parser that applied lines as it read them would leave kiosk on.
    EXPECT_FALSE(o.kiosk) << "nothing of a rejected file is applied";
  }
}

// A settings folder of its own for each test, through the variables the program reads.
class SettingsFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test programs running side by side, and the tests
    // within one, out of each other's folders.
    root_ = fs::temp_directory_path() /
            ("family_test_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder left by a run that died is cleared before
    // use.
    fs::remove_all(root_);
    setenv("XDG_CONFIG_HOME", (root_ / "home").c_str(), 1);
    // The list is separated by colons and its order matters: site stands before vendor and so has
    // the higher rank.
    setenv("XDG_CONFIG_DIRS",
           ((root_ / "site").string() + ":" + (root_ / "vendor").string()).c_str(), 1);
  }
  void TearDown() override {
    fs::remove_all(root_);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_CONFIG_DIRS");
  }
  // Takes home, site or vendor as the folder and replaces the whole file. The stream is a
  // temporary that closes at the end of its statement, so the text is written out before a test
  // loads it.
  void write(const std::string& folder, const std::string& text) {
    fs::create_directories(root_ / folder / "tinyclinic");
    std::ofstream(root_ / folder / "tinyclinic" / "settings.conf") << text;
  }
  // Gives back the text exactly as stored, comments and blank lines included; a file that is not
  // there reads as an empty string.
  std::string userFile() const {
    std::ifstream in(root_ / "home" / "tinyclinic" / "settings.conf");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Loads over whatever the options already hold and returns the loader's complaints in order; an
  // empty list means it had none.
  std::vector<std::string> load(desk::Options& o) {
    std::vector<std::string> reports;
    desk::loadSettingsFiles(o, [&](const std::string& line) { reports.push_back(line); });
    return reports;
  }
  fs::path root_;
};

TEST_F(SettingsFolders, SystemDefaultsComeFirstTheFirstFolderWinsAndTheUsersFileLast) {
  write("vendor", "kiosk = on\nmusic-volume = 10\naspect = stretch\n");
  write("site", "music-volume = 20\nhide-cursor = on\n");
  write("home", "music-volume = 30\n");
  desk::Options o;
  // music-volume stands in all three files and ends at home's 30. kiosk and aspect come from
  // vendor alone and hide-cursor from site alone, so a file of higher rank replaces just the keys
  // it names.
  EXPECT_TRUE(load(o).empty());
  EXPECT_TRUE(o.kiosk);
  EXPECT_TRUE(o.hideCursor);
  EXPECT_EQ(o.aspect, desk::Options::Aspect::Stretch);
  EXPECT_EQ(o.musicVolume, 30);

  // The command line is parsed over what the files set, for this run only.
  const char* argv[] = {"tinyclinic", "--no-kiosk", "--music-volume", "75"};
  std::ostringstream err;
  // The count of 4 includes the program's name. The options go in as the files left them, which is
  // why hideCursor, not named here, is still set afterwards.
  ASSERT_TRUE(desk::parseOptions(4, argv, o, err)) << err.str();
  EXPECT_FALSE(o.kiosk);
  EXPECT_EQ(o.musicVolume, 75);
  EXPECT_TRUE(o.hideCursor);
}

TEST_F(SettingsFolders, ADamagedUserFileIsReportedInOneLineAndTheDefaultsBeforeItStay) {
  write("site", "kiosk = on\n");
  // The first line is good and the second is not. The \x02 escape ends at the g because that is no
  // hex digit; a word starting with a to f would be swallowed into the escape.
  write("home", "sound = off\n\x01\x02garbage\n");
  desk::Options o;
  std::vector<std::string> reports = load(o);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("settings.conf: line 2"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("using the defaults"), std::string::npos) << reports[0];
  // The site file's kiosk stays, while the good sound line of the damaged file is dropped along
  // with the rest of it.
  EXPECT_TRUE(o.kiosk);
  EXPECT_FALSE(o.mute);
}

TEST_F(SettingsFolders, TheSoundChoiceReplacesItsLineAndKeepsEveryOtherLine) {
  std::string error;
  // No file yet: one is made with a note and the sound line.
  ASSERT_TRUE(desk::saveSoundSetting(false, error)) << error;
  desk::Options o;
  EXPECT_TRUE(load(o).empty());
  // The argument of saveSoundSetting says whether sound is on, so saving false comes back as mute.
  EXPECT_TRUE(o.mute);

  write("home", "# my choices\nkiosk = on\nsound = off\n\n# end\n");
  ASSERT_TRUE(desk::saveSoundSetting(true, error)) << error;
  EXPECT_EQ(userFile(), "# my choices\nkiosk = on\nsound = on\n\n# end\n");
  EXPECT_FALSE(fs::exists(root_ / "home" / "tinyclinic" / "settings.conf.tmp"));
}

// --- the picture's place in the window --------------------------------------------------------

TEST(FrameLayout, FitKeepsTheDesignsShapeCentredAndStretchFillsTheWindow) {
  const eng::Size design{768, 1024};
  struct Case {
    int w, h;
    desk::Options::Aspect aspect;
    // The window's width and height, then the picture's left, top, width and height within it.
    desk::FrameLayout expected;
  };
  using A = desk::Options::Aspect;
  // Fit takes the largest 3:4 picture the window holds and halves what is left over. At 1920x1080
  // the height limits it: 1080 * 768 / 1024 = 810 wide, (1920 - 810) / 2 = 555 on the left. At
  // 600x1000 the width does: 800 high, 100 above.
  const Case cases[] = {
      {1920, 1080, A::Fit, {1920, 1080, 555, 0, 810, 1080}},  // a landscape screen: bars beside
      {600, 1000, A::Fit, {600, 1000, 0, 100, 600, 800}},     // taller than 3:4: bars above, below
      {600, 800, A::Fit, {600, 800, 0, 0, 600, 800}},         // exactly the design's shape
      {1920, 1080, A::Stretch, {1920, 1080, 0, 0, 1920, 1080}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(desk::FrameLayout::compute(c.w, c.h, design, c.aspect), c.expected)
        << c.w << "x" << c.h;
}

TEST(FrameLayout, TheBarsTakeNoTouchAndADragOntoThemStaysAtThePicturesEdge) {
  // The empty braces give the aspect whose value is zero, and the numbers below need it to be Fit.
  // The picture then covers x from 555 to 1365 over the full height.
  desk::FrameLayout l = desk::FrameLayout::compute(1920, 1080, {768, 1024}, {});
  EXPECT_FALSE(l.contains({100, 500}));
  EXPECT_FALSE(l.contains({1900, 500}));
  EXPECT_TRUE(l.contains({960, 540}));
  // Picture positions are window pixels from the picture's corner, not design units: 960 - 555 =
  // 405. Outside it each axis is clamped by itself: x 100 gives -455 and becomes 0 while y stays
  // 500, and x 1900 gives 1345 and becomes 810.
  EXPECT_EQ(l.toPicture({960, 540}), (eng::Vec2{405, 540}));
  EXPECT_EQ(l.toPicture({100, 500}), (eng::Vec2{0, 500}));
  EXPECT_EQ(l.toPicture({1900, 2000}), (eng::Vec2{810, 1080}));
}

// --- the grown-ups' gate ----------------------------------------------------------------------

class ParentalGateTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::setAssetRoot(TC_ASSET_DIR); }
};

TEST_F(ParentalGateTest, SpellsTheNumberAsAGrownUpReadsIt) {
  const std::pair<int, const char*> cases[] = {
      {100, "one hundred"},
      {105, "one hundred five"},
      {112, "one hundred twelve"},
      {340, "three hundred forty"},
      {472, "four hundred seventy-two"},
      {999, "nine hundred ninety-nine"},
  };
  for (auto [n, words] : cases) EXPECT_EQ(desk::ParentalGate::inWords(n), words);
}

TEST_F(ParentalGateTest, OnlyTheShownNumberPassesAndAnythingElseGoesBackToTheGame) {
  using S = desk::ParentalGate::State;
  struct Case {
    const char* keys;  // '<' takes a digit back, 'x' is the back key
    S state;
  };
  // The third digit settles the gate without an enter key, so 47 is still open and 4728 has passed
  // before the 8 arrives. 41<72 runs 4, 41, 4, 47, 472; taking back with nothing entered does no
  // harm.
  const Case cases[] = {
      {"472", S::Passed},   {"47", S::Open},
      {"471", S::Closed},  // one try: a child pressing keys has one chance in 900
      {"41<72", S::Passed}, {"<<472", S::Passed},
      {"4x", S::Closed},    {"4728", S::Passed},  // nothing after the gate has settled changes it
  };
  for (const Case& c : cases) {
    // A settled gate stays settled, so each case needs one of its own.
    desk::ParentalGate gate(472);
    for (const char* k = c.keys; *k; ++k) gate.key(*k == '<' ? '\b' : *k == 'x' ? 27 : *k);
    EXPECT_EQ(gate.state(), c.state) << c.keys;
  }
}

TEST_F(ParentalGateTest, ItsKeypadAndCloseButtonAnswerTouchesAndTheRestOfTheScreenDoesNot) {
  desk::ParentalGate gate(305);
  for (eng::Vec2 p : {eng::Vec2{20, 20}, eng::Vec2{384, 760}, eng::Vec2{750, 1000}}) gate.touch(p);
  EXPECT_EQ(gate.entered(), "");
  // keyPosition takes the same codes as key. The entry runs 3, empty, 3, 30, and stops short of a
  // third digit, which would settle the gate before the close button is tried.
  for (char c : std::string("3")) gate.touch(gate.keyPosition(c));
  gate.touch(gate.keyPosition('\b'));
  for (char c : std::string("30")) gate.touch(gate.keyPosition(c));
  EXPECT_EQ(gate.entered(), "30");
  gate.touch(gate.keyPosition(27));
  EXPECT_EQ(gate.state(), desk::ParentalGate::State::Closed);
}

TEST_F(ParentalGateTest, TimesOutBackToTheGameAfterTwentySecondsWithoutInput) {
  desk::ParentalGate gate(123);
  // At 60 steps a second the limit is 1200 steps. After 1140 the key starts the count again, so
  // 1199 more leave the gate open, though 2339 have passed in all, and the next one closes it.
  for (int i = 0; i < 19 * 60; ++i) gate.step();
  gate.key('1');  // input starts the wait again
  for (int i = 0; i < 20 * 60 - 1; ++i) gate.step();
  EXPECT_EQ(gate.state(), desk::ParentalGate::State::Open);
  gate.step();
  EXPECT_EQ(gate.state(), desk::ParentalGate::State::Closed);
}

// --- what a parent reads -----------------------------------------------------------------------

std::string readSource(const std::string& path) {
  // A file that cannot be opened gives empty text, so the caller then reports its names as not
  // found.
  std::ifstream in(fs::path(TC_SOURCE_DIR) / path);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // The manual page writes a hyphen as "\-".
  for (size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(FamilyDocs, EveryFlagOfTheHelpAndEverySettingsKeyIsInTheReadmeAndTheManual) {
  const std::string help = desk::usage();
  std::vector<std::string> names;
  for (size_t at = 0; (at = help.find("--", at)) != std::string::npos;) {
    // A flag ends at the first character that is neither a small letter nor a hyphen. If the help
    // ends with a flag, end is npos: substr takes the rest and the next find stops the loop.
    size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
    names.push_back(help.substr(at, end - at));
    at = end;
  }
  for (const desk::SettingKey& k : desk::settingKeys()) {
    // The trailing space marks a settings key among the flags; the loop below tells the two apart
    // by it.
    names.push_back(std::string(k.key) + " = ");
    EXPECT_NE(help.find(names.back()), std::string::npos) << k.key;
  }
  // Guards the loop below, which would pass without checking anything if the scan of the help came
  // up empty.
  ASSERT_GT(names.size(), 20u);
  const std::string readme = readSource("README.md"),
                    manual = readSource("desktop/data/tinyclinic.6.in");
  for (const std::string& name : names) {
    // The README's table writes a key as `key`; the manual as "key = ...".
    std::string inReadme = name.back() == ' ' ? "`" + name.substr(0, name.size() - 3) + "`" : name;
    EXPECT_NE(readme.find(inReadme), std::string::npos) << name << " is not in README.md";
    // Cutting the last three characters leaves the bare key, so "music-volume = " is looked up as
    // music-volume " = with the quote that closes the key in the manual's source. A flag is looked
    // up as it stands.
    std::string inManual = name.back() == ' ' ? name.substr(0, name.size() - 3) + " \" = " : name;
    EXPECT_NE(manual.find(inManual), std::string::npos) << name << " is not in the manual";
  }
}

}  // namespace
