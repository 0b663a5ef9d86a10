#pragma once

#include "frame/Dialog.h"

#include <QString>

class QLineEdit;

// The add-chapter dialog "添加文章": the new chapter's title.
class CDialogADD : public CDialog {
    Q_OBJECT
public:
    explicit CDialogADD(QWidget* parent = nullptr);

    QString m_strTitle;

protected:
    QLineEdit* InitialFocus() const override { return m_pTitleEdit; }
    void DoDataExchange(bool bSaveAndValidate) override;

private:
    QLineEdit* m_pTitleEdit;
};
