/*
 * Builds the plain-text window shared by text mode and the rules text window: a non-wrapping,
 * fixed-font editor beside a column with the OK/Save and Cancel buttons. SetText keeps the given
 * bytes and a TLineBreaks record made from them, and shows that record's text. Text reads the
 * control back through the same record, and Changed compares that result with the kept bytes.
 * accept and reject go through the optional save callback and save question before the window
 * closes.
 */
#include "dialogs/TextForm.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/Messages.h"
#include "edit/LineBreaks.h"
#include "qtutil/Latin1.h"

namespace {

// The control's text with its own block and line separators as LF (the plain text the control
// gives elsewhere turns non-breaking spaces into blanks, which would change the bytes).
std::string ControlText(const QPlainTextEdit& edit) {
  QString text = edit.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return Latin1(text);
}

}  // namespace

TPlainTextForm::TPlainTextForm(const QString& okCaption, QWidget* parent)
    : QDialog(parent), breaks_(std::make_unique<TLineBreaks>(std::string())) {
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Typing Tab puts a tab into the text, as a plain-text editor does.
  Memo1->setTabChangesFocus(false);

  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  BitBtn1 = new QPushButton(okCaption, panel);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("Cancel", panel);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QVBoxLayout(panel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  buttons->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Memo1, 1);
  layout->addWidget(panel);

  // 10/13 of the screen both ways, centred on it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Adding 6 before dividing by 13 rounds to the nearest pixel: a 1920-wide area gives (19200 +
    // 6) / 13 = 1477, where 19200 / 13 is about 1476.9.
    resize((area.width() * 10 + 6) / 13, (area.height() * 10 + 6) / 13);
    // This runs after resize, so rect() already has the new size and the window's centre lands on
    // the area's centre.
    move(area.center() - rect().center());
  }
}

TPlainTextForm::~TPlainTextForm() = default;

void TPlainTextForm::SetText(const std::string& bytes) {
  given_ = bytes;
  // The record is replaced before the control is filled, so a later Text converts back using this
  // text's break style and not the previous one's.
  breaks_ = std::make_unique<TLineBreaks>(bytes);
  Memo1->setPlainText(Latin1(breaks_->Shown()));
  Memo1->moveCursor(QTextCursor::Start);
}

std::string TPlainTextForm::Text() const { return breaks_->Bytes(ControlText(*Memo1)); }

void TPlainTextForm::Clear() {
  given_.clear();
  // given_ and breaks_ are reset together, so Text and Changed no longer refer to the text that
  // was shown before.
  breaks_ = std::make_unique<TLineBreaks>(std::string());
  Memo1->clear();
}

bool TPlainTextForm::Changed() const { return Text() != given_; }

void TPlainTextForm::accept() {
  // Without a save callback this closes at once; with one, a false result returns here and leaves
  // the window open with its text.
  if (save && !save(Text())) return;
  QDialog::accept();
}

void TPlainTextForm::reject() {
  // The question is asked only while the window is visible, so a reject on a hidden window closes
  // without asking. Save calls accept, which can still keep the window open if saving fails;
  // Cancel or any other answer returns without closing.
  if (save && !saveQuestion.empty() && isVisible() && Changed()) {
    switch (AskMessage(saveQuestion, ApplicationTitle, TMsgButtons::SaveDiscardCancel)) {
      case TModalResult::Yes: accept(); return;
      case TModalResult::No: break;
      default: return;
    }
  }
  QDialog::reject();
}

void TPlainTextForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus is set after the base show handling, so typing goes straight into the text.
  Memo1->setFocus();
}

TEFText::TEFText(QWidget* parent) : TPlainTextForm("OK", parent) { setObjectName("EFText"); }

TEFRich::TEFRich(QWidget* parent) : TPlainTextForm("Save", parent) { setObjectName("EFRich"); }
