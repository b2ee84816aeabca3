#pragma once
// Where saving a scenario writes, what it asks before it writes, and what it refuses to write.
//
// A scenario opened from a file, or once saved, has a file of its own: saving writes there again,
// whatever the current directory is. A scenario from the game's archive, an example or a new one
// has none yet: saving writes its file name into the current directory. Replacing a file asks first,
// except when it is the scenario's own file. Paths are the system's bytes, never re-encoded.

#include <cstdint>
#include <string>

// The file the scenario saves to: `ownPath` when not empty, else `fileName` in the current
// directory. Absolute and lexically normal.
std::string ScenarioSavePath(const std::string& ownPath, const std::string& fileName);

// True when `a` and `b` name the same file: the same file on disk when both exist, else the same
// absolute, lexically normal path. An empty path is no file.
bool SameFile(const std::string& a, const std::string& b);

// True when writing `target` would replace something that is not the scenario's own file (`ownPath`):
// that needs the user's yes first.
bool SaveAsksBeforeReplacing(const std::string& target, const std::string& ownPath);

// A file name the user chose for a scenario, checked before anything is written: empty when the
// name can be used, else the message that refuses it. The scenario keeps at most 20 bytes of a file
// name and loading refuses longer names, so a longer name is refused, never cut.
std::string ChosenScenarioNameProblem(const std::string& fileName);

// A scenario text checked before it is written or applied: empty when loading would take it, else
// the message that refuses it, naming the limit (`what` names the file or the text in the message).
std::string ScenarioTextSizeProblem(uint64_t size, const std::string& what);

// The message of a save that failed: which file and why, and that nothing is lost.
std::string SaveFailedMessage(const std::string& path, const std::string& reason);
