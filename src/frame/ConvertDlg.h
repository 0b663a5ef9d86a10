#pragma once

#include "ChineseConvert.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// "简繁转换": the direction (as the import offers it) and what it converts,
// the whole book or the editor's chapter.
class CConvertDlg : public QDialog {
    Q_OBJECT
public:
    explicit CConvertDlg(QWidget* parent = nullptr);

    chineseconvert::Direction Direction() const;
    bool WholeBook() const;

    // The directions offered, each with its Direction as the item's data;
    // the import's choice offers the same.
    static void AddDirections(QComboBox* box);

private:
    QComboBox* m_pDirection = nullptr;
    QRadioButton* m_pWholeBook = nullptr;
};
