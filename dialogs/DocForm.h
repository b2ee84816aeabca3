#pragma once
// A document window (the manual, the tutorial): one read-only text in a fixed-pitch font, shown
// beside the editor without blocking it and above it; Esc closes it.

#include <QWidget>

class QPlainTextEdit;

class TEFDoc : public QWidget {
  Q_OBJECT
public:
  TEFDoc(const QString& caption, const QString& text, QWidget* parent = nullptr);

  // Shows the window (again), in front, with the keyboard focus on the text.
  void ShowDocument();

  QPlainTextEdit* Memo1 = nullptr;  // the text

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
