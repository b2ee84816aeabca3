/*
 * Builds a top-level, always-on-top window holding one read-only, unwrapped, fixed-pitch text view
 * that fills the whole client area, then sizes and centres it on the primary screen. ShowDocument
 * brings the window back up, restoring it when minimized, and focuses the text. Esc closes it
 * through keyPressEvent; every other key goes to the base widget.
 */
#include "dialogs/DocForm.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

TEFDoc::TEFDoc(const QString& caption, const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle(caption);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The caret stays, so the keyboard moves through the text.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  Memo1->setPlainText(text);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  // 10/13 of the screen both ways, centred on it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The +6 rounds the division to the nearest pixel: an available width of 1920 gives (19200 +
    // 6) / 13 = 1477.
    resize((area.width() * 10 + 6) / 13, (area.height() * 10 + 6) / 13);
    move(area.center() - rect().center());
  }
}

void TEFDoc::ShowDocument() {
  if (isMinimized()) showNormal();
  else show();
  raise();
  activateWindow();
  Memo1->setFocus();
}

void TEFDoc::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
