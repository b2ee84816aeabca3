#pragma once
// Recovery files: the text of a scenario with unsaved changes, kept on disk while the editor runs so
// that a crash or a killed process loses at most the last minute of work.
//
// One file per open scenario with changes: a short header, then the scenario's text exactly as
// saving would write it.
//
//   VELKOR RECOVERY 1
//   FileName=scg01ea.ini
//   Title=scg01ea.ini "Dry Crossing"
//   Written=1765601234
//   Length=19053
//   <empty line>
//   <Length bytes of scenario text>
//
// Header values escape "%", CR and LF as %25, %0D and %0A. Files are written whole through the
// atomic writer (core/ReplaceFile.h), so a file is either the old one or the new one, never half of
// either; a file that does not parse (not ours, cut short) is not a recovery file.

#include <cstdint>
#include <string>

struct TRecoveryRecord {
  std::string FileName;   // the scenario's file name (where saving writes it)
  std::string Title;      // the scenario's title when written, for the list at start-up
  int64_t Written = 0;    // when, in seconds since 1970
  std::string Text;       // the scenario's text as saving writes it
};

// The file name extension of recovery files.
extern const char* const RecoveryExtension;

// The whole file for a record, and back. Parsing fails (false) on anything that is not exactly such a
// file: another first line, a header line without "=", a missing or wrong Length, a text of another
// length.
std::string RecoveryFileText(const TRecoveryRecord& record);
bool ParseRecoveryFile(const std::string& bytes, TRecoveryRecord& record);

// Writes or reads one file. False with a short reason in `error` when the file cannot be written,
// read (a regular file of at most 16 MB and a little) or parsed ("not a recovery file").
bool WriteRecoveryFile(const std::string& path, const TRecoveryRecord& record, std::string* error = nullptr);
bool ReadRecoveryFile(const std::string& path, TRecoveryRecord& record, std::string* error = nullptr);
