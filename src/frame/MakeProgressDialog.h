#pragma once

#include "MakeChoices.h"

#include <QProgressDialog>
#include <QString>

class CMakeJob;

// Shows where a running make is (the package or volume, the chapter being
// packed) beside the window, which stays usable; "取消" (or Escape) cancels
// the make. It does not block the window.
class CMakeProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    CMakeProgressDialog(CMakeJob& job, QWidget* parent);

    // The dialog's line for a step of the make.
    static QString StepText(const MakeStep& step);

private:
    void Follow();

    CMakeJob& m_job;
};
