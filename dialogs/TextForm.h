#pragma once
// The two plain-text windows: text mode (TEFText), which shows the whole scenario as the text a
// save writes, and the rules text window (TEFRich), which shows a rules file and saves it.
//
// The text goes in as the file's bytes and comes back as bytes: each byte is one character of the
// 8-bit set, line breaks are shown as the control's own and written back as the text had them, and
// an unchanged text comes back byte for byte (edit/LineBreaks.h).

#include <QDialog>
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

  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK / Save
  QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::unique_ptr<TLineBreaks> breaks_;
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
