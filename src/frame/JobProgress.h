#pragma once

#include <QString>

#include <functional>

class QWidget;

// A long job of the window, run away from the window's thread.
namespace jobprogress {

// Told by the job as it goes: the work done so far of the whole. Returns
// false once the user asked the job to stop.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Runs `job` on a thread of its own and waits for it; the window takes no
// input meanwhile. A job that takes longer than a moment shows a progress
// dialog (`title`, `label`) whose "取消" makes `progress` return false.
// What the job raises is raised again here, on the window's thread. False
// when the user cancelled.
bool Run(QWidget* parent, const QString& title, const QString& label,
         const std::function<void(const Progress& progress)>& job);

} // namespace jobprogress
