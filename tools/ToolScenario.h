#pragma once
// A scenario file opened for a command of velkor-tool as the editor opens one: the scenario's file
// name is the path's last component.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "scenario/Scenario.h"

class TToolScenario {
public:
  explicit TToolScenario(const std::string& path);
  TToolScenario(const TToolScenario&) = delete;
  TToolScenario& operator=(const TToolScenario&) = delete;

  // Reads the file and loads it (its messages go to the message sink). False, after one line on
  // `err` naming the command and the path, when the file cannot be read.
  bool Load(const std::string& command, std::ostream& err);

  const std::string& Path() const { return path_; }
  TScenario& Scenario() { return scenario_; }

private:
  std::string path_;
  TScenario scenario_;
};
