// velkor-tool mix sheet: a contact sheet of the pictures of an archive, written as a PNG file.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "archive/MixFile.h"
#include "graphics/PngWriter.h"
#include "tools/ToolCommand.h"
#include "demodata/ContactSheet.h"

namespace {

// Used both for the registration and for ToolUsage, so the usage line always finds this command.
const char* const CommandName = "mix sheet";

// Filled by ParseSheetArgs; Archive and Output are required, and the other members keep these
// defaults when their options are absent.
struct TSheetOptions {
  std::string Archive;
  std::string Output;
  std::vector<std::string> Inner;  // nested archives to descend into, outermost first
  bool Frames = false;
  int Width = SheetDefaultWidth;
};

// Only one to five decimal digits pass, so std::stoi can neither throw nor overflow. For example
// "02048" gives 2048, while "-5", "1e3" and "100000" are refused. The width is stored even when
// the range check then fails, but the caller stops on false.
bool ParseWidth(const std::string& text, int& width) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  width = std::stoi(text);
  return width >= 64 && width <= 16384;
}

// False on misuse.
bool ParseSheetArgs(const TToolArgs& args, TSheetOptions& o) {
  // Each option that takes a value consumes the next argument. An option at the end without its
  // value, an unknown option, a second -o or a second archive name all reach the last branch and
  // fail. --in may repeat and keeps its order; a repeated --width keeps the last value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--frames") {
      o.Frames = true;
    } else if (a == "-o" && hasValue && o.Output.empty()) {
      o.Output = args[++i];
    } else if (a == "--in" && hasValue) {
      o.Inner.push_back(args[++i]);
    } else if (a == "--width" && hasValue) {
      if (!ParseWidth(args[++i], o.Width)) return false;
    } else if (!a.empty() && a[0] != '-' && o.Archive.empty()) {
      o.Archive = a;
    } else {
      return false;
    }
  }
  return !o.Archive.empty() && !o.Output.empty();
}

int MixSheet(const TToolArgs& args, std::ostream& out, std::ostream& err) {
  TSheetOptions o;
  if (!ParseSheetArgs(args, o)) return ToolUsage(CommandName, err);

  // The chain of open archives: the file, then each nested one inside the one before.
  std::vector<std::unique_ptr<TMixFile>> chain;
  // Opening stops at the first archive that fails, so the back of the chain is either the
  // innermost requested archive or the one that failed.
  chain.push_back(std::make_unique<TMixFile>(o.Archive));
  for (const std::string& inner : o.Inner) {
    if (chain.back()->Status != TMixFile::StatusOk) break;
    chain.push_back(std::make_unique<TMixFile>(*chain.back(), inner));
  }
  TMixFile& mix = *chain.back();
  if (mix.Status != TMixFile::StatusOk) {
    // Names whichever archive failed, outer or nested, with its numeric status.
    err << "velkor-tool mix sheet: cannot open " << mix.Name() << " (status " << mix.Status << ")\n";
    // Nested archives must be released before the archives that hold them.
    while (!chain.empty()) chain.pop_back();
    return 2;
  }
  bool cut = false;
  // cut is set when pictures were left off because of the pixel limit.
  const std::vector<TSheetGroup> groups = CollectSheetPictures(mix, o.Frames, &cut);
  while (!chain.empty()) chain.pop_back();
  size_t pictures = 0;
  // This total is both the count printed and the test for an empty result.
  for (const TSheetGroup& g : groups) pictures += g.Items.size();
  if (cut)
    err << "velkor-tool mix sheet: the pictures of " << o.Archive << " hold more than " << SheetMaxPixels
        << " pixels, the most one sheet shows; the sheet has the first " << pictures << " of them\n";
  // Checked after the cut message; an empty result writes nothing and exits 1.
  if (pictures == 0) {
    err << "velkor-tool mix sheet: " << o.Archive << " holds no picture with a name the catalogue knows\n";
    return 1;
  }
  TRawImagePtr sheet = ComposeContactSheet(groups, o.Width);
  std::string error;
  // A null sheet and a failed write both give 2; only a failed write has a message from WritePng.
  if (!sheet || !WritePng(o.Output, *sheet, error)) {
    err << "velkor-tool mix sheet: " << (sheet ? error : "the sheet is empty") << '\n';
    return 2;
  }
  // Example: "out.png: 40 pictures, 2048 x 1536 pixels"; with --frames the count reads as frames
  // and templates.
  out << o.Output << ": " << pictures << (o.Frames ? " frames and templates, " : " pictures, ") << sheet->Width()
      << " x " << sheet->Height() << " pixels\n";
  return 0;
}

const TToolCommandRegistrar sheetCommand({
    CommandName, "ARCHIVE -o SHEET.png [--frames] [--in ENTRY]... [--width N]",
    "Draws every picture of the archive ARCHIVE (encrypted layout) whose name the catalogue can\n"
    "tell - sprites <ID>.SHP, theater files <ID>.DES/.SNO/.WIN, templates cell by cell in their\n"
    "shape - each labelled with its name, on a grey sheet, and writes it as the PNG file SHEET.png.\n"
    "  --frames    every frame of each sprite, grouped by sprite, labelled with frame numbers\n"
    "  --in ENTRY  look inside the archive stored as ENTRY (repeat to go deeper), for example\n"
    "              vorn1.mix --in hires.mix\n"
    "  --width N   the sheet's largest width in pixels, 64..16384 (default 2048)\n"
    "Pictures past a total of 67108864 pixels (the most one sheet shows) are left off, with a line\n"
    "on standard error saying so.\n"
    "Exit 0 when the sheet was written; 1 when the archive holds no such picture (nothing is\n"
    "written); 2 on misuse, when the archive cannot be opened or the PNG cannot be written.",
    MixSheet});

}  // namespace
