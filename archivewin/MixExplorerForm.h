#pragma once
// The archive explorer window ("Mix explorer"): the entries of an archive of either layout by name
// and size, Find to name an entry, Expand to save one to a file, and archives inside the archive
// opened with a double click (Back returns to the archive around it). Names newly learnt are
// offered for the names file when the window leaves an archive (archive/MixBrowser.h).

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TMixBrowser;

class TExploreMix : public QDialog {
  Q_OBJECT
public:
  static constexpr int ClientWidth = 427, ClientHeight = 255;

  explicit TExploreMix(QWidget* parent = nullptr);
  ~TExploreMix() override;

  // The explorer's opening operation: asks for an archive (the open dialog), opens it and shows
  // the window modally; afterwards each archive still open is left (innermost first), with the
  // question about new names. False when nothing was opened (cancelled, or not an archive: the
  // reader said why).
  bool Explore();
  // The same for an archive already chosen.
  bool ExplorePath(const QString& path);

  // Asks for the archive to explore (the open dialog); an empty text is Cancel. Tests replace it.
  std::function<QString()> askArchivePath;
  // Where Expand writes its files (empty: the current directory).
  QString expandDirectory;

  // The handlers.
  void Button1Click();  // Find
  void Button2Click();  // Expand
  void OpenRow(int row);  // double click: an archive inside this one
  void BackClick();

  // The archive shown (innermost), or null.
  TMixBrowser* Current() const;
  int Depth() const { return static_cast<int>(levels_.size()); }

  QLabel* PathLabel = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // the name to find
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;  // Back

signals:
  // A short message about an entry written out ("Expanded <name> into <directory>").
  void said(const QString& message);

private:
  void FillList(int select);
  void LeaveAll();

  std::vector<std::unique_ptr<TMixBrowser>> levels_;
};
