#include "frame/MakeProgressDialog.h"

#include "frame/MakeJob.h"

#include <QTimer>

namespace {

// Often enough to look alive, seldom enough to cost the window nothing.
constexpr int kShowEveryMs = 100;
constexpr int kSteps = 1000;

} // namespace

CMakeProgressDialog::CMakeProgressDialog(CMakeJob& job, QWidget* parent)
    : QProgressDialog(StepText(MakeProgress()), QStringLiteral("取消"), 0, kSteps, parent),
      m_job(job) {
    setObjectName(QStringLiteral("makeProgress"));
    setWindowTitle(QStringLiteral("制作"));
    setWindowModality(Qt::NonModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    connect(this, &QProgressDialog::canceled, &job, &CMakeJob::Cancel);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMakeProgressDialog::Follow);
    timer->start(kShowEveryMs);
}

void CMakeProgressDialog::Follow() {
    const MakeProgress step = m_job.Progress();
    setLabelText(StepText(step));
    setValue(step.chapters > 0 ? int(qint64(step.chapter) * kSteps / step.chapters) : 0);
}

QString CMakeProgressDialog::StepText(const MakeProgress& step) {
    const QString package =
        step.volumes > 1 ? QStringLiteral("第%1个包(共%2个)：").arg(step.volume).arg(step.volumes)
                         : QString();
    switch (step.stage) {
    case MakeProgress::Stage::Packing:
        if (step.chapter == 0)
            return QStringLiteral("正在准备制作…");
        return package +
               QStringLiteral("正在打包第%1章(共%2章)").arg(step.chapter).arg(step.chapters);
    case MakeProgress::Stage::Archiving:
        return package + QStringLiteral("正在生成压缩包…");
    case MakeProgress::Stage::Placing:
        return QStringLiteral("正在放到输出文件夹…");
    }
    return QString();
}
