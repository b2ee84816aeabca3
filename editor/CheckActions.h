#pragma once
// The Tools menu: "Check scenario" (F7) lists the current scenario's findings in the problems window
// (scenario/ScenarioLint.h): what loading it reported, then the checks, as velkor-tool scenario lint
// prints them. Activating a finding makes its scenario current, centres the view on its place and
// selects its object as a pick with the pointer does (a trigger or team type: its list window at its
// name).

#include <QObject>

class QMenu;
class QWidget;
class TAiWindows;
class TMapPane;
class TModePanel;
class TOpenScenarios;
class TProblems;
class TScenarioDocument;
struct TLintFinding;

class TCheckActions : public QObject {
  Q_OBJECT
public:
  TCheckActions(TOpenScenarios& scenarios, TProblems& problems, TMapPane& pane, TModePanel& modes, TAiWindows& ai,
                QWidget* window);

  QMenu* Menu() const { return menu_; }
  // Shows the place of a finding of an open scenario.
  void GoTo(TScenarioDocument* document, const TLintFinding& finding);

private:
  TOpenScenarios& scenarios_;
  TProblems& problems_;
  TMapPane& pane_;
  TModePanel& modes_;
  TAiWindows& ai_;
  QMenu* menu_ = nullptr;
};
