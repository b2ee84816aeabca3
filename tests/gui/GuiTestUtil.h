#pragma once
// Helpers for window tests on the offscreen platform.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

// A standard string as a QString (UTF-8).
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

namespace guitest {

// How long a window test waits for something the event loop brings: a modal dialog to answer, the
// editor's first activation, every armed answer to have run. One figure, so that no wait gives up
// while another still counts on it; generous, because a sanitized build on a busy machine is slow.
constexpr int EventWaitMs = 10000;
// A watchdog that ends a loop asking more than the answers give fires only after every answer has
// had its whole wait.
constexpr int WatchdogMs = 2 * EventWaitMs;

// Answers the next modal dialog: once QApplication::activeModalWidget() is there (checked from the
// event loop, so arm this BEFORE the action that runs exec()), `answer` gets the widget and should
// fill it and accept or reject it. When no modal widget shows up within EventWaitMs of the event
// loop running, or the answer leaves it open, every modal widget is rejected and the test fails instead of hanging.
void AnswerModal(std::function<void(QWidget*)> answer);

// The same for a popup menu (QApplication::activePopupWidget()).
void AnswerPopup(std::function<void(QWidget*)> answer);

// True when every modal answer armed so far has run (for tests that want to be sure).
bool AllModalAnswersRan();

}  // namespace guitest
