// The editor as a test's child process: the program's own start-up (velkor's command line, the
// settings, the data set, the recovery directory from XDG_DATA_HOME), then one change to the scenario
// it opened, announced with the line "changed" on standard output. Then it waits to be killed; it
// never ends on its own but after a minute, without closing anything, as a crash would.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "core/Messages.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/EditForm.h"
#include "editor/OpenScenarios.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const TCommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
  if (!commandLine.error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(commandLine.error));
    return 2;
  }
  // No box waits for an answer in a child.
  TRecordingSink messages;
  TScopedMessageSink scoped(&messages);
  TMainForm mainForm;
  mainForm.SetCommandLine(commandLine);

  bool changed = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&changed] {
    if (changed) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* editor = qobject_cast<TEditForm*>(w);
      if (!editor || !editor->Scenarios().Current()) continue;
      edits::SetMapRect(*editor->Scenarios().Current(), "Bounds", 2, 3, 50, 40);
      changed = true;
      std::printf("changed\n");
      std::fflush(stdout);
    }
  });
  poll.start();
  QTimer::singleShot(60000, [] { std::_Exit(3); });
  QTimer::singleShot(0, &mainForm, &TMainForm::Run);
  return app.exec();
}
