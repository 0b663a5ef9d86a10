/*
 * Shows a running CMakeJob as a bar and a line of text by polling it: a timer calls Follow, which
 * takes one MakeStep from the job, words it with StepText and scales it to the bar's range. In the
 * other direction the dialog's canceled signal goes to the job's Cancel. The job is held by
 * reference, so it has to outlive the dialog.
 */
#include "frame/MakeProgressDialog.h"

#include "frame/MakeJob.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Often enough to look alive, seldom enough to cost the window nothing.
constexpr int kShowEveryMs = 100;
constexpr int kSteps = 1000;

} // namespace

CMakeProgressDialog::CMakeProgressDialog(CMakeJob& job, QWidget* parent)
    : QProgressDialog(StepText(MakeStep()),
                      QCoreApplication::translate("MakeProgressDialog", "取消"), 0, kSteps, parent),
      m_job(job) {
    setObjectName(QStringLiteral("makeProgress"));
    setWindowTitle(QCoreApplication::translate("MakeProgressDialog", "制作"));
    setWindowModality(Qt::NonModal);
    setMinimumDuration(0);
    // The bar can reach its maximum while the last archive is still being generated, and that must
    // not hide or reset the dialog.
    setAutoClose(false);
    setAutoReset(false);
    connect(this, &QProgressDialog::canceled, &job, &CMakeJob::Cancel);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMakeProgressDialog::Follow);
    timer->start(kShowEveryMs);
}

void CMakeProgressDialog::Follow() {
    const MakeStep step = m_job.Progress();
    setLabelText(StepText(step));
    // The volumes made, and the part of this one.
    const double part = step.entries > 0 ? double(step.done) / step.entries : 0;
    // In the second of two volumes (volume is 1), with 5 of 10 entries done, this is (1 + 0.5) *
    // 1000 / 2 = 750.
    setValue(int((step.volume + part) * kSteps / qMax(1, step.volumes)));
}

QString CMakeProgressDialog::StepText(const MakeStep& step) {
    if (step.entries == 0)
        return QCoreApplication::translate("MakeProgressDialog", "正在准备制作…");
    const QString package =
        step.volumes > 1 ? QCoreApplication::translate("MakeProgressDialog", "第%1个包（共%2个）：")
                               .arg(step.volume + 1)
                               .arg(step.volumes)
                         : QString();
    if (step.done >= step.entries)
        return package + QCoreApplication::translate("MakeProgressDialog", "正在生成压缩包…");
    // The entries are the chapters and the closing notice.
    const int chapters = qMax(1, step.entries - 1);
    // With 11 entries there are 10 chapters; at done = 10 the notice is being packed and the line
    // stays at 10 of 10.
    return package + QCoreApplication::translate("MakeProgressDialog", "正在打包第%1章（共%2章）")
                         .arg(qMin(step.done + 1, chapters))
                         .arg(chapters);
}
