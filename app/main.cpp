#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "qtutil/QtMessageSink.h"
#include "core/Messages.h"

namespace {

// No exception leaves an event handler: a failed allocation (a picture or a scenario too large for
// memory) is reported and the editor goes on with what it has.
class TEditorApplication : public QApplication {
public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      ShowMessage("Out of memory: the last command could not be completed.");
    } catch (const std::exception& e) {
      ShowMessage(std::string("The last command could not be completed: ") + e.what());
    }
    return false;
  }
};

// The offscreen platform says on every resize that it keeps no size hints; that is no news.
QtMessageHandler previousHandler = nullptr;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not support propagateSizeHints")) return;
  if (previousHandler) previousHandler(type, context, message);
  else std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  // Before the window system starts: the version needs none.
  if (AsksForVersion(argc, argv)) {
    std::printf("velkor %s\n", VELKOR_VERSION);
    return 0;
  }
  previousHandler = qInstallMessageHandler(FilterQtMessages);
  TEditorApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setApplicationDisplayName(ApplicationTitle);
  // The arguments as the system gave them (the application took its own options out of argv).
  const TCommandLine commandLine = ParseCommandLineBytes(std::vector<std::string>(argv, argv + argc));
  if (commandLine.version) {
    std::printf("velkor %s\n", VELKOR_VERSION);
    return 0;
  }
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
