#include "GuiTestUtil.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace guitest {
namespace {

int pendingAnswers = 0;

void RejectEveryModal() {
  // A widget rejected here may open another one; a bounded number of rounds.
  for (int round = 0; round < 10; ++round) {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activePopupWidget();
    if (!w) return;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    else w->close();
    QApplication::processEvents();
  }
}

struct Waiter {
  std::function<void(QWidget*)> answer;
  std::function<QWidget*()> find;
  const char* what;
  QElapsedTimer clock;
};

void Poll(std::shared_ptr<Waiter> w) {
  if (QWidget* widget = w->find()) {
    QPointer<QWidget> guard(widget);
    w->answer(widget);
    --pendingAnswers;
    // Accepting or rejecting hides a dialog at once; still showing means the answer was wrong.
    if (guard && guard->isVisible()) {
      ADD_FAILURE() << "the answer left the " << w->what << " open";
      RejectEveryModal();
    }
    return;
  }
  // The clock starts with the first look, when an event loop runs: a slow set-up before it (a
  // sanitized build opening the game data) does not count.
  if (!w->clock.isValid()) w->clock.start();
  if (w->clock.elapsed() > EventWaitMs) {
    --pendingAnswers;
    ADD_FAILURE() << "no " << w->what << " appeared within ten seconds";
    RejectEveryModal();
    return;
  }
  QTimer::singleShot(5, [w] { Poll(w); });
}

void Arm(std::function<void(QWidget*)> answer, std::function<QWidget*()> find, const char* what) {
  auto w = std::make_shared<Waiter>();
  w->answer = std::move(answer);
  w->find = std::move(find);
  w->what = what;
  ++pendingAnswers;
  QTimer::singleShot(0, [w] { Poll(w); });
}

}  // namespace

void AnswerModal(std::function<void(QWidget*)> answer) {
  Arm(std::move(answer), [] { return QApplication::activeModalWidget(); }, "modal dialog");
}

void AnswerPopup(std::function<void(QWidget*)> answer) {
  Arm(std::move(answer), [] { return QApplication::activePopupWidget(); }, "popup menu");
}

bool AllModalAnswersRan() { return pendingAnswers == 0; }

}  // namespace guitest
