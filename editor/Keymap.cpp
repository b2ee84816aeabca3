/*
 * Holds the key table for both keymaps, applies it to a window's actions by object name, and reads
 * back the keys in force for the shortcut list. ApplyKeymap first gathers every row's keys per
 * action and only then sets them, so an action named by several rows ends up with all of their
 * keys. ActiveKeys walks a main window's menus in order, then adds the window's other actions, and
 * then appends the keys the window handles itself.
 */
#include "editor/Keymap.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <map>
#include <set>

namespace {

// The keymaps move keys between actions. Ctrl+C is Clear1 in classic but copies the block in
// modern, where Clear1 gets Ctrl+Shift+C instead. Classic Ctrl+O fills the overlay, while modern
// Ctrl+O opens a file. A row like "ZoomIn1|Zoom1" gives its keys to Zoom1 only when the window has
// no ZoomIn1.
const std::vector<TKeyBinding> Bindings = {
    {"Undo1", "Ctrl+Alt+Z; Alt+Backspace", "Ctrl+Z; Alt+Backspace"},
    {"Redo1", "Ctrl+Y; Ctrl+Shift+Z", "Ctrl+Shift+Z; Ctrl+Y"},
    {"Savescenario1", "F2", "Ctrl+S; F2"},
    {"Saveas1", "F4", "Ctrl+Shift+S; F4"},
    {"Openscenario1", "F3", "F3"},
    {"Openfile1|Openscenario1", "Ctrl+Shift+O", "Ctrl+O"},
    {"Zoom1", "Ctrl+Z", ""},
    {"ZoomIn1|Zoom1", "Ctrl++; Ctrl+=", "+; =; Ctrl++; Ctrl+="},
    {"ZoomOut1|Zoom1", "Ctrl+-", "-; Ctrl+-"},
    {"Clear1", "Ctrl+C", "Ctrl+Shift+C"},
    {"Set1", "Ctrl+V", "Ctrl+Shift+V"},
    {"FillOverlay1", "Ctrl+O", "Ctrl+Shift+O"},
    {"CopyBlock1", "Ctrl+Ins", "Ctrl+C; Ctrl+Ins"},
    {"CutBlock1", "", "Ctrl+X; Shift+Del"},
    {"PasteBlock1", "Shift+Ins", "Ctrl+V; Shift+Ins"},
    {"Deleteobjects1", "", "Del"},
    // The object selection's own cut, copy, paste and delete, beside the block's.
    {"CutSelection1", "Ctrl+X", "Ctrl+Alt+X"},
    {"CopySelection1", "Ctrl+Shift+C", "Ctrl+Alt+C"},
    {"PasteSelection1", "Ctrl+Shift+V", "Ctrl+Alt+V"},
    {"DeleteSelection1", "Del", "Ctrl+Del"},
};

QString Caption(const QAction* action) {
  QString text = action->text();
  // This drops the mnemonic marks, so "&Save scenario" is listed as "Save scenario".
  text.remove('&');
  return text;
}

// The actions of the menu bar's menus in order, submenus followed.
void MenuActions(const QMenu* menu, std::vector<QAction*>& out, std::set<const QMenu*>& seen) {
  // The seen set keeps a menu reached twice, or a submenu that leads back, from being walked
  // again.
  if (!seen.insert(menu).second) return;
  for (QAction* a : menu->actions()) {
    if (a->menu()) MenuActions(a->menu(), out, seen);
    else if (!a->isSeparator()) out.push_back(a);
  }
}

}  // namespace

const std::vector<TKeyBinding>& KeyBindings() { return Bindings; }

QString KeymapName(TKeymap keymap) { return keymap == TKeymap::Modern ? "modern" : "classic"; }

TKeymap KeymapFromName(const QString& name) {
  // The name is trimmed and compared without case, so " Modern " reads as modern; empty or unknown
  // text gives classic.
  return name.trimmed().compare("modern", Qt::CaseInsensitive) == 0 ? TKeymap::Modern : TKeymap::Classic;
}

QAction* BoundAction(const QWidget* window, const TKeyBinding& binding) {
  // The names are tried in order, and the first one findChild finds anywhere under the window
  // wins.
  for (const QString& name : QString(binding.actions).split('|'))
    if (auto* a = window->findChild<QAction*>(name)) return a;
  return nullptr;
}

void ApplyKeymap(QWidget* window, TKeymap keymap) {
  // An action named by several rows gets the keys of all of them.
  std::map<QAction*, QList<QKeySequence>> keys;
  for (const TKeyBinding& b : Bindings) {
    QAction* a = BoundAction(window, b);
    // Rows naming no action this window has are skipped.
    if (!a) continue;
    QList<QKeySequence>& list = keys[a];
    for (const QKeySequence& k :
         QKeySequence::listFromString(keymap == TKeymap::Modern ? b.modern : b.classic, QKeySequence::PortableText))
      if (!k.isEmpty()) list += k;
  }
  // An action in no row keeps its own keys. An action named by a row whose keymap text is empty
  // gets an empty list, which clears its keys, so modern Zoom1 ends with none unless a zoom row
  // falls back to it. WindowShortcut makes the keys work anywhere in the window.
  for (auto& [action, sequences] : keys) {
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

std::vector<std::pair<QString, QString>> ActiveKeys(const QWidget* window, TKeymap keymap) {
  std::vector<QAction*> actions;
  std::set<const QMenu*> seen;
  // Menu order is known only for a QMainWindow; for other widgets the list comes from findChildren
  // alone.
  if (const auto* main = qobject_cast<const QMainWindow*>(window))
    for (QAction* a : main->menuBar()->actions())
      if (a->menu()) MenuActions(a->menu(), actions, seen);
  // Actions of the window outside its menus (the menu bar's own items, side panel commands).
  for (QAction* a : window->findChildren<QAction*>())
    if (std::find(actions.begin(), actions.end(), a) == actions.end()) actions.push_back(a);
  std::vector<std::pair<QString, QString>> out;
  std::set<QAction*> listed;
  for (QAction* a : actions) {
    // Actions without keys are left out, and listed keeps any action from appearing twice.
    if (a->shortcuts().isEmpty() || !listed.insert(a).second) continue;
    QStringList texts;
    for (const QKeySequence& k : a->shortcuts()) texts << k.toString(QKeySequence::NativeText);
    out.emplace_back(Caption(a), texts.join(", "));
  }
  // These rows are keys the window handles itself, not actions, so they come last and depend only
  // on the keymap.
  if (keymap == TKeymap::Modern) {
    out.emplace_back("End the gesture under way", "Esc");
    out.emplace_back("Select the block (with a button)", "Ctrl+Shift or Alt");
  } else {
    out.emplace_back("Quit the editor (asks first)", "Esc");
    out.emplace_back("Select the block (with a button)", "Alt");
  }
  out.emplace_back("Delete with the left button", "Ctrl");
  out.emplace_back("Drag the view", "Shift");
  return out;
}
