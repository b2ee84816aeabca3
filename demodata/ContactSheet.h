#pragma once
// Contact sheets: every picture of an archive whose name the catalogue can tell, drawn side by side
// with its name under it, in one 8-bit picture in the game's palette. Used to look at the demo game
// data set (velkor-tool mix sheet) and by anyone who wants to see what an archive holds.
//
// Names come from the catalogue, since archives know their entries only by id: every ID of every
// map object table, followed by ".SHP" and by each theater's extension, plus the extra sprites the
// image cache reads (WEAP2, SSAM, TURR, MGUN). Template IDs with a theater extension are template
// files, drawn cell by cell in their shape (empty cells stay background); everything else is a
// sprite, shown by its first frame or, on request, by every frame.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/RawImage.h"

class TMixFile;

// Colours of the sheet: a neutral mid grey background, which is not colour 0, so that the
// transparent parts of the pictures (colour 0, black) show; white labels.
constexpr uint8_t SheetBackground = 254;
constexpr uint8_t SheetLabel = 15;
constexpr int SheetDefaultWidth = 2048;
// The most pixels a sheet has, and the most pixels of decoded pictures collected for one (64 Mi).
constexpr int64_t SheetMaxPixels = int64_t{1} << 26;

struct TSheetItem {
  std::string Label;
  TRawImagePtr Image;  // none: the entry exists but could not be decoded (its label says so)
};

// Items drawn as one grid; a group with a title gets a heading line above its grid.
struct TSheetGroup {
  std::string Title;
  std::vector<TSheetItem> Items;
};

struct TSheetCandidate {
  std::string Name;      // e.g. "CLEAR1.DES", "4TNK.SHP"
  bool Template = false; // a template file rather than a sprite
};

// Every name the catalogue can tell, each once (names with equal ids are given once), templates first.
std::vector<TSheetCandidate> SheetCandidateNames();

// The pictures of the archive's entries found by SheetCandidateNames. Without everyFrame: one group,
// one item per entry (a sprite's frame 0, labelled with the entry name). With everyFrame: the
// templates in a first group, then one group per sprite titled with its name and frame count, one
// item per frame labelled with the frame number. Damaged entries give an item without a picture,
// labelled with the name and "?" - never a read outside the entry. The pictures together hold at most
// SheetMaxPixels pixels: collecting stops at the first picture that would pass it, and `cut` (when
// given) tells whether that happened.
std::vector<TSheetGroup> CollectSheetPictures(TMixFile& mix, bool everyFrame, bool* cut = nullptr);

// A template file's cells drawn in its shape: Width × 24 by Height × 24 pixels, every cell with an
// icon showing its tile, the others SheetBackground. None when the file is not a valid template.
TRawImagePtr DrawTemplateShape(const std::vector<uint8_t>& file);

// The groups laid out one under the other, each as a grid of equal cells wide enough for its widest
// picture or label, as many per row as fit in maxWidth (at least one). The picture is as wide as its
// widest row; none when there is no item at all.
TRawImagePtr ComposeContactSheet(const std::vector<TSheetGroup>& groups, int maxWidth = SheetDefaultWidth);
