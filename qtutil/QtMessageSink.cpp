/*
 * Shows the model's messages and questions as modal Qt message boxes over the active window. Text
 * and caption pass through the Latin-1 conversion. The sink's button sets become Qt standard
 * buttons, and Qt's answer is mapped back to a TModalResult.
 */
#include "qtutil/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

#include "qtutil/Latin1.h"

void TQtMessageSink::Show(const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, Latin1(caption), Latin1(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

TModalResult TQtMessageSink::Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) {
  QMessageBox::StandardButtons b = QMessageBox::Ok;
  QMessageBox::Icon icon = QMessageBox::Question;
  switch (buttons) {
    // A plain Ok box shows no icon; every other button set shows the question icon.
    case TMsgButtons::Ok: b = QMessageBox::Ok; icon = QMessageBox::NoIcon; break;
    case TMsgButtons::OkCancel: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case TMsgButtons::YesNo: b = QMessageBox::Yes | QMessageBox::No; break;
    case TMsgButtons::YesNoCancel: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case TMsgButtons::SaveDiscardCancel: b = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel; break;
  }
  QMessageBox box(icon, Latin1(caption), Latin1(text), b, QApplication::activeWindow());
  switch (box.exec()) {
    case QMessageBox::Ok: return TModalResult::Ok;
    case QMessageBox::Yes:
    // Save counts as Yes and Discard as No, so a SaveDiscardCancel answer reads like a YesNoCancel
    // one.
    case QMessageBox::Save: return TModalResult::Yes;
    case QMessageBox::Discard: return TModalResult::No;
    case QMessageBox::No: return TModalResult::No;
    case QMessageBox::Cancel: return TModalResult::Cancel;
    default:
      // Any other result is taken as No for a YesNo box, which has no Cancel, and as Cancel
      // otherwise.
      return buttons == TMsgButtons::YesNo ? TModalResult::No : TModalResult::Cancel;
  }
}
