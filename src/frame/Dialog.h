#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Results of DoModal.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A modal dialog laid out from a dialog template: positions and sizes in
// dialog units of the dialog font ("宋体", 9 points), controls created in
// template order (which is the tab order), data exchange between the
// members and the controls on opening and on "确定".
class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: the members go into the controls first, and
    // on IDOK the controls' texts come back into the members. Cancelling
    // leaves the members as they were.
    int DoModal();

    // A rectangle in dialog units as pixels of this dialog's font.
    QRect MapDialogRect(int x, int y, int cx, int cy) const;

protected:
    // The control that has the focus when the dialog opens, its text
    // selected; null for the first tab stop.
    virtual QLineEdit* InitialFocus() const { return nullptr; }
    // false: members to controls; true: controls to members.
    virtual void DoDataExchange(bool bSaveAndValidate) = 0;

    // Caption and size in dialog units.
    void SetTemplate(const QString& caption, int cx, int cy);
    QPushButton* AddButton(const QString& text, int x, int y, int cx, int cy, bool bDefault);
    QLabel* AddStatic(const QString& text, int x, int y, int cx, int cy);
    QLineEdit* AddEdit(const QString& name, int x, int y, int cx, int cy);
    // The standard "确定" (default) and "取消" buttons.
    QPushButton* AddOk(int x, int y);
    QPushButton* AddCancel(int x, int y);
};
