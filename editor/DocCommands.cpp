/*
 * Serves the Docs menu: the manual, the tutorial and the example scenarios, all read from
 * compiled-in Qt resources. The two doc windows are made on first use and reused afterwards. The
 * example items are enabled by UpdateMenus, and each opens a new scenario document through the
 * form while fewer than MaxOpenScenarios are open.
 */
#include "editor/DocCommands.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "dialogs/DocForm.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "editor/EditForm.h"
#include "scenario/ScenarioSources.h"

// The texts are compiled into the editor's library; a static library's resources are registered
// by hand, once.
static void RegisterDocs() {
  // The static local runs its initializer once, so Q_INIT_RESOURCE is not repeated on later reads.
  static const bool registered = [] {
    Q_INIT_RESOURCE(Docs);
    return true;
  }();
  (void)registered;
}

namespace {

QByteArray Resource(const QString& name) {
  RegisterDocs();
  QFile file(name);
  // A resource that cannot be opened gives empty bytes, so callers get empty text rather than an
  // error.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// The captions of the example items, tags 1..6.
const char* const ExampleCaptions[TDocCommands::ExampleCount] = {"Example 1", "Example 2", "Example 3",
                                                                 "Example 4", "Example 5", "Intro"};

}  // namespace

TDocCommands::TDocCommands(TEditForm& form) : QObject(&form), form_(form) { setObjectName("DocCommands"); }

QString TDocCommands::ManualText() { return QString::fromUtf8(Resource(":/docs/manual.txt")); }
QString TDocCommands::TutorialText() { return QString::fromUtf8(Resource(":/docs/tutorial.txt")); }

std::string TDocCommands::ExampleText(int tag) {
  // A tag outside 1..ExampleCount gives an empty string.
  if (tag < 1 || tag > ExampleCount) return std::string();
  const QByteArray bytes = Resource(QString(":/examples/example%1.ini").arg(tag));
  // Whatever line breaks the source tree gave the file, the scenario gets the game's own.
  const std::string lf = TLineBreaks::ToLf(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
  std::string text;
  // Leaves room for one extra byte per 20 of text, so a 2000-byte file reserves 2100 for the added
  // CRs.
  text.reserve(lf.size() + lf.size() / 20);
  // Every LF becomes CRLF; converting to LF first keeps existing CRLFs from turning into CR CR LF.
  for (char c : lf) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  return text;
}

void TDocCommands::AddMenu(QMenuBar* bar) {
  QMenu* docs = bar->addMenu("&Docs");
  docs->setObjectName("Docs1");
  QAction* manual = docs->addAction("velkor.rtf");
  manual->setObjectName("velkordoc1");
  manual->setShortcut(Qt::Key_F11);
  // WindowShortcut: the keys work while the editor window is active.
  manual->setShortcutContext(Qt::WindowShortcut);
  connect(manual, &QAction::triggered, this, [this] { velkordoc1Click(); });
  QAction* tutorial = docs->addAction("&tutorial.doc");
  tutorial->setObjectName("Tutorial1");
  tutorial->setShortcut(Qt::Key_F12);
  tutorial->setShortcutContext(Qt::WindowShortcut);
  connect(tutorial, &QAction::triggered, this, [this] { Tutorial1Click(); });
  docs->addSeparator();
  for (int tag = 1; tag <= ExampleCount; ++tag) {
    QAction* item = docs->addAction(ExampleCaptions[tag - 1]);
    item->setObjectName(QString("Example%1").arg(tag));
    item->setData(tag);
    // Each item's lambda holds its own copy of tag.
    connect(item, &QAction::triggered, this, [this, tag] { Example11Click(tag); });
    exampleItems_.push_back(item);
  }
  // Kept hidden, without an action.
  QAction* fps = docs->addAction("&FPS");
  fps->setObjectName("FPS1");
  fps->setVisible(false);
}

void TDocCommands::UpdateMenus(int openCount) {
  // All the examples are disabled together once the open count reaches the maximum.
  for (QAction* item : exampleItems_) item->setEnabled(openCount < TEditForm::MaxOpenScenarios);
}

void TDocCommands::velkordoc1Click() {
  // The manual text is read only when the window is first made; later clicks show the same window.
  if (!docWindow_) docWindow_ = new TEFDoc("VELKOR.RTF", ManualText(), &form_);
  docWindow_->ShowDocument();
}

void TDocCommands::Tutorial1Click() {
  if (!tutorialWindow_) tutorialWindow_ = new TEFDoc("TUTORIAL.DOC", TutorialText(), &form_);
  tutorialWindow_->ShowDocument();
}

void TDocCommands::Example11Click(int tag) {
  // Repeats the menu's limit, so a call made with the maximum already open adds no document.
  if (tag < 1 || tag > ExampleCount || form_.OpenCount() >= TEditForm::MaxOpenScenarios) return;
  // Loaded as text read from a file would be, without its final line break.
  std::unique_ptr<TScenario> scenario =
      OpenScenarioFromText(WithoutFinalLineBreak(ExampleText(tag)), ExampleFileName, form_.View().VisibleMask);
  form_.AddAndShow(std::make_unique<TScenarioDocument>(std::move(scenario)));
}
