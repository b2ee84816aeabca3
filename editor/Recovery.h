#pragma once
// Crash recovery: while an open scenario has unsaved changes, its text is
// written to a recovery file (edit/Recovery.h) in the recovery directory, at most once per interval
// (a minute) and never in the middle of a gesture; the file goes when the scenario is saved, its
// changes are undone back to the saved state, or it is closed (saved or discarded). When the editor
// ends normally nothing is left.
//
// Each run of the editor is a session holding a lock file in the directory; its recovery files carry
// the session's name. At start-up, the files of sessions whose lock is not held (the editor ended
// without closing them: killed, crashed, power lost) are offered: open (as changed scenarios of this
// session), discard, or keep for later. Files of a running editor are left alone.
//
// The directory is made owner-only (0700). A directory that is a symbolic link is refused (its
// target's permissions are never changed), as is one that cannot be made: one message at start, and
// recovery is off for the run. The lock files of ended sessions are removed at start.
//
// Recovery listens to the open scenarios: their changes, saves and closes are all it needs to know.
// An empty directory turns all of this off.

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dialogs/RecoveryForm.h"
#include "edit/Recovery.h"

class QLockFile;
class QTimer;
class QWidget;
class TOpenScenarios;
class TProblems;
class TScenarioDocument;

class TRecovery : public QObject {
  Q_OBJECT
public:
  TRecovery(TOpenScenarios& scenarios, TProblems& problems, const QString& directory, int intervalMs, QWidget* window);
  ~TRecovery() override;

  bool Enabled() const { return !directory_.isEmpty(); }
  QString Directory() const { return directory_; }

  // The editor is ending normally: every file of this session goes, and the session's lock.
  void CloseAll();

  // Offers the files left by sessions that did not end normally (nothing when there are none).
  void OfferAtStart();
  // Asks what to do with each left file, given its line; replaceable by tests. The default shows
  // TRecoveryForm.
  std::function<std::vector<TRecoveryForm::TChoice>(const QStringList& lines)> askRecovery;

  // The recovery file of an open document (empty when it has none now), and how many files this
  // session has written.
  QString FileOf(TScenarioDocument* document) const;
  int Writes() const { return writes_; }
  // Writes the document's file now (when it has unsaved changes); true when written.
  bool WriteNow(TScenarioDocument* document);

private:
  // A document changed, was undone or redone, or saved: a changed one gets its file within the
  // interval, an unchanged one loses it.
  void Changed(TScenarioDocument* document);
  // A document is closing: its file goes.
  void Closed(TScenarioDocument* document);

  struct TDocState {
    QString path;
    QTimer* timer = nullptr;
    bool written = false;
  };
  // The sessions seen at start-up: ended ones locked by us until the offer is done, running ones.
  struct TEndedSessions {
    std::map<QString, std::unique_ptr<QLockFile>> ended;
    std::map<QString, bool> running;
  };
  struct TLeftFile {
    QString path;
    TRecoveryRecord record;
  };
  std::vector<TLeftFile> FindLeftFiles(TEndedSessions& sessions);
  void OpenLeftFile(const TLeftFile& file);
  void RemoveEndedLocks(TEndedSessions& sessions);

  TDocState& State(TScenarioDocument* document);
  void Remove(TScenarioDocument* document);
  void Tick(TScenarioDocument* document);

  TOpenScenarios& scenarios_;
  TProblems& problems_;
  QString directory_;
  int interval_;
  QString session_;
  // Why recovery is off, said once at start-up.
  QString initError_;
  std::unique_ptr<QLockFile> lock_;
  std::map<TScenarioDocument*, TDocState> docs_;
  int nextFile_ = 1;
  int writes_ = 0;
  bool writeFailureShown_ = false;
};
