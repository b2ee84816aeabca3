/*
 * Creates a named action owned by `owner`, with an optional window-wide shortcut and handler, and
 * adds it to `menu` when one is given.
 */
#include "qtutil/MenuItems.h"

#include <QAction>
#include <QMenu>

QAction* AddMenuItem(QObject* owner, QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                     std::function<void()> handler) {
  auto* item = new QAction(caption, owner);
  item->setObjectName(name);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
  }
  // The connection's context is `owner`, so Qt drops the handler when the owner is destroyed.
  if (handler) QObject::connect(item, &QAction::triggered, owner, [handler = std::move(handler)] { handler(); });
  if (menu) menu->addAction(item);
  return item;
}
