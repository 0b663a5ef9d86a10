#pragma once

#include "BookFont.h"

#include "frame/Dialog.h"

#include "ReaderLanguage.h"

#include <QString>

class CConfig;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The book-name dialog "书名": book name, output file name, comment and the
// output folder, the phone preset and the largest archive a phone installs
// (which choosing a preset sets), and whether chapters too large for it are
// cut into parts.
class CDialogST : public CDialog {
    Q_OBJECT
public:
    explicit CDialogST(QWidget* parent = nullptr);

    QString m_strBookName;
    QString m_strFileName;
    QString m_strComment;
    // Empty for the default folder, which the box shows greyed.
    QString m_strOutputFolder;
    QString m_strDefaultOutputFolder;
    // Each package at most this many KB; 0 for no limit.
    int m_nMaxJarKb = 0;
    // With a limit: a chapter too large for a package alone is cut into parts
    // in the packages (false: the make is refused, naming every such chapter).
    bool m_bCutChapters = true;
    // The phone preset's key; empty for 自定义. A key this version does not
    // know stays as it is unless another preset is chosen.
    QString m_strPhonePreset;
    // The language of the reader's own menus and prompts in the packages.
    ReaderLanguage m_readerLanguage = ReaderLanguage::Chinese;
    // Which glyphs draw the text on the phone; a preset chosen sets it.
    BookFont m_font = BookFont::Phone;
    // Where the folder chooser starts and what it keeps; none: not kept.
    CConfig* m_pConfig = nullptr;

protected:
    QLineEdit* InitialFocus() const override { return m_pBookNameEdit; }
    void DoDataExchange(bool bSaveAndValidate) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBrowseOutputFolder();
    void OnPresetChosen(int index);
    void ShowCommentBytesLeft();
    // Lays out a row of label, field and trailing label or button so that
    // neither text is cut, within the dialog's right margin.
    void FitRow(QWidget* label, QWidget* field, QWidget* trailer);
    void FitHeight(QWidget* field, QWidget* label);
    // The phone preset's box after its label, whole, the dialog grown to it.
    void FitPresetRow(QLabel* label);

    QLineEdit* m_pBookNameEdit;
    QLineEdit* m_pFileNameEdit;
    QLineEdit* m_pCommentEdit;
    QLabel* m_pCommentBytesLeft;
    QLineEdit* m_pOutputFolderEdit;
    QComboBox* m_pMaxJarKbBox;
    QComboBox* m_pPresetBox;
    QComboBox* m_pReaderLanguageBox;
    QComboBox* m_pFontBox;
    QCheckBox* m_pCutChaptersBox;
};
