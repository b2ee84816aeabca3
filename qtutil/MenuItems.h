#pragma once
// Menu items of the program's windows: an action with the object name the tests and the settings
// know it by, its caption and shortcut (for the whole window), calling `handler` when triggered.

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;

// The action belongs to `owner`; it goes into `menu` when one is given.
QAction* AddMenuItem(QObject* owner, QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = QKeySequence(), std::function<void()> handler = nullptr);
