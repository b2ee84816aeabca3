#include "editor/Recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>
#include <ctime>

#include "core/Messages.h"
#include "qtutil/Latin1.h"
#include "edit/Recovery.h"
#include "edit/ScenarioDocument.h"
#include "editor/OpenScenarios.h"
#include "editor/Problems.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"

namespace {

// While a gesture holds the scenario (a tentative placement, a move), the write waits this long.
constexpr int GestureRetryMs = 1000;
const char* const LockExtension = ".lock";

// The session a recovery file belongs to: its name is "<session>-<n><extension>", the session
// "<process id>-<start time>".
QString SessionOf(const QString& fileName) { return fileName.section('-', 0, 1); }

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

TRecovery::TRecovery(TOpenScenarios& scenarios, TProblems& problems, const QString& directory, int intervalMs,
                     QWidget* window)
    : QObject(window), scenarios_(scenarios), problems_(problems), interval_(intervalMs < 1 ? 1 : intervalMs) {
  setObjectName("Recovery");
  connect(&scenarios_, &TOpenScenarios::documentChanged, this, [this](TScenarioDocument* d) { Changed(d); });
  connect(&scenarios_, &TOpenScenarios::aboutToClose, this, [this](TScenarioDocument* d) { Closed(d); });
  askRecovery = [window](const QStringList& lines) {
    TRecoveryForm dialog(lines, window);
    dialog.exec();
    return dialog.Choices();
  };
  if (directory.isEmpty()) return;
  // Permissions are changed on the directory itself, never through a link to somewhere else.
  if (QFileInfo(directory).isSymLink()) {
    initError_ = "The recovery directory " + directory + " is a symbolic link; it is not used.";
    return;
  }
  // The files hold the user's work: the directory is theirs alone.
  if (!QDir().mkpath(directory) || QFileInfo(directory).isSymLink() ||
      !QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    initError_ = "The recovery directory " + directory + " cannot be used.";
    return;
  }
  session_ = QString("%1-%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
  lock_ = std::make_unique<QLockFile>(QDir(directory).filePath(session_ + LockExtension));
  // Only a lock whose process has ended is stale, however long the editor has been running.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    initError_ = "The recovery directory " + directory + " cannot be used.";
    lock_.reset();
    return;
  }
  directory_ = directory;
}

TRecovery::~TRecovery() { CloseAll(); }

TRecovery::TDocState& TRecovery::State(TScenarioDocument* document) {
  TDocState& state = docs_[document];
  if (!state.timer) {
    state.path = QDir(directory_).filePath(QString("%1-%2%3").arg(session_).arg(nextFile_++).arg(RecoveryExtension));
    state.timer = new QTimer(this);
    state.timer->setSingleShot(true);
    connect(state.timer, &QTimer::timeout, this, [this, document] { Tick(document); });
  }
  return state;
}

QString TRecovery::FileOf(TScenarioDocument* document) const {
  const auto it = docs_.find(document);
  return it != docs_.end() && it->second.written ? it->second.path : QString();
}

void TRecovery::Changed(TScenarioDocument* document) {
  if (!Enabled() || !scenarios_.IsOpen(document)) return;
  if (!document->Modified()) {
    Remove(document);
    return;
  }
  // The first change after a write starts the interval; later ones wait for it.
  TDocState& state = State(document);
  if (!state.timer->isActive()) state.timer->start(interval_);
}

void TRecovery::Tick(TScenarioDocument* document) {
  if (!scenarios_.IsOpen(document)) {
    Closed(document);
    return;
  }
  if (!document->Modified()) {
    Remove(document);
    return;
  }
  if (document->History().InTransaction()) {
    State(document).timer->start(std::min(interval_, GestureRetryMs));
    return;
  }
  WriteNow(document);
}

bool TRecovery::WriteNow(TScenarioDocument* document) {
  if (!Enabled() || !scenarios_.IsOpen(document) || !document->Modified()) return false;
  TDocState& state = State(document);
  state.timer->stop();
  TRecoveryRecord record;
  const TScenario& s = document->Scenario();
  record.FileName = s.FileName;
  record.Title = s.Title;
  record.Written = static_cast<int64_t>(std::time(nullptr));
  {
    // What saving reports is for a save the user asked for, not for this one.
    TRecordingSink quiet;
    TScopedMessageSink scoped(&quiet);
    record.Text = document->SavedText();
  }
  std::string error;
  if (!WriteRecoveryFile(Local(state.path), record, &error)) {
    if (!writeFailureShown_) {
      writeFailureShown_ = true;
      ShowMessage("Cannot write the recovery file " + Local(state.path) + ": " + error +
                  ". Unsaved changes are not kept for recovery.");
    }
    return false;
  }
  state.written = true;
  ++writes_;
  return true;
}

void TRecovery::Remove(TScenarioDocument* document) {
  const auto it = docs_.find(document);
  if (it == docs_.end()) return;
  it->second.timer->stop();
  if (it->second.written) QFile::remove(it->second.path);
  it->second.written = false;
}

void TRecovery::Closed(TScenarioDocument* document) {
  Remove(document);
  const auto it = docs_.find(document);
  if (it == docs_.end()) return;
  delete it->second.timer;
  docs_.erase(it);
}

void TRecovery::CloseAll() {
  while (!docs_.empty()) Closed(docs_.begin()->first);
  if (lock_) lock_->unlock();
}

void TRecovery::OfferAtStart() {
  if (!initError_.isEmpty()) {
    ShowMessage(Local(initError_) + " Unsaved changes are not kept for recovery.");
    initError_.clear();
  }
  if (!Enabled()) return;
  TEndedSessions sessions;
  const std::vector<TLeftFile> left = FindLeftFiles(sessions);
  if (!left.empty()) {
    QStringList lines;
    for (const TLeftFile& l : left)
      lines << Latin1(l.record.Title) + "   changes of " +
                   QDateTime::fromSecsSinceEpoch(l.record.Written).toString("yyyy-MM-dd hh:mm:ss");
    std::vector<TRecoveryForm::TChoice> choices = askRecovery ? askRecovery(lines) : std::vector<TRecoveryForm::TChoice>();
    choices.resize(left.size(), TRecoveryForm::TChoice::Keep);
    for (size_t i = 0; i < left.size(); ++i) {
      if (choices[i] == TRecoveryForm::TChoice::Discard) QFile::remove(left[i].path);
      else if (choices[i] == TRecoveryForm::TChoice::Open && !scenarios_.Full()) OpenLeftFile(left[i]);
    }
  }
  RemoveEndedLocks(sessions);
}

// The recovery files of sessions that ended without closing them, each session locked by us while
// we look at its files; a running session's files are left alone.
std::vector<TRecovery::TLeftFile> TRecovery::FindLeftFiles(TEndedSessions& sessions) {
  const QDir dir(directory_);
  std::vector<TLeftFile> left;
  for (const QString& name : dir.entryList({QString("*") + RecoveryExtension}, QDir::Files, QDir::Name)) {
    const QString session = SessionOf(name);
    if (session == session_ || sessions.running[session]) continue;
    if (!sessions.ended.count(session)) {
      auto lock = std::make_unique<QLockFile>(dir.filePath(session + LockExtension));
      lock->setStaleLockTime(0);
      if (!lock->tryLock(0)) {
        sessions.running[session] = true;
        continue;
      }
      sessions.ended[session] = std::move(lock);
    }
    TLeftFile l{dir.filePath(name), {}};
    // A file that is not a recovery file is not ours to offer or remove.
    if (ReadRecoveryFile(Local(l.path), l.record)) left.push_back(std::move(l));
  }
  return left;
}

// A left file opens as a changed scenario of this session; once this session keeps its changes,
// the old file goes.
void TRecovery::OpenLeftFile(const TLeftFile& l) {
  std::unique_ptr<TScenario> scenario;
  std::vector<TLintFinding> messages = problems_.GatherLoadMessages([&] {
    scenario = OpenScenarioFromText(l.record.Text, l.record.FileName);
  });
  auto document = std::make_unique<TScenarioDocument>(std::move(scenario));
  document->History().MarkUnsaved();
  TScenarioDocument* d = document.get();
  scenarios_.Add(std::move(document));
  problems_.ShowLoadMessages(d, l.record.FileName, std::move(messages));
  if (WriteNow(d)) QFile::remove(l.path);
}

// The locks of ended sessions without files are theirs too: nothing else removes them. Unlocking
// removes the ended sessions' lock files; a file kept for later is offered again.
void TRecovery::RemoveEndedLocks(TEndedSessions& sessions) {
  const QDir dir(directory_);
  for (const QString& name : dir.entryList({QString("*") + LockExtension}, QDir::Files | QDir::Hidden, QDir::Name)) {
    const QString session = name.chopped(static_cast<int>(qstrlen(LockExtension)));
    if (session == session_ || sessions.running[session] || sessions.ended.count(session)) continue;
    auto lock = std::make_unique<QLockFile>(dir.filePath(name));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) sessions.ended[session] = std::move(lock);
  }
  for (auto& [session, lock] : sessions.ended) lock->unlock();
}
