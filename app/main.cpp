#include <QApplication>
#include <QTimer>

#include "app/MainForm.h"
#include "app/QtMessageSink.h"
#include "core/Messages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setApplicationDisplayName(ApplicationTitle);
  TQtMessageSink sink;
  TScopedMessageSink scoped(&sink);

  TMainForm mainForm;
  // The main window stays hidden; its startup sequence runs once the event loop is up.
  QTimer::singleShot(0, &mainForm, &TMainForm::Run);
  return app.exec();
}
