#pragma once
// The Mix menu: the archive builder and explorer windows.

#include <QObject>

class QMenu;
class QWidget;
class TCreateMix;
class TExploreMix;

class TMixActions : public QObject {
  Q_OBJECT
public:
  explicit TMixActions(QWidget* window);

  QMenu* Menu() const { return menu_; }
  // The builder starts in the current directory.
  void CreateArchive();
  void ExploreArchive();

  TCreateMix& BuilderForm();
  TExploreMix& ExplorerForm();

signals:
  // The archive windows' short messages (an archive built, an entry expanded).
  void said(const QString& message);

private:
  QWidget* window_;
  QMenu* menu_ = nullptr;
  TCreateMix* builderForm_ = nullptr;
  TExploreMix* explorerForm_ = nullptr;
};
