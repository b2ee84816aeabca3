#pragma once
// The two plain-text windows: text mode (TEFText), which shows the whole scenario as the text a
// save writes, and the rules text window (TEFRich), which shows a rules file and saves it.
//
// The text goes in as the file's bytes and comes back as bytes: each byte is one character of the
// 8-bit set, line breaks are shown as the control's own and written back as the text had them, and
// an unchanged text comes back byte for byte (edit/LineBreaks.h).

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;
class QPushButton;
class TLineBreaks;

class TPlainTextForm : public QDialog {
  Q_OBJECT
public:
  // okCaption: "OK" or "Save".
  TPlainTextForm(const QString& okCaption, QWidget* parent = nullptr);
  ~TPlainTextForm() override;

  // Replaces the text.
  void SetText(const std::string& bytes);
  // The text as bytes.
  std::string Text() const;
  // Empties the window.
  void Clear();
  // The text differs from the one given to SetText.
  bool Changed() const;

  // When set, the OK / Save button hands the text to `save` and the window closes only when that
  // returns true (a failed or declined save keeps the window and the text). When `saveQuestion` is
  // set too, closing the window any other way (Cancel, Esc, the window's close button) with a changed
  // text asks it with Save / Discard / Cancel first.
  std::function<bool(const std::string& text)> save;
  std::string saveQuestion;

  void accept() override;
  void reject() override;

  QPlainTextEdit* Memo1 = nullptr;  // the text
  QPushButton* BitBtn1 = nullptr;  // OK / Save
  QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::unique_ptr<TLineBreaks> breaks_;
  std::string given_;
};

class TEFText : public TPlainTextForm {
  Q_OBJECT
public:
  explicit TEFText(QWidget* parent = nullptr);
};

class TEFRich : public TPlainTextForm {
  Q_OBJECT
public:
  explicit TEFRich(QWidget* parent = nullptr);
};
