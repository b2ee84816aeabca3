#pragma once
// The Docs menu: the manual and the tutorial in their windows, and the six example scenarios, which
// open as new scenarios under the file name "scu01ea.ini".
//
// The texts are the program's own, kept as files in the source tree (docs/manual.txt,
// docs/tutorial.txt, examples/*.ini) and compiled in as resources.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;
class TEFDoc;
class TOpenScenarios;

class TDocsActions : public QObject {
  Q_OBJECT
public:
  static constexpr int ExampleCount = 6;
  // The file name every example opens under.
  static constexpr const char* ExampleFileName = "scu01ea.ini";

  TDocsActions(TOpenScenarios& scenarios, QWidget* window);

  // The examples are enabled while fewer than nine scenarios are open.
  QMenu* Menu() const { return menu_; }

  void ShowManual();
  void ShowTutorial();
  // Opens example tag (1..6) as a new scenario; nothing when nine are open.
  void OpenExample(int tag);

  // The texts, as compiled in.
  static QString ManualText();
  static QString TutorialText();
  // Example tag (1..6) as scenario text (its bytes, every line ended by CR LF).
  static std::string ExampleText(int tag);

  // The windows, created on first use (null before).
  TEFDoc* DocWindow() const { return docWindow_; }
  TEFDoc* TutorialWindow() const { return tutorialWindow_; }

private:
  TOpenScenarios& scenarios_;
  QWidget* window_;
  QMenu* menu_ = nullptr;
  std::vector<QAction*> exampleItems_;
  TEFDoc* docWindow_ = nullptr;
  TEFDoc* tutorialWindow_ = nullptr;
};
