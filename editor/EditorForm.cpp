#include "editor/EditorForm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/Messages.h"

TEditorForm::TEditorForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(ApplicationTitle);
  resize(640, 480);
  auto* layout = new QVBoxLayout(this);
  // Until the map view lands, the window says what it is.
  layout->addWidget(new QLabel("The map editor window is under construction.", this));
}
