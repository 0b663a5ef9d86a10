#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

// The font dialog with the effects group: face, style, size, underline,
// strike-out and text colour. The colour list starts at black every time,
// since a font record carries no colour.
class CFontDialog : public QDialog {
    Q_OBJECT
public:
    CFontDialog(const QFont& initialFont, QWidget* parent);

    QFont GetCurrentFont() const;
    QColor GetColor() const;
    // Whether the user chose another face, style, size or effect than the
    // one the dialog opened with.
    bool IsFontChanged() const;

    // The sixteen colours of the effects group, black first.
    static const QList<QColor>& Colors();

protected:
    // Enter and Escape in the chooser end this whole dialog, not the chooser.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFont m_initialFont;
    // What the chooser made of m_initialFont.
    QFont m_initialChoice;
    QFontDialog* m_pFontChooser;
    QComboBox* m_pColorBox;
};
