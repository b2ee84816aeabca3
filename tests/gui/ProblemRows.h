#pragma once
// The rows of the problems window as lint prints them ("kind: place: text", one a line), for the
// window tests that compare the two.

#include <QTreeWidget>
#include <string>

#include "dialogs/ProblemsForm.h"

namespace guitest {

inline std::string ProblemRows(TProblemsForm& window) {
  std::string rows;
  for (int i = 0; i < window.List->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = window.List->topLevelItem(i);
    rows += (item->text(0) + ": " + item->text(1) + ": " + item->text(2)).toStdString() + "\n";
  }
  return rows;
}

}  // namespace guitest
