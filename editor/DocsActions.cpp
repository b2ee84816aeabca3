/*
 * Builds the Docs menu and serves its texts from Qt resources compiled into the program. The
 * manual and tutorial items each open a TEFDoc window that is created on first use and reused
 * afterwards. Each example item turns its resource into scenario text with CR LF line ends and
 * passes a new TScenarioDocument to the shared TOpenScenarios. Every resource read goes through
 * Resource, which registers the resources before opening the file.
 */
#include "editor/DocsActions.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "dialogs/DocForm.h"
#include "edit/LineBreaks.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "qtutil/MenuItems.h"
#include "scenario/ScenarioSources.h"

// The texts are compiled into the editor's library; a static library's resources are registered
// by hand, once.
static void RegisterDocs() {
  // A function-local static is initialized once, even with several threads, so Q_INIT_RESOURCE
  // runs on the first call only. The function sits outside the namespace because that macro cannot
  // be used inside one.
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
  // A missing or unreadable resource yields an empty array, so a text built from it comes out
  // empty instead of failing.
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// The captions of the example items, tags 1..6.
const char* const ExampleCaptions[TDocsActions::ExampleCount] = {"Example 1", "Example 2", "Example 3",
                                                                 "Example 4", "Example 5", "Intro"};

}  // namespace

TDocsActions::TDocsActions(TOpenScenarios& scenarios, QWidget* window)
    : QObject(window), scenarios_(scenarios), window_(window) {
  setObjectName("DocsActions");
  menu_ = new QMenu("&Docs", window);
  menu_->setObjectName("Docs1");
  AddMenuItem(this, menu_, "velkordoc1", "velkor.rtf", Qt::Key_F11, [this] { ShowManual(); });
  AddMenuItem(this, menu_, "Tutorial1", "&tutorial.doc", Qt::Key_F12, [this] { ShowTutorial(); });
  menu_->addSeparator();
  // Tags run from 1 to ExampleCount. Tag 1 gets the object name Example1 and the caption
  // ExampleCaptions[0].
  for (int tag = 1; tag <= ExampleCount; ++tag) {
    const QByteArray name = "Example" + QByteArray::number(tag);
    QAction* item = AddMenuItem(this, menu_, name.constData(), ExampleCaptions[tag - 1], QKeySequence(),
                                [this, tag] { OpenExample(tag); });
    // The tag is also stored on the action's data, so code holding only the QAction can read it
    // back.
    item->setData(tag);
    exampleItems_.push_back(item);
  }
  // Kept hidden, without an action.
  AddMenuItem(this, menu_, "FPS1", "&FPS")->setVisible(false);
  // While the open scenarios are full the example items are disabled; this check runs again on
  // every change of the count.
  connect(&scenarios_, &TOpenScenarios::countChanged, this, [this] {
    for (QAction* item : exampleItems_) item->setEnabled(!scenarios_.Full());
  });
}

QString TDocsActions::ManualText() { return QString::fromUtf8(Resource(":/docs/manual.txt")); }
QString TDocsActions::TutorialText() { return QString::fromUtf8(Resource(":/docs/tutorial.txt")); }

std::string TDocsActions::ExampleText(int tag) {
  // Tags outside 1..ExampleCount give an empty text.
  if (tag < 1 || tag > ExampleCount) return std::string();
  const QByteArray bytes = Resource(QString(":/examples/example%1.ini").arg(tag));
  // Whatever line breaks the source tree gave the file, the scenario gets the game's own.
  const std::string lf = TLineBreaks::ToLf(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
  std::string text;
  // Leaves room for one added CR per 20 bytes: a 1000-byte text reserves 1050. If there are more
  // line breaks than that, the string simply grows.
  text.reserve(lf.size() + lf.size() / 20);
  // Each LF becomes CR LF, so a text "a\nb\n" comes out as "a\r\nb\r\n".
  for (char c : lf) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  return text;
}

void TDocsActions::ShowManual() {
  // The window is made once, with the text read at that moment, and parented to the main window;
  // later calls only show it again.
  if (!docWindow_) docWindow_ = new TEFDoc("VELKOR.RTF", ManualText(), window_);
  docWindow_->ShowDocument();
}

void TDocsActions::ShowTutorial() {
  if (!tutorialWindow_) tutorialWindow_ = new TEFDoc("TUTORIAL.DOC", TutorialText(), window_);
  tutorialWindow_->ShowDocument();
}

void TDocsActions::OpenExample(int tag) {
  // The Full check repeats the disabled menu state, for callers that reach this method directly.
  if (tag < 1 || tag > ExampleCount || scenarios_.Full()) return;
  // Loaded as text read from a file would be, without its final line break.
  std::unique_ptr<TScenario> scenario =
      OpenScenarioFromText(WithoutFinalLineBreak(ExampleText(tag)), ExampleFileName);
  scenarios_.Add(std::make_unique<TScenarioDocument>(std::move(scenario)));
}
