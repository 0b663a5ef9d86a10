#pragma once

#include "frame/Dialog.h"

// The About box "关于Vellix": picture, product name and version, authorship
// and contact lines, and "确定".
class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    CAboutDlg();

protected:
    void DoDataExchange(bool) override {}
};
