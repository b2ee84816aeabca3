/*
 * Shows the program's messages and questions as Qt message boxes parented to the active window.
 * Texts arrive as byte strings and are read as Latin-1, one character per byte. Ask maps the
 * program's button sets and Qt's answers onto TModalResult.
 */
#include "app/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QString Q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void TQtMessageSink::Show(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

TModalResult TQtMessageSink::Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  QMessageBox::StandardButtons b = QMessageBox::Ok;
  QMessageBox::Icon icon = QMessageBox::Question;
  switch (buttons) {
    // A plain Ok box carries no icon; every other set shows the question icon.
    case TMsgButtons::Ok: b = QMessageBox::Ok; icon = QMessageBox::NoIcon; break;
    case TMsgButtons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case TMsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case TMsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case TMsgButtons::SaveDiscardCancel: b = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel; break;
  }
  QMessageBox box(icon, Q(caption), Q(text), b, QApplication::activeWindow());
  switch (box.exec()) {
    case QMessageBox::Ok: return TModalResult::Ok;
    case QMessageBox::Yes:
    // Save reports Yes and Discard reports No, so a save prompt is handled like a Yes/No/Cancel
    // question.
    case QMessageBox::Save: return TModalResult::Yes;
    case QMessageBox::Discard: return TModalResult::No;
    case QMessageBox::No: return TModalResult::No;
    case QMessageBox::Cancel: return TModalResult::Cancel;
    // Any other return value counts as No for a Yes/No question and as Cancel otherwise.
    default:
      return buttons == TMsgButtons::YesNo ? TModalResult::No : TModalResult::Cancel;
  }
}
