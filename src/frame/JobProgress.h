#pragma once

#include <QString>

#include <functional>

class CJobStop;
class QWidget;

// The window's runner of long jobs: "run this off the window's thread with
// progress and 取消". The open, the find, the book-wide steps of the history
// and the import's chapter files go through it.
namespace jobprogress {

// Told by the job as it goes: the work done so far of the whole. Returns
// false once the user asked the job to stop.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Runs `job` on a thread of its own and waits for it; the window takes no
// input meanwhile but keeps painting. A job that takes longer than a moment
// shows a modal progress dialog (`title`, `label`) whose "取消" makes
// `progress` return false and stops the job stop bound to the job's thread
// (CJobStop: a tool it runs is killed, a pattern being matched stops); the
// window stays blocked until the job has ended, so no second job starts
// beside a stopping one and no thread outlives the window. False when the
// user cancelled and the job stopped by raising (whatever it raised); a job
// that ended its work all the same is done. Else what the job raises is
// raised again here, on the window's thread.
bool Run(QWidget* parent, const QString& title, const QString& label,
         const std::function<void(const Progress& progress)>& job);

// Tests hold a job open: while set, every job's thread calls `hold` before
// the job, with the job's stop, and the job starts once it returns.
void SetHoldForTests(std::function<void(const CJobStop& stop)> hold);

} // namespace jobprogress
