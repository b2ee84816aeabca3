#pragma once
// The window's two keymaps. The classic keys are those the editor always had; the modern keys are
// those of most desktop programs (Ctrl+Z undo, Ctrl+C/X/V for the block, Ctrl+S save, Delete, + and
// - zoom). The keymap is a table of actions by object name, applied over every action of the window,
// so a command joins it with one row; actions the table does not name keep their own keys.
//
// Outside the table, the modern keys also change two things the window does itself: Esc ends the
// gesture under way instead of asking to quit, and Ctrl+Shift with a button selects the block as Alt
// does.

#include <QList>
#include <QString>
#include <utility>
#include <vector>

class QAction;
class QKeySequence;
class QWidget;

enum class TKeymap { Classic, Modern };

struct TKeyBinding {
  // The action's object name; "A|B" gives the keys to the first of these the window has.
  const char* actions;
  // The keys in portable text, several separated by "; " (empty for none).
  const char* classic;
  const char* modern;
};

const std::vector<TKeyBinding>& KeyBindings();
// The keymap's name in the settings ("classic", "modern") and back (anything else is classic).
QString KeymapName(TKeymap keymap);
TKeymap KeymapFromName(const QString& name);

// The action a row names in this window (null when it has none of them).
QAction* BoundAction(const QWidget* window, const TKeyBinding& binding);
// Gives every action the table names its keys of the keymap.
void ApplyKeymap(QWidget* window, TKeymap keymap);

// The keys in force: every action of the window with keys, in menu order, as (command, keys), then
// what the keymap does beside the actions.
std::vector<std::pair<QString, QString>> ActiveKeys(const QWidget* window, TKeymap keymap);
