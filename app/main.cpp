#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/QtMessageSink.h"
#include "core/Messages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setApplicationDisplayName(ApplicationTitle);
  const TCommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
  if (commandLine.help) {
    std::fputs(qPrintable(CommandLineHelp()), stdout);
    return 0;
  }
  if (!commandLine.error.isEmpty()) {
    std::fprintf(stderr, "velkor: %s\n%s\n", qPrintable(commandLine.error), qPrintable(CommandLineUsage()));
    return 2;
  }

  // Messages are boxes for a user; a screenshot run has none and writes them to standard error.
  TQtMessageSink sink;
  TScopedMessageSink scoped(commandLine.screenshotFile.isEmpty() ? static_cast<TMessageSink*>(&sink) : nullptr);

  TMainForm mainForm;
  mainForm.SetCommandLine(commandLine);
  // The main window stays hidden; its startup sequence runs once the event loop is up.
  QTimer::singleShot(0, &mainForm, &TMainForm::Run);
  return app.exec();
}
