// velkor-tool as a careless or hostile user drives it: no command loses a file it replaces, packs
// its own output, writes through a symbolic link, waits on a pipe, reads an endless device or aborts
// on an input that asks for too much memory.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/MixId.h"
#include "archive/MixWriter.h"
#include "testutil/DemoDataDir.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"

namespace fs = std::filesystem;

using testutil::LineCount;
using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

// The command run in a child process whose files may not grow past `limit` bytes, as on a full disk
// or past a quota. The child's exit status.
int RunWithFileSizeLimit(const TToolArgs& args, uint64_t limit) {
  return testutil::WithFileSizeLimit(limit, [&args] {
    std::ostringstream out, err;
    return RunTool(args, out, err);
  });
}

using testutil::Bytes;

std::vector<uint8_t> EncryptedArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  TMixWriter w;
  for (const auto& [name, data] : entries) EXPECT_TRUE(w.Add(name, data));
  w.SetNamesEntry(true);
  std::vector<uint8_t> out;
  EXPECT_TRUE(w.Encrypted(DefaultBlowfishKey(), out));
  return out;
}

}  // namespace

// `mix build a.txt a.txt b.txt` truncated a.txt before reading it and stored an empty entry, with exit 0.
TEST(ToolFileSafety, BuildRefusesToPackItsOwnOutput) {
  for (const bool encrypted : {false, true}) {
    testutil::TempDir dir;
    SCOPED_TRACE(encrypted ? "encrypted" : "plain");
    const std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    testutil::WriteFile(a, "alpha");
    testutil::WriteFile(b, "beta");
    fs::create_hard_link(a, dir.file("alias.txt"));
    struct Row {
      const char* what;
      std::string out;
      std::vector<std::string> files;
      std::string message;
    };
    const std::vector<Row> rows = {
        {"output named among the files", a, {a, b}, "it is that archive itself"},
        {"output reached through a hard link", a, {b, dir.file("alias.txt")}, "it is that archive itself"},
        {"a new archive packing itself", dir.file("self.mix"), {dir.file("self.mix")}, "Can't open file"},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(r.what);
      TToolArgs args = {"mix", "build"};
      if (encrypted) args.push_back("--encrypted");
      args.push_back(r.out);
      args.insert(args.end(), r.files.begin(), r.files.end());
      const TToolRun run = RunToolHere(args);
      EXPECT_EQ(run.code, 1);
      EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
      EXPECT_EQ(LineCount(run.err), 1) << run.err;
    }
    EXPECT_EQ(testutil::ReadFile(a), "alpha");
    EXPECT_EQ(testutil::ReadFile(b), "beta");
    EXPECT_FALSE(fs::exists(dir.file("self.mix")));
  }
}

// A missing, directory, pipe or device input used to delete an existing plain OUT; a pipe blocked.
TEST(ToolFileSafety, BuildChecksEveryInputBeforeTouchingTheOldArchive) {
  testutil::TempDir dir;
  const std::string good = dir.file("good.ini");
  testutil::WriteFile(good, "[General]\r\n");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const std::string out = dir.file("old.mix");
  const std::string old = "the old archive";
  const std::vector<std::string> bad = {dir.file("missing.bin"), dir.file("folder"), dir.file("pipe"), "/dev/zero"};
  for (const bool encrypted : {false, true})
    for (const std::string& input : bad) {
      SCOPED_TRACE(input + (encrypted ? " (encrypted)" : ""));
      testutil::WriteFile(out, old);
      TToolArgs args = {"mix", "build"};
      if (encrypted) args.push_back("--encrypted");
      args.insert(args.end(), {out, good, input});
      const TToolRun run = RunToolHere(args);
      EXPECT_EQ(run.code, 1);
      EXPECT_NE(run.err.find("Can't open file " + input + "."), std::string::npos) << run.err;
      EXPECT_EQ(testutil::ReadFile(out), old);
    }
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 4);  // no temporary file left behind
}

// Each command that writes a file, on a disk that fills up half way: the old file stays whole and
// the command fails. Without the limit the same command succeeds, so the limit is the only fault.
TEST(ToolFileSafety, AFailedWriteLeavesEveryOldFileWhole) {
  testutil::TempDir dir;
  const std::string& data = testutil::DemoDataDir();
  const std::string big(20000, 'x');
  testutil::WriteFile(dir.file("big.bin"), big);
  testutil::WriteBytes(dir.file("entries.mix"), EncryptedArchive({{"big.bin", Bytes(big)}}));
  fs::create_directory(dir.path() / "extracted");
  fs::create_directory(dir.path() / "demo");
  const std::string scenario = testutil::Fixture("scenario/iron_pass.ini");
  struct Row {
    const char* what;
    std::string target;  // the file the command replaces
    TToolArgs args;
  };
  const std::vector<Row> rows = {
      {"mix build", dir.file("out.mix"), {"mix", "build", dir.file("out.mix"), dir.file("big.bin")}},
      {"mix build --encrypted", dir.file("enc.mix"),
       {"mix", "build", "--encrypted", dir.file("enc.mix"), dir.file("big.bin")}},
      {"mix extract", dir.file("extracted/big.bin"),
       {"mix", "extract", dir.file("entries.mix"), "big.bin", "-d", dir.file("extracted")}},
      {"render -o", dir.file("map.png"), {"render", scenario, "--data", data, "-o", dir.file("map.png")}},
      {"mix sheet -o", dir.file("sheet.png"), {"mix", "sheet", data + "/conquer.mix", "-o", dir.file("sheet.png")}},
      {"demodata", dir.file("demo/vorn1.mix"), {"demodata", dir.file("demo")}},
      {"scenario resave", dir.file("resaved.ini"), {"scenario", "resave", scenario, dir.file("resaved.ini")}},
  };
  const std::string old = "old contents";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    testutil::WriteFile(r.target, old);
    EXPECT_NE(RunWithFileSizeLimit(r.args, 1024), 0);
    EXPECT_EQ(testutil::ReadFile(r.target), old);
    EXPECT_EQ(RunWithFileSizeLimit(r.args, RLIM_INFINITY), 0);
    EXPECT_NE(testutil::ReadFile(r.target), old);
  }
  for (const fs::path& d : {dir.path(), dir.path() / "extracted", dir.path() / "demo"})
    for (const auto& e : fs::directory_iterator(d))
      EXPECT_NE(e.path().filename().string().rfind(".velkor-", 0), 0u) << "temporary file left: " << e.path();
}

// `mix extract -d DIR` followed a symbolic link standing in DIR and overwrote the file outside.
TEST(ToolFileSafety, ExtractNeverWritesThroughASymbolicLink) {
  testutil::TempDir dir;
  testutil::WriteBytes(dir.file("a.mix"), EncryptedArchive({{"rules.ini", Bytes("from the archive")}}));
  fs::create_directory(dir.path() / "outside");
  fs::create_directory(dir.path() / "into");
  const std::string victim = dir.file("outside/precious.txt");
  testutil::WriteFile(victim, "precious");
  fs::create_symlink(victim, dir.file("into/rules.ini"));
  const TToolRun run = RunToolHere({"mix", "extract", dir.file("a.mix"), "rules.ini", "-d", dir.file("into")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(testutil::ReadFile(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(dir.file("into/rules.ini")));
  EXPECT_EQ(testutil::ReadFile(dir.file("into/rules.ini")), "from the archive");

  // An entry named like the archive, extracted beside it, would replace the archive itself.
  const std::vector<uint8_t> self = EncryptedArchive({{"self.mix", Bytes("entry")}, {"b.txt", Bytes("b")}});
  testutil::WriteBytes(dir.file("self.mix"), self);
  const TToolRun refused = RunToolHere({"mix", "extract", dir.file("self.mix"), "self.mix", "b.txt", "-d", dir.str()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("it is the archive being read"), std::string::npos) << refused.err;
  EXPECT_EQ(testutil::ReadBytes(dir.file("self.mix")), self);
  EXPECT_EQ(testutil::ReadFile(dir.file("b.txt")), "b");
}

// /dev/zero exhausted the memory and a pipe blocked forever; now one line says why, at once.
TEST(ToolFileSafety, InputsAreRegularFilesOfBoundedSize) {
  testutil::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder");
  {
    // One byte past the limit for scenarios and rules files.
    std::FILE* f = std::fopen(dir.file("huge.ini").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, (16L << 20), SEEK_SET), 0);
    ASSERT_EQ(std::fputc('x', f), 'x');
    std::fclose(f);
  }
  struct Row {
    std::string path;
    std::string reason;
  };
  const std::vector<Row> rows = {
      {"/dev/zero", "not a regular file"},
      {dir.file("pipe"), "not a regular file"},
      {dir.file("folder"), "Is a directory"},
      {dir.file("huge.ini"), "larger than 16 MB"},
  };
  for (const Row& r : rows)
    for (const std::string command : {"check", "resave"}) {
      SCOPED_TRACE(command + " " + r.path);
      TToolArgs args = {"scenario", command, r.path};
      if (command == "resave") args.push_back(dir.file("out.ini"));
      const TToolRun run = RunToolHere(args);
      EXPECT_EQ(run.code, 2);
      EXPECT_EQ(LineCount(run.err), 1) << run.err;
      EXPECT_NE(run.err.find("cannot read " + r.path + ": " + r.reason), std::string::npos) << run.err;
      EXPECT_FALSE(fs::exists(dir.file("out.ini")));
    }
  for (const std::string& archive : {std::string("/dev/zero"), dir.file("pipe")}) {
    SCOPED_TRACE(archive);
    EXPECT_EQ(RunToolHere({"mix", "list", archive}).code, 1);
    EXPECT_EQ(RunToolHere({"mix", "sheet", archive, "-o", dir.file("s.png")}).code, 2);
  }
}

// The temporary name used to add characters to the output's name: 248..255-byte names failed.
TEST(ToolFileSafety, ResaveWritesOutputNamesOfEveryValidLength) {
  testutil::TempDir dir;
  const std::string scenario = testutil::Fixture("scenario/iron_pass.ini");
  for (const size_t length : {size_t{248}, size_t{255}}) {
    SCOPED_TRACE(length);
    const std::string out = dir.file(std::string(length - 4, 's') + ".ini");
    const TToolRun run = RunToolHere({"scenario", "resave", scenario, out});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(testutil::ReadFile(out), testutil::ReadFile(testutil::Fixture("scenario/iron_pass.resaved.ini")));
  }
}

// C1 bytes (0x80..0x9F) in archive names reached the terminal, which acts on them as controls.
TEST(ToolFileSafety, ListShowsEveryControlByteOfANameEscaped) {
  testutil::TempDir dir;
  const std::vector<std::string> names = {std::string("A\x1B" "B"), std::string("C\x85" "D"), std::string("E\x9B" "F"),
                                          std::string("G\x7F" "H"), std::string("I\xA0J")};
  const std::vector<std::string> shown = {"A?B", "C?D", "E?F", "G?H", "I\xA0J"};
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
  for (const std::string& n : names) entries.push_back({n, Bytes("x")});
  testutil::WriteBytes(dir.file("names.mix"), EncryptedArchive(entries));
  const TToolRun run = RunToolHere({"mix", "list", dir.file("names.mix")});
  ASSERT_EQ(run.code, 0) << run.err;
  for (const unsigned char c : run.out) EXPECT_FALSE(c < 0x20 && c != '\n') << int(c);
  for (const unsigned char c : run.out) EXPECT_FALSE(c >= 0x7F && c <= 0x9F) << int(c);
  for (const std::string& s : shown) EXPECT_NE(run.out.find(" " + s + "\n"), std::string::npos) << s;
}

// What a command lets escape, a failed allocation above all, used to abort the program.
TEST(ToolFileSafety, AnEscapingExceptionIsAOneLineError) {
  RegisterToolCommand({"test-throw memory", "", "", [](const TToolArgs&, std::ostream&, std::ostream&) -> int {
                         throw std::bad_alloc();
                       }});
  RegisterToolCommand({"test-throw other", "", "", [](const TToolArgs&, std::ostream&, std::ostream&) -> int {
                         throw std::runtime_error("broken input");
                       }});
  struct Row {
    const char* word;
    std::string line;
  };
  for (const Row& r : {Row{"memory", "velkor-tool test-throw memory: not enough memory for this input\n"},
                       Row{"other", "velkor-tool test-throw other: broken input\n"}}) {
    const TToolRun run = RunToolHere({"test-throw", r.word});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, r.line);
  }
}

// A scenario read from the scenario archive is held to the limit of a scenario file: an entry of up to
// 4 GiB would otherwise be read whole into memory.
TEST(ToolFileSafety, ArchiveScenariosAreHeldToTheDocumentLimit) {
  testutil::TempDir dir;
  for (const auto& e : fs::directory_iterator(testutil::DemoDataDir()))
    fs::copy_file(e.path(), dir.path() / e.path().filename());
  const std::vector<uint8_t> huge((16u << 20) + 1, ' ');
  testutil::WriteBytes(dir.file("general.mix"), EncryptedArchive({{"scx99ea.ini", huge}}));
  const TToolRun run = RunToolHere({"render", "mix:scx99ea.ini", "--data", dir.str(), "-o", dir.file("map.png")});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("cannot read scx99ea.ini from the scenario archive: larger than 16 MB"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(dir.file("map.png")));
}
