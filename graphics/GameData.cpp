#include "graphics/GameData.h"

#include <filesystem>
#include <functional>
#include <cstdio>
#include <iterator>
#include <vector>
#include <system_error>

#include "core/Messages.h"
#include "core/ReadWholeFile.h"

namespace {

namespace fs = std::filesystem;

// The archive file names.
constexpr const char* CombinedName = "vorn.mix";
constexpr const char* DesertName = "desert.mix";
constexpr const char* SnowName = "snow.mix";
constexpr const char* WinterName = "winter.mix";
constexpr const char* ConquerName = "conquer.mix";
constexpr const char* GeneralName = "general.mix";
constexpr const char* Vorn1Name = "vorn1.mix";
constexpr const char* HiresName = "hires.mix";
constexpr const char* Vorn2Name = "vorn2.mix";
constexpr const char* ExpandName = "expand.mix";
constexpr const char* ExpansionHiresName = "hires1.mix";

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool Opened(const std::unique_ptr<TMixFile>& mix) { return mix && mix->Status == TMixFile::StatusOk; }

std::string Sentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// Why a required archive did not open, from what the archive reader said while opening it.
std::string FailureReason(const TMixFile& mix, const std::vector<std::string>& said) {
  if (mix.Status == TMixFile::StatusCantOpen && !mix.Parent) {
    // The reader only says that it could not; the file system says why.
    std::string error;
    if (std::FILE* f = OpenRegularFile(mix.Name(), &error)) {
      std::fclose(f);
      error.clear();
    }
    if (!error.empty()) return Sentence(error);
  }
  if (mix.Status == TMixFile::StatusNotFound && mix.Parent) {
    return "No such entry.";
  }
  return said.empty() ? std::string("it could not be read.") : Sentence(said.front());
}

// Where an archive is: its file, or its entry name and the file (or entry) that holds it.
std::string ArchivePlace(const TMixFile& mix) {
  return mix.Parent ? mix.Name() + " in " + ArchivePlace(*mix.Parent) : mix.Name();
}

// Opens `name` found in `directory` as a file. A name that is not there is still opened (under its
// own name) so that the archive reports "Can't open file" and Status 1 as any unopenable file does.
std::unique_ptr<TMixFile> OpenFile(const std::string& directory, const std::string& name) {
  std::string path = FindFileNoCase(directory, name);
  if (path.empty()) path = WithTrailingSlash(directory) + name;
  return std::make_unique<TMixFile>(path);
}

}  // namespace

std::string WithTrailingSlash(const std::string& directory) {
  if (directory.empty() || directory.back() == '/') return directory;
  return directory + '/';
}

std::string FindFileNoCase(const std::string& directory, const std::string& name) {
  if (name.empty()) return {};
  const std::string dir = WithTrailingSlash(directory);
  // The usual case costs one look-up; only a miss walks the directory.
  if (IsRegularFile(fs::path(dir + name))) return dir + name;

  const std::string wanted = AsciiLower(name);
  std::string best;
  std::error_code error;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), error);
  if (error) return {};
  for (const fs::directory_entry& entry : it) {
    const std::string candidate = entry.path().filename().string();
    if (AsciiLower(candidate) != wanted) continue;
    if (!IsRegularFile(entry.path())) continue;
    // Directory order is the file system's; the smallest name makes the choice repeatable.
    if (best.empty() || candidate < best) best = candidate;
  }
  return best.empty() ? std::string() : dir + best;
}

bool TGameData::HasGameData(const std::string& directory) {
  const char* const separate[] = {ConquerName, WinterName, SnowName, DesertName, GeneralName};
  bool all = true;
  for (const char* name : separate) {
    if (FindFileNoCase(directory, name).empty()) {
      all = false;
      break;
    }
  }
  if (all) {
    GameDataLayout = LayoutSeparate;
    return true;
  }
  if (!FindFileNoCase(directory, CombinedName).empty()) {
    GameDataLayout = LayoutCombined;
    return true;
  }
  GameDataLayout = LayoutNotFound;
  return false;
}

bool TGameData::OpenDataSet(const std::string& mixPath1, const std::string& mixPath2) {
  CloseDataSet();
  if (GameDataLayout == LayoutNotFound) return false;

  // The archive reader's messages about a required archive are held back: the first archive that
  // fails is reported in one message saying which it is and why, and the others say nothing more.
  FailureMessage.clear();
  auto required = [this](std::unique_ptr<TMixFile>& role, const std::function<std::unique_ptr<TMixFile>()>& open) {
    TRecordingSink held;
    {
      TScopedMessageSink scope(&held);
      role = open();
    }
    if (Opened(role)) {
      for (const TRecordingSink::Entry& e : held.entries) Messages().Show(e.text, e.caption);
    } else if (FailureMessage.empty()) {
      FailureMessage = "The game archive " + ArchivePlace(*role) + " cannot be opened: " +
                       FailureReason(*role, held.Texts()) + " The editor cannot run without it.";
    }
  };

  const char* const main[] = {DesertName, SnowName, WinterName, ConquerName, GeneralName};
  std::unique_ptr<TMixFile>* const roles[] = {&DesertMix, &SnowMix, &WinterMix, &ConquerMix, &GeneralMix};
  if (GameDataLayout == LayoutCombined) {
    required(CombinedMix, [&] { return OpenFile(mixPath2, CombinedName); });
    for (size_t i = 0; i < std::size(main); ++i)
      required(*roles[i], [&] { return std::make_unique<TMixFile>(*CombinedMix, main[i]); });
  } else {
    for (size_t i = 0; i < std::size(main); ++i) required(*roles[i], [&] { return OpenFile(mixPath2, main[i]); });
  }

  required(Vorn1Mix, [&] { return OpenFile(mixPath1, Vorn1Name); });
  required(HiresMix, [&] { return std::make_unique<TMixFile>(*Vorn1Mix, HiresName); });

  // vorn2.mix is the expansion archive when it is there, damaged or not: only its absence lets
  // expand.mix stand in.
  std::string expansion = FindFileNoCase(mixPath1, Vorn2Name);
  if (expansion.empty()) expansion = FindFileNoCase(mixPath1, ExpandName);
  if (!expansion.empty()) {
    ExpansionMix = std::make_unique<TMixFile>(expansion);
    if (ExpansionMix->Status != TMixFile::StatusOk) {
      ShowMessage("Wrong 'expand.mix' or 'vorn2.mix");
      ExpansionMix.reset();
    }
  }

  const std::string expansionHires = FindFileNoCase(mixPath1, ExpansionHiresName);
  if (!expansionHires.empty()) {
    ExpansionHiresMix = std::make_unique<TMixFile>(expansionHires);
    if (ExpansionHiresMix->Status != TMixFile::StatusOk) {
      ShowMessage("Wrong 'hires1.mix'.");
      ExpansionHiresMix.reset();
    }
  }

  ScenarioMix = GeneralMix.get();

  if (FailureMessage.empty()) return true;
  ShowMessage(FailureMessage);
  return false;
}

void TGameData::CloseDataSet() {
  // An archive opened inside another refers to it until it is released, so the entries go first.
  ScenarioMix = nullptr;
  ExpansionHiresMix.reset();
  ExpansionMix.reset();
  HiresMix.reset();
  Vorn1Mix.reset();
  GeneralMix.reset();
  ConquerMix.reset();
  WinterMix.reset();
  SnowMix.reset();
  DesertMix.reset();
  CombinedMix.reset();
}

TMixFile* TGameData::TheaterMix(int t) const {
  switch (t) {
    case 0:
      return DesertMix.get();
    case 1:
      return SnowMix.get();
    case 2:
      return WinterMix.get();
    default:
      return nullptr;
  }
}

TGameData& GameData() {
  static TGameData data;
  return data;
}

bool HasVorn1(const std::string& directory) { return !FindFileNoCase(directory, Vorn1Name).empty(); }
bool HasGameData(const std::string& directory) { return GameData().HasGameData(directory); }
bool OpenDataSet(const std::string& mixPath1, const std::string& mixPath2) {
  return GameData().OpenDataSet(mixPath1, mixPath2);
}
void CloseDataSet() { GameData().CloseDataSet(); }
