/*
 * Builds the Mix menu with two items that open the archive builder and the archive explorer. Each
 * window is made on first use, parented to the main window, and kept for later calls; its said
 * messages go out through this object's own said signal.
 */
#include "editor/MixActions.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "archivewin/MixBuilderForm.h"
#include "archivewin/MixExplorerForm.h"
#include "qtutil/MenuItems.h"

TMixActions::TMixActions(QWidget* window) : QObject(window), window_(window) {
  setObjectName("MixActions");
  menu_ = new QMenu("Mi&x", window);
  menu_->setObjectName("Mix1");
  AddMenuItem(this, menu_, "Create1", "&Create", QKeySequence(), [this] { CreateArchive(); });
  AddMenuItem(this, menu_, "Explore1", "&Explore", QKeySequence(), [this] { ExploreArchive(); });
}

void TMixActions::CreateArchive() { BuilderForm().Execute(QDir::currentPath()); }

void TMixActions::ExploreArchive() { ExplorerForm().Explore(); }

TCreateMix& TMixActions::BuilderForm() {
  // Made only once, so later calls return the same window and its said signal is connected only
  // once.
  if (!builderForm_) {
    builderForm_ = new TCreateMix(window_);
    connect(builderForm_, &TCreateMix::said, this, &TMixActions::said);
  }
  return *builderForm_;
}

TExploreMix& TMixActions::ExplorerForm() {
  if (!explorerForm_) {
    explorerForm_ = new TExploreMix(window_);
    connect(explorerForm_, &TExploreMix::said, this, &TMixActions::said);
  }
  return *explorerForm_;
}
